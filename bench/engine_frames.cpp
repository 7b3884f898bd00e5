// Display frames of a headless engine running the sandbox with 50 movers:
// every mover has a body and a collider and is moved by code each physics
// step; velocity runners cross a trigger zone; a component queries a circle
// every frame. Target: at least 2,000 frames per second of wall time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/DesignScreen.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"
#include "scenes/SandboxScene.h"

namespace {

void BM_SandboxFrames(benchmark::State& state) {
  engine::EngineOptions options;
  options.headless = true;
  options.designSize = {DesignScreen::width, DesignScreen::height};
  options.resourceDir = BB_DEFAULT_RESOURCE_DIR;
  options.dataDir = (std::filesystem::temp_directory_path() / "bandbrawl-bench-data").string();
  options.seed = 7;
  engine::Engine e(options);
  e.layers.Set(8, "People");
  const int movers = static_cast<int>(state.range(0));
  e.scenes.Register(0, bandbrawl::SandboxScene(movers));
  e.scenes.LoadNow(0);
  for (int i = 0; i < 60; ++i) e.Frame(1.0f / 60.0f);  // past the first Starts
  for (auto _ : state) e.Frame(1.0f / 60.0f);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bodies"] = static_cast<double>(e.scene()->system<engine::PhysicsWorld2D>().bodyCount());
}
BENCHMARK(BM_SandboxFrames)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
