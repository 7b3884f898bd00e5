// Start-up: the wall time from starting the program to its first frame on the
// screen (the line that says so: the game's --verbose log), and to its exit,
// the game (`bandbrawl`, its main menu, one frame, on
// a data folder it has used before) against a bare SDL program that opens a
// 1280 x 720 window with a renderer and presents one cleared frame; on SDL's
// software renderer (SDL_RENDER_DRIVER=software) and on the renderer each
// chooses by itself. Medians of ROUNDS runs each, taken in turn.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_game_startup [ROUNDS]
#include <SDL.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "GameBench.h"

using namespace gamebench;

namespace {

int Bare() {
  // As the game does: the software renderer's frames go straight to the window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r && w) r = SDL_CreateRenderer(w, -1, 0);
  if (!r) return 1;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::printf("first frame on the screen\n");
  std::fflush(stdout);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

struct Times {
  double shown = -1, gone = -1;
};

// Wall seconds from starting `command` to its line saying its first frame is
// on the screen, and to its exit; -1 for what did not happen.
Times Timed(const std::string& command) {
  Times r;
  const double t = WallSeconds();
  FILE* out = popen((command + " 2>&1").c_str(), "r");
  if (!out) return r;
  char line[4096];
  while (std::fgets(line, sizeof line, out))
    if (r.shown < 0 && std::strstr(line, "first frame on the screen")) r.shown = WallSeconds() - t;
  const int status = pclose(out);
  if (status == 0) r.gone = WallSeconds() - t;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "bare") == 0) return Bare();
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  char pattern[] = "/tmp/bandbrawl-startup-XXXXXX";
  const std::string data = mkdtemp(pattern) ? pattern : "/tmp";
  const std::string game = std::string("'") + BB_BINARY + "' --verbose --scene 0 --frames 1 --data-dir '" + data + "'";
  // An older build says nothing of its first frame: then only the exit is timed.
  if (Timed("SDL_AUDIODRIVER=dummy " + game).gone < 0) {
    std::fprintf(stderr, "the game did not start (run under xvfb-run)\n");
    return 1;
  }
  for (const char* renderer : {"software", "default"}) {
    const std::string env = std::string("SDL_AUDIODRIVER=dummy ") +
                            (std::strcmp(renderer, "software") == 0 ? "SDL_RENDER_DRIVER=software " : "");
    std::vector<double> bare, ours, bareGone, oursGone;
    for (int i = 0; i < rounds; ++i) {
      const Times b = Timed(env + "'" + self + "' bare"), o = Timed(env + game);
      bare.push_back(b.shown);
      ours.push_back(o.shown);
      bareGone.push_back(b.gone);
      oursGone.push_back(o.gone);
    }
    if (Median(ours) < 0)
      std::printf("start-up, %s renderer: the game does not say when its first frame is on the screen; a bare SDL "
                  "window's after %.0f ms (to the exit after that frame: %.0f and %.0f ms; medians of %d)\n",
                  renderer, Median(bare) * 1e3, Median(oursGone) * 1e3, Median(bareGone) * 1e3, rounds);
    else
      std::printf("start-up, %s renderer: first frame on the screen after %.0f ms, a bare SDL window's after %.0f ms: "
                  "%.2f x (to the exit after that frame: %.0f and %.0f ms; medians of %d)\n",
                  renderer, Median(ours) * 1e3, Median(bare) * 1e3, Median(ours) / Median(bare),
                  Median(oursGone) * 1e3, Median(bareGone) * 1e3, rounds);
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  return 0;
}
