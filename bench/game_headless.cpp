// Headless speed of the game: a whole level 11 fought by an attacking,
// unkillable hero (game seconds per CPU second), and the share of an empty
// battle's frame that goes to the interface's pointer pass.
//
//   build/bench/bench_game_headless [level seconds]
#include <cstdio>

#include "GameBench.h"
#include "battle/GameManager2D.h"
#include "core/GameSetting.h"
#include "engine/ui/EventSystem.h"

using namespace gamebench;

namespace {

void FullLevel(float maxSeconds) {
  Game g(false);
  g.StartBattle(11);
  const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
  int frames = 0;
  bool won = false;
  for (; frames < maxSeconds * 60; ++frames) {
    g.FightFrame(true);
    GameManager2D* gm = GameManager2D::share;
    if (!gm || (!GameSetting::isGame && gm->mSpawnDataList.empty() && frames > 120)) {
      won = true;
      break;
    }
  }
  const double cpu = CpuSeconds() - cpu0, wall = WallSeconds() - wall0;
  const double game = frames * kFrame;
  std::printf("level 11: %.1f game s (%s), %.3f CPU s, %.3f wall s: %.0f game s per CPU s, %.0f per wall s\n", game,
              won ? "level over" : "time limit", cpu, wall, game / cpu, game / wall);
}

void EmptyBattleUiShare() {
  Game g(false);
  g.StartBattle(1);
  for (int i = 0; i < 60; ++i) g.engine->Frame(kFrame);
  if (GameManager2D* gm = GameManager2D::share) gm->mSpawnDataList.clear();
  for (int i = 0; i < 120; ++i) g.engine->Frame(kFrame);
  engine::EventSystem& es = g.engine->scenes.current()->system<engine::EventSystem>();
  constexpr int kN = 3000;
  std::vector<double> frame, ui;
  for (int round = 0; round < 5; ++round) {
    double t = CpuSeconds();
    for (int i = 0; i < kN; ++i) g.engine->Frame(kFrame);
    frame.push_back((CpuSeconds() - t) / kN);
    // The pass runs once inside every frame too: time it alone.
    t = CpuSeconds();
    for (int i = 0; i < kN; ++i) es.UIInput();
    ui.push_back((CpuSeconds() - t) / kN);
  }
  const double f = Median(frame), u = Median(ui);
  std::printf("empty battle: %.2f us a frame, pointer pass %.2f us: UI share %.1f %%\n", f * 1e6, u * 1e6,
              100 * u / f);
}

}  // namespace

int main(int argc, char** argv) {
  const float seconds = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 400.0f;
  EmptyBattleUiShare();
  FullLevel(seconds);
  return 0;
}
