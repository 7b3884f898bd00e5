#pragma once
// A headless engine with one scene built by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/DesignScreen.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace testing_support {

/// A player folder of this test process alone: ctest runs binaries side by side.
inline std::string TestDataDir() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "none";
  std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests have slashes
  return (std::filesystem::temp_directory_path() / ("bandbrawl-test-" + std::to_string(::getpid()) + "-" + name))
      .string();
}

inline engine::EngineOptions HeadlessOptions() {
  engine::EngineOptions o;
  o.headless = true;
  o.designSize = {DesignScreen::width, DesignScreen::height};
  o.resourceDir = BB_DEFAULT_RESOURCE_DIR;
  o.dataDir = TestDataDir();
  return o;
}

struct EngineHarness {
  // Declared before the engine so that it goes after it.
  struct Folder {
    std::string path = TestDataDir();
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  engine::Engine engine{HeadlessOptions()};

  engine::Scene& Load(std::function<void(engine::Scene&)> build, int index = 0) {
    engine.scenes.Register(index, {"Test", std::move(build), {}});
    engine.scenes.LoadNow(index);
    return *engine.scene();
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  engine::Scene& scene() { return *engine.scene(); }
};

/// Collects log lines while alive.
struct LogCapture {
  std::vector<std::string> lines;
  engine::Log::Sink previous;
  LogCapture() {
    previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  }
  ~LogCapture() { engine::Log::SetSink(std::move(previous)); }
  bool Contains(std::string_view needle) const {
    for (auto& l : lines)
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }
};

}  // namespace testing_support
