// Memory of one windowed session through levels 2, 5, 8, 11 and 1, each
// reached through the loading scene and fought until its boss is out: the
// resident size after each level and the peak of the whole run. With
// "campaign": the built-in player's campaign (--autoplay 0.9 --campaign) from
// the main menu through levels 0 to 11 in a 1280 x 720 window, fixed 1/60 s
// frames: the resident size at the level select after each fight, and the peak.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_game_memory [campaign]
#include <cstdio>

#include <cstring>
#include <sstream>

#include "GameBench.h"
#include "autoplay/Autoplay.h"

using namespace gamebench;

namespace {

int Campaign() {
  Game g(true);
  std::ostringstream lines;
  autoplay::Campaign player(0.9, 1, &lines);
  g.engine->onPlatformEvents = [&](engine::Engine& e) { player.Frame(e); };
  g.engine->scenes.LoadNow(GameSetting::level_mainMenu);
  int scene = g.engine->scenes.currentIndex(), fights = 0;
  double peak = 0;
  for (long f = 0; f < 60L * 3600 * 3 && !g.engine->quitRequested(); ++f) {
    g.engine->Frame(kFrame);
    const int now = g.engine->scenes.currentIndex();
    if (now != scene && now == GameSetting::level_select && fights++ > 0) {
      std::printf("at the level select after fight %d: %.0f MiB resident, %.0f MiB at most since the one before\n",
                  fights - 1, StatusMiB("VmRSS"), StatusMiB("VmHWM"));
      peak = std::max(peak, StatusMiB("VmHWM"));
      std::ofstream("/proc/self/clear_refs") << "5";  // the peak counts again from here
    }
    scene = now;
  }
  g.engine->onPlatformEvents = nullptr;
  std::istringstream fought(lines.str());
  std::string line, last;
  int n = 0;
  while (std::getline(fought, line)) ++n, last = line;
  peak = std::max(peak, StatusMiB("VmHWM"));
  std::printf("campaign of %d fights, the last: %s\npeak %.0f MiB (%.0f MB)\n", n, last.c_str(), peak, peak * 1.048576);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "campaign") == 0) return Campaign();
  Game g(true);
  g.engine->scenes.LoadNow(GameSetting::level_mainMenu);
  for (int i = 0; i < 30; ++i) g.engine->Frame(kFrame);
  std::vector<double> after;
  for (int level : {2, 5, 8, 11, 1}) {
    if (!g.LoadBattle(level)) {
      std::fprintf(stderr, "level %d never started\n", level);
      return 1;
    }
    g.BringEveryoneOut(900);
    for (int i = 0; i < 180; ++i) g.FightFrame(false);
    after.push_back(StatusMiB("VmRSS"));
    std::printf("after level %2d: %.0f MiB resident\n", level, after.back());
  }
  std::printf("peak %.0f MiB (%.0f MB); after the fifth level %.0f %% of the first\n", StatusMiB("VmHWM"),
              StatusMiB("VmHWM") * 1.048576, 100 * after.back() / after.front());
  return 0;
}
