// Headless speed of the game: a whole level 11 fought to its end by an
// unkillable hero that walks up to the nearest enemy and swings (game seconds
// per CPU second), and the share of an empty battle's frame that goes to the
// interface's pointer pass.
//
//   build/bench/bench_game_headless [level seconds] [runs]
#include <cmath>
#include <cstdio>

#include "GameBench.h"
#include "battle/GameManager2D.h"
#include "core/GameSetting.h"
#include "engine/ui/EventSystem.h"
#include "hero/Hero2D.h"

using namespace gamebench;

namespace {

struct LevelRun {
  double game, cpu, wall;
  const char* end;
};

LevelRun FullLevel(float maxSeconds) {
  Game g(false);
  g.StartBattle(11);
  const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
  long frames = 0;
  const char* end = "time limit";
  for (; frames < maxSeconds * 60; ++frames) {
    if (GameManager2D* gm = GameManager2D::share) gm->timerWait = 1e6f;
    if (Hero2D* h = Hero2D::share) h->_hp = std::max(h->_hp, h->startHp);
    // Thirty times the fresh profile's blow (once the hero has its profile), so
    // one run clears the level's waves and its boss before the clock runs out.
    if (frames == 1 && Hero2D::share) Hero2D::share->heroInfo->atk *= 30;
    g.engine->onPlatformEvents = [frames](engine::Engine& e) { HuntKeys(e, frames); };
    g.engine->Frame(kFrame);
    GameManager2D* gm = GameManager2D::share;
    if (!gm || (!GameSetting::isGame && frames > 120)) {
      end = gm && gm->mSpawnDataList.empty() && gm->mEnemyParent->childCount() == 0 ? "level cleared" : "level over";
      break;
    }
  }
  g.engine->onPlatformEvents = nullptr;
  const double cpu = CpuSeconds() - cpu0, wall = WallSeconds() - wall0;
  return {static_cast<double>(frames) * kFrame, cpu, wall, end};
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
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  EmptyBattleUiShare();
  // The same fight each time (same seed and inputs): the median of a few runs.
  std::vector<double> cpu, wall;
  LevelRun r{};
  for (int i = 0; i < runs; ++i) {
    r = FullLevel(seconds);
    cpu.push_back(r.cpu);
    wall.push_back(r.wall);
  }
  const double c = Median(cpu), w = Median(wall);
  std::printf("level 11: %.1f game s (%s), median of %d runs %.3f CPU s, %.3f wall s: %.0f game s per CPU s, %.0f per wall s\n",
              r.game, r.end, runs, c, w, r.game / c, r.game / w);
  return 0;
}
