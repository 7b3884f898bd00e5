// Pictures of the same moments of the game, for comparing two builds pixel
// by pixel (fixed 1/60 s frames in a window of 1280 x 720 or the size asked
// for, on the software renderer, so both builds reach the same state):
//
//   xvfb-run -a -s "-screen 0 2340x1080x24" build/bench/bench_game_screens shoot DIR [WxH]
//   build/bench/bench_game_screens diff OLD_DIR NEW_DIR
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "GameBench.h"

using namespace gamebench;

namespace {

struct Moment {
  const char* name;
  std::function<void(Game&)> play;
};

const Moment kMoments[] = {
    {"menu", [](Game& g) { g.engine->scenes.LoadNow(GameSetting::level_mainMenu); for (int i = 0; i < 60; ++i) g.engine->Frame(kFrame); }},
    {"level5", [](Game& g) { g.StartBattle(5); for (int i = 0; i < 300; ++i) g.FightFrame(false); }},
    {"level11", [](Game& g) { g.StartBattle(11); for (int i = 0; i < 420; ++i) g.FightFrame(true); }},
    {"level11-boss", [](Game& g) {
       g.StartBattle(11);
       g.BringEveryoneOut();
       for (int i = 0; i < 240; ++i) g.FightFrame(false);
     }},
};

int Shoot(const std::string& dir, int width, int height) {
  fs::create_directories(dir);
  for (const Moment& m : kMoments) {
    Game g(true, "dummy", width, height);
    m.play(g);
    const std::string file = dir + "/" + m.name + ".png";
    if (!g.engine->window()->Screenshot(file)) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
  }
  return 0;
}

SDL_Surface* Load(const std::string& file) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return s;
}

int Diff(const std::string& a, const std::string& b) {
  int code = 0;
  for (const Moment& m : kMoments) {
    SDL_Surface* x = Load(a + "/" + m.name + ".png");
    SDL_Surface* y = Load(b + "/" + m.name + ".png");
    if (!x || !y || x->w != y->w || x->h != y->h) {
      std::printf("%s: missing or of another size\n", m.name);
      code = 1;
    } else {
      auto at = [](SDL_Surface* s, int col, int row) {
        return static_cast<const Uint8*>(s->pixels) + row * s->pitch + col * 4;
      };
      auto distance = [](const Uint8* p, const Uint8* q) {
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(p[k] - q[k]));
        return d;
      };
      // A pixel that differs but matches one of its neighbours in the other
      // picture is an edge moved by a pixel (a scaler rounding otherwise).
      long differ = 0, unmatched = 0;
      int largest = 0;
      for (int row = 0; row < x->h; ++row)
        for (int col = 0; col < x->w; ++col) {
          const int d = distance(at(x, col, row), at(y, col, row));
          if (!d) continue;
          ++differ;
          largest = std::max(largest, d);
          bool near = false;
          for (int dy = -1; dy <= 1 && !near; ++dy)
            for (int dx = -1; dx <= 1 && !near; ++dx) {
              const int c = col + dx, r = row + dy;
              if (c < 0 || r < 0 || c >= x->w || r >= x->h) continue;
              near = distance(at(x, col, row), at(y, c, r)) <= 2 || distance(at(y, col, row), at(x, c, r)) <= 2;
            }
          if (!near) ++unmatched;
        }
      std::printf("%s: %ld of %d pixels differ (%.3f %%, largest difference %d of 255); "
                  "%ld of them (%.4f %%) not a one-pixel move\n",
                  m.name, differ, x->w * x->h, 100.0 * differ / (x->w * x->h), largest, unmatched,
                  100.0 * unmatched / (x->w * x->h));
    }
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  int w = 1280, h = 720;
  if ((argc == 3 || (argc == 4 && std::sscanf(argv[3], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)) &&
      std::strcmp(argv[1], "shoot") == 0)
    return Shoot(argv[2], w, h);
  if (argc == 4 && std::strcmp(argv[1], "diff") == 0) return Diff(argv[2], argv[3]);
  std::fprintf(stderr, "usage: bench_game_screens shoot DIR [WxH] | diff OLD_DIR NEW_DIR\n");
  return 2;
}
