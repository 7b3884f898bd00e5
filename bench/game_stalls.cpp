// Frames that stall on loading, the worst frame of each transition a player
// goes through: the main menu coming up (its music), the level select, the
// loading scene and the battle's first second after it, the boss's entrance
// (level 11's boss and its first five seconds, hunted to with the director
// sending every enemy at once, see Game::HuntFrame),
// in a 1280 x 720 window on SDL's software renderer with a sound device
// (SDL's dummy audio driver). Frames are paced at 60 a second, as a display's
// refresh paces a player's (time left over is slept, so work the game does off
// the frame loop gets the time it would have); a frame's figure is its own
// wall time, the sleep left out.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_game_stalls [ROUNDS]
#include <cstdio>
#include <thread>

#include "GameBench.h"

using namespace gamebench;

namespace {

// Runs `frame` paced at 60 a second and returns how long it took itself.
template <class F>
double PacedFrame(F&& frame) {
  const double t = WallSeconds();
  frame();
  const double took = WallSeconds() - t;
  if (took < kFrame) std::this_thread::sleep_for(std::chrono::duration<double>(kFrame - took));
  return took;
}

struct Round {
  double menu = 0, select = 0, loading = 0, battle = 0, boss = 0;
};

bool Play(Round& r) {
  Game g(true, "dummy");
  auto frame = [&] { g.engine->Frame(kFrame); };
  auto worst = [&](double& into, int frames) {
    for (int i = 0; i < frames; ++i) into = std::max(into, PacedFrame(frame));
  };
  g.engine->scenes.LoadScene(GameSetting::level_mainMenu);
  worst(r.menu, 30);
  g.engine->scenes.LoadScene(GameSetting::level_select);
  worst(r.select, 30);
  GameSetting::curLevelId = 11;
  GameSetting::NextSceneId = GameSetting::level_play;
  g.engine->scenes.LoadScene(GameSetting::level_loading);
  bool arrived = false;
  // The frame that builds the battle is the loading scene's last.
  for (int i = 0; i < 600 && !arrived; ++i) {
    r.loading = std::max(r.loading, PacedFrame(frame));
    arrived = g.engine->scenes.currentIndex() == GameSetting::level_play;
  }
  if (!arrived) return false;
  for (int i = 0; i < 60; ++i) r.battle = std::max(r.battle, PacedFrame([&] { g.FightFrame(false); }));
  // Until the boss is out, then five seconds of its fight (it walks on from off screen).
  for (int i = 0; i < 1800 && !g.EveryoneOut(); ++i) r.boss = std::max(r.boss, PacedFrame([&] { g.HuntFrame(); }));
  g.EndHunt();
  for (int i = 0; i < 300; ++i) r.boss = std::max(r.boss, PacedFrame([&] { g.FightFrame(false); }));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::vector<double> menu, select, loading, battle, boss;
  for (int i = 0; i < rounds; ++i) {
    Round r;
    if (!Play(r)) {
      std::fprintf(stderr, "the battle never started\n");
      return 1;
    }
    menu.push_back(r.menu);
    select.push_back(r.select);
    loading.push_back(r.loading);
    battle.push_back(r.battle);
    boss.push_back(r.boss);
  }
  std::printf("worst frame of each transition (medians of %d, 60 frames a second): main menu %.1f ms; level select "
              "%.1f ms; loading scene %.1f ms; battle's first second %.1f ms; boss's entrance %.1f ms\n",
              rounds, Median(menu) * 1e3, Median(select) * 1e3, Median(loading) * 1e3, Median(battle) * 1e3,
              Median(boss) * 1e3);
  return 0;
}
