// Memory of one windowed session through levels 2, 5, 8, 11 and 1, each
// reached through the loading scene and fought until its boss is out: the
// resident size after each level and the peak of the whole run.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_game_memory
#include <cstdio>

#include "GameBench.h"

using namespace gamebench;

int main() {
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
