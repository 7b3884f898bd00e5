// The built-in player against the game it plays: a headless level 11 played
// by `--autoplay 0.9` on a fresh profile until the fight is over, the CPU
// spent in the player's hook against the rest of the frame, and game seconds
// per wall second of the whole fight (medians of RUNS runs, seeds 1 to RUNS).
//
//   build/bench/bench_game_autoplay [RUNS]
#include <cstdio>
#include <sstream>

#include "GameBench.h"
#include "autoplay/Autoplay.h"

using namespace gamebench;

namespace {

double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Run {
  double game, wall, cpu, player;
};

Run Play(uint64_t seed) {
  Game g(false);
  g.StartBattle(11);
  std::ostringstream line;
  autoplay::Autoplay player(0.9, seed, &line);
  double inPlayer = 0;
  g.engine->onPlatformEvents = [&](engine::Engine& e) {
    const double t = ThreadCpu();
    player.Frame(e);
    inPlayer += ThreadCpu() - t;
  };
  const double wall0 = WallSeconds(), cpu0 = CpuSeconds();
  long frames = 0;
  for (; frames < 60L * 3600 && !g.engine->quitRequested(); ++frames) g.engine->Frame(kFrame);
  const double wall = WallSeconds() - wall0, cpu = CpuSeconds() - cpu0;
  g.engine->onPlatformEvents = nullptr;
  return {static_cast<double>(frames) * kFrame, wall, cpu, inPlayer};
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::vector<double> speed, playerMs, gameMs, share;
  double seconds = 0;
  for (int i = 0; i < runs; ++i) {
    const Run r = Play(static_cast<uint64_t>(i + 1));
    const double frames = r.game / kFrame;
    seconds = r.game;
    speed.push_back(r.game / r.wall);
    playerMs.push_back(r.player / frames * 1e3);
    gameMs.push_back((r.cpu - r.player) / frames * 1e3);
    share.push_back(r.player / r.cpu);
  }
  std::printf("autoplay 0.9, headless level 11 (%.0f game s in the last run): %.0f game s per wall s; the player "
              "%.1f us CPU a frame, the game %.1f us (the player %.0f %% of the CPU; medians of %d)\n",
              seconds, Median(speed), Median(playerMs) * 1e3, Median(gameMs) * 1e3, Median(share) * 100, runs);
  return 0;
}
