#pragma once
// What the game benchmarks share: a whole game (engine, scenes, templates) on
// a scratch data folder, headless or in a 1280 x 720 window on SDL's software
// renderer, driven by fixed 1/60 s frames; clocks and memory figures.
//
// The benchmarks use only the game's long-standing interfaces, so that
// bench/compare can build them against an older checkout and measure the
// old and the new program side by side.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "battle/GameManager2D.h"
#include "core/DesignScreen.h"
#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "engine/platform/WindowFactory.h"
#include "engine/scene/Scene.h"
#include "hero/Hero2D.h"
#include "scenes/GameSetup.h"

namespace gamebench {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

/// CPU seconds used by the whole process (every thread).
inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// A line of /proc/self/status in MiB ("VmRSS", "VmHWM"); 0 if unreadable.
inline double StatusMiB(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
  return 0;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

inline double Mean(const std::vector<double>& v) {
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

/// The game on a fresh data folder. Windowed runs need a display (xvfb-run).
class Game {
 public:
  explicit Game(bool windowed, const char* audioDriver = "dummy") {
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    if (!windowed) setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    char pattern[] = "/tmp/bandbrawl-bench-XXXXXX";
    if (mkdtemp(pattern)) data_ = pattern;
    engine::EngineOptions o;
    o.headless = !windowed;
    o.designSize = {DesignScreen::width, DesignScreen::height};
    o.resourceDir = BB_DEFAULT_RESOURCE_DIR;
    o.dataDir = data_.string();
    o.seed = 7;
    engine = std::make_unique<engine::Engine>(o);
    bandbrawl::SetUpGame(*engine);
    if (windowed) {
      std::string error;
      auto w = engine::CreateWindow(*engine, {}, error);
      if (!w) {
        std::fprintf(stderr, "no window: %s (run under xvfb-run)\n", error.c_str());
        std::exit(1);
      }
      engine->SetWindow(std::move(w));
    }
  }
  ~Game() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(data_, ec);
  }

  /// Straight into the battle of `level`.
  void StartBattle(int level) {
    GameSetting::curLevelId = level;
    engine->scenes.LoadNow(GameSetting::level_play);
  }

  /// Through the loading scene into the battle of `level`; false if it never arrives.
  bool LoadBattle(int level, int maxFrames = 600) {
    GameSetting::curLevelId = level;
    GameSetting::NextSceneId = GameSetting::level_play;
    engine->scenes.LoadNow(GameSetting::level_loading);
    for (int i = 0; i < maxFrames; ++i) {
      engine->Frame(kFrame);
      if (engine->scenes.currentIndex() == GameSetting::level_play) return true;
    }
    return false;
  }

  /// One frame of a fight: the hero cannot die and swings every few frames;
  /// with `rush` the director sends the next enemy at once.
  void FightFrame(bool rush) {
    if (GameManager2D* gm = GameManager2D::share; gm && rush) gm->timerWait = 1e6f;
    if (Hero2D* h = Hero2D::share) h->_hp = std::max(h->_hp, h->startHp);
    // Keys go in after the frame's start, which clears the pressed-this-frame flags.
    const bool swing = frame_ % 12 < 2;
    engine->onPlatformEvents = [swing](engine::Engine& e) { e.input.SetKey(engine::Key::J, swing); };
    engine->Frame(kFrame);
    engine->onPlatformEvents = nullptr;
    ++frame_;
  }

  /// Fights until the boss (or, in an ordinary level, every enemy) is out.
  void BringEveryoneOut(int maxFrames = 240) {
    for (int i = 0; i < maxFrames; ++i) {
      FightFrame(true);
      GameManager2D* gm = GameManager2D::share;
      if (!gm || gm->mSpawnDataList.empty()) break;
    }
  }

  std::unique_ptr<engine::Engine> engine;

 private:
  fs::path data_;
  long frame_ = 0;
};

}  // namespace gamebench
