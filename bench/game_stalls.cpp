// Frames that stall on loading: the main menu's first frame (its music), and
// the frames after the loading scene hands over to the battle, in a 1280 x
// 720 window with a sound device (SDL's dummy audio driver). Wall time.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_game_stalls
#include <cstdio>

#include "GameBench.h"

using namespace gamebench;

int main() {
  std::vector<double> menu, loading, battle, first;
  for (int round = 0; round < 3; ++round) {
    Game g(true, "dummy");
    double t = WallSeconds();
    g.engine->scenes.LoadNow(GameSetting::level_mainMenu);
    g.engine->Frame(kFrame);
    menu.push_back(WallSeconds() - t);
    for (int i = 0; i < 30; ++i) g.engine->Frame(kFrame);
    GameSetting::curLevelId = 11;
    GameSetting::NextSceneId = GameSetting::level_play;
    g.engine->scenes.LoadNow(GameSetting::level_loading);
    double slowestLoading = 0;
    bool arrived = false;
    for (int i = 0; i < 600 && !arrived; ++i) {
      t = WallSeconds();
      g.engine->Frame(kFrame);
      const double dt = WallSeconds() - t;
      arrived = g.engine->scenes.currentIndex() == GameSetting::level_play;
      // The frame that builds the battle is the loading scene's last.
      slowestLoading = std::max(slowestLoading, dt);
    }
    if (!arrived) return 1;
    loading.push_back(slowestLoading);
    double slowest = 0;
    for (int i = 0; i < 60; ++i) {
      t = WallSeconds();
      g.FightFrame(false);
      const double dt = WallSeconds() - t;
      if (i == 0) first.push_back(dt);
      slowest = std::max(slowest, dt);
    }
    battle.push_back(slowest);
  }
  std::printf("main menu's first frame %.1f ms; loading scene's slowest frame %.1f ms; battle's first frame %.1f ms, "
              "slowest of its first 60 %.1f ms (medians of 3)\n",
              Median(menu) * 1e3, Median(loading) * 1e3, Median(first) * 1e3, Median(battle) * 1e3);
  return 0;
}
