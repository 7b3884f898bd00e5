// Cost of each enemy per physics step with 20 and with 100 unkillable enemies
// on the screen (the director's cap of five alive is lifted here only): the
// frame cost above an empty battle's, per enemy and step.
//
//   build/bench/bench_game_enemies
#include <cstdio>

#include "GameBench.h"
#include "battle/GameManager2D.h"
#include "enemies/EnemyAI2D.h"
#include "engine/core/Random.h"

using namespace gamebench;

namespace {

constexpr int kFrames = 600;  // 500 physics steps

std::vector<EnemyAI2D*> Enemies(Game& g) {
  std::vector<EnemyAI2D*> out;
  if (GameManager2D* gm = GameManager2D::share; gm && gm->mEnemyParent)
    for (engine::Transform* t : gm->mEnemyParent->children())
      if (auto* e = t->gameObject().GetComponent<EnemyAI2D>()) out.push_back(e);
  (void)g;
  return out;
}

// CPU seconds of kFrames frames of a level 1 battle with `n` enemies.
double Run(int n) {
  Game g(false);
  g.StartBattle(1);
  g.engine->Frame(kFrame);
  GameManager2D* gm = GameManager2D::share;
  EnemySpawnData kind;
  for (const auto& d : gm->mSpawnDataList)
    if (!d.isBoss()) kind = d;
  gm->mSpawnDataList.clear();
  for (int i = 0; i < 30; ++i) g.engine->Frame(kFrame);
  engine::Random spread(11);
  const float c = gm->mCamera ? gm->mCamera->position().x : 0;
  for (int i = 0; i < n; ++i) {
    gm->mSpawnDataList = {kind};
    gm->timerWait = 1e6f;
    gm->EnemySpawn();
  }
  for (EnemyAI2D* e : Enemies(g))
    e->transform().SetPosition({c + spread.Range(-3.5f, 3.5f), spread.Range(-1.7f, -0.3f), 0});
  auto frame = [&] {
    for (EnemyAI2D* e : Enemies(g)) e->mHP = std::max(e->mHP, e->mStartHP);
    g.FightFrame(false);
  };
  for (int i = 0; i < 60; ++i) frame();
  const double t = CpuSeconds();
  for (int i = 0; i < kFrames; ++i) frame();
  const double cpu = CpuSeconds() - t;
  return cpu;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {  // one run, for profiles
    Run(std::atoi(argv[1]));
    return 0;
  }
  const double steps = kFrames * kFrame / 0.02;
  std::vector<double> base, at20, at100;
  for (int round = 0; round < 3; ++round) {
    base.push_back(Run(0));
    at20.push_back(Run(20));
    at100.push_back(Run(100));
  }
  const double b = Median(base);
  const double per20 = (Median(at20) - b) / 20 / steps, per100 = (Median(at100) - b) / 100 / steps;
  std::printf("no enemies: %.1f us a step; per enemy and step: %.2f us at 20, %.2f us at 100: ratio %.2f\n",
              b / steps * 1e6, per20 * 1e6, per100 * 1e6, per100 / per20);
  return 0;
}
