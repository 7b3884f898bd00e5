// The tween player's phase-5 step with N live tweens (endless yoyo moves and
// scale pulses on their own objects, half of them on real time) and the cost
// of starting a short one-shot tween, as the floating damage tips do. Target:
// 1,000 live tweens step in under 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/DesignScreen.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine::tween;

engine::EngineOptions Options() {
  engine::EngineOptions o;
  o.headless = true;
  o.designSize = {DesignScreen::width, DesignScreen::height};
  o.resourceDir = BB_DEFAULT_RESOURCE_DIR;
  o.dataDir = (std::filesystem::temp_directory_path() / "bandbrawl-bench-data").string();
  return o;
}

void BM_TweenStep(benchmark::State& state) {
  engine::Engine e(Options());
  const int n = static_cast<int>(state.range(0));
  e.scenes.Register(0, {"Tweens", [n](engine::Scene& s) {
                          for (int i = 0; i < n; ++i) {
                            engine::Transform& t = s.CreateObject(std::string("T").append(std::to_string(i)))->transform();
                            Tween tw = i % 2 ? DOLocalMoveX(t, 3, 1 + 0.01f * static_cast<float>(i))
                                             : DOScale(t, 1.5f, 0.5f).SetEase(Ease::OutBack);
                            tw.SetLoops(-1, LoopType::Yoyo).SetUpdate(i % 4 == 0);
                          }
                        }, {}});
  e.scenes.LoadNow(0);
  engine::Scene& scene = *e.scene();
  auto& manager = scene.system<TweenManager>();
  e.time.deltaTime = e.time.unscaledDeltaTime = 1.0f / 60.0f;
  for (auto _ : state) manager.LateFrame();
  state.counters["tweens"] = static_cast<double>(manager.activeCount());
}
BENCHMARK(BM_TweenStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TweenStartAndFinish(benchmark::State& state) {
  engine::Engine e(Options());
  engine::Transform* tip = nullptr;
  e.scenes.Register(0, {"Tip", [&](engine::Scene& s) { tip = &s.CreateObject("Tip")->transform(); }, {}});
  e.scenes.LoadNow(0);
  for (auto _ : state) {
    DOLocalJump(*tip, {0, 1, 0}, 0.5f, 1, 0.8f, true).SetEase(Ease::Linear).SetUpdate(true);
    e.Frame(1.0f);  // a whole second of real time: done and killed within the frame
  }
  state.counters["left_alive"] = static_cast<double>(e.scene()->system<TweenManager>().activeCount());
}
BENCHMARK(BM_TweenStartAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
