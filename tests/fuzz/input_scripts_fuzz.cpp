// Parses fuzzed input scripts and recordings and plays what parses on a
// headless engine: no undefined behaviour (an int cast out of range, say), no
// crash, no exception, and every value that parses is within the bounds the
// game relies on.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/InputScript.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

using bandbrawl::InputScript;

namespace {
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "a parsed script breaks a bound: %s\n", what);
    std::abort();
  }
}

engine::Engine& Headless() {
  static std::unique_ptr<engine::Engine> engine = [] {
    engine::EngineOptions o;
    o.headless = true;
    o.resourceDir = BB_DEFAULT_RESOURCE_DIR;
    o.dataDir = "/nonexistent";
    return std::make_unique<engine::Engine>(std::move(o));
  }();
  return *engine;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = InputScript::Parse(text, error);
  if (!script) {
    Check(error.rfind("line ", 0) == 0, "a refusal names its line");
    return 0;
  }
  Check(!script->scene || *script->scene >= 0, "scene");
  Check(!script->level || *script->level >= 0, "level");
  Check(!script->frames || (*script->frames >= 0 && *script->frames <= InputScript::kMaxFrame), "frames");
  Check(!script->screen || (script->screen->x > 0 && script->screen->x <= InputScript::kLargestScreen &&
                            script->screen->y > 0 && script->screen->y <= InputScript::kLargestScreen),
        "screen");
  Check(script->lastFrame() >= 0 && script->lastFrame() <= InputScript::kMaxFrame, "the last frame");
  for (const auto& d : script->documents) Check(d.name.find('/') == std::string::npos, "a document stays in its folder");
  for (long f = 0; f <= std::min(script->lastFrame(), 4000L); ++f) {
    const float dt = script->FrameLength(f);
    Check(std::isfinite(dt) && dt >= 0 && dt <= InputScript::kLongestFrame, "a frame's length");
  }
  // Everything it feeds, on a headless engine without a scene: the first
  // frame's events, then all the rest at once, then the releases of taps.
  engine::Engine& e = Headless();
  for (long f : {0L, script->lastFrame(), script->lastFrame() + 1}) {
    e.time.frameCount = f;
    script->Apply(e);
    e.Frame(script->FrameLength(f));
  }
  return 0;
}
