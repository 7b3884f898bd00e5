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
#include <cmath>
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

// Keys of a player who walks to the nearest enemy (the boss too) and swings
// every few frames once in reach.
inline void HuntKeys(engine::Engine& e, long frame) {
  using engine::Key;
  GameManager2D* gm = GameManager2D::share;
  Hero2D* h = Hero2D::share;
  bool left = false, right = false, up = false, down = false;
  if (gm && h && gm->mEnemyParent) {
    const engine::Vector3 me = h->transform().position();
    const engine::Transform* near = nullptr;
    float best = 1e9f;
    for (const engine::Transform* t : gm->mEnemyParent->children()) {
      const engine::Vector3 p = t->position();
      const float d = std::abs(p.x - me.x) + std::abs(p.y - me.y);
      if (d < best) best = d, near = t;
    }
    if (near) {
      const engine::Vector3 p = near->position();
      // Close in, but stay a blow's length off so the hero faces the foe.
      right = p.x > me.x + 1.2f;
      left = p.x < me.x - 1.2f;
      up = p.y > me.y + 0.3f;
      down = p.y < me.y - 0.3f;
    }
  }
  e.input.SetKey(Key::D, right);
  e.input.SetKey(Key::A, left);
  e.input.SetKey(Key::W, up);
  e.input.SetKey(Key::S, down);
  e.input.SetKey(Key::J, frame % 12 < 2);
}

/// BENCH_RENDERER=default lets the window choose its renderer (the game's
/// own choice); otherwise the benches ask for SDL's software renderer.
inline bool DefaultRenderer() {
  const char* r = std::getenv("BENCH_RENDERER");
  return r && std::string(r) == "default";
}

/// The game on a fresh data folder. Windowed runs need a display (xvfb-run).
class Game {
 public:
  explicit Game(bool windowed, const char* audioDriver = "dummy", int width = 1280, int height = 720) {
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    if (!windowed) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!DefaultRenderer()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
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
      engine::WindowOptions wo;
      wo.width = width;
      wo.height = height;
      auto w = engine::CreateWindow(*engine, wo, error);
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

  /// One frame of a hunt: the director sends the next enemy at once, the
  /// hero cannot die and hunts them (HuntKeys) with a hundred times its
  /// profile's blow, so that those out fall and the cap on enemies alive
  /// lets the rest come. EndHunt gives the blow back.
  void HuntFrame() {
    if (GameManager2D* gm = GameManager2D::share) gm->timerWait = 1e6f;
    if (Hero2D* h = Hero2D::share) h->_hp = std::max(h->_hp, h->startHp);
    engine->onPlatformEvents = [f = frame_](engine::Engine& e) { HuntKeys(e, f); };
    engine->Frame(kFrame);
    engine->onPlatformEvents = nullptr;
    ++frame_;
    // After a frame, once the hero holds its profile.
    if (!hunter_ && Hero2D::share && Hero2D::share->heroInfo) {
      hunter_ = Hero2D::share;
      blow_ = hunter_->heroInfo->atk;
      hunter_->heroInfo->atk = blow_ * 100;
    }
  }
  void EndHunt() {
    if (hunter_ && Hero2D::share == hunter_) hunter_->heroInfo->atk = blow_;
    hunter_ = nullptr;
  }
  /// The director has sent every enemy of the level (the boss too).
  static bool EveryoneOut() {
    GameManager2D* gm = GameManager2D::share;
    return !gm || gm->mSpawnDataList.empty();
  }

  /// Hunts until the boss (or, in an ordinary level, every enemy) is out.
  void BringEveryoneOut(int maxFrames = 1800) {
    for (int i = 0; i < maxFrames && !EveryoneOut(); ++i) HuntFrame();
    EndHunt();
  }

  std::unique_ptr<engine::Engine> engine;

 private:
  fs::path data_;
  long frame_ = 0;
  Hero2D* hunter_ = nullptr;
  float blow_ = 0;
};

}  // namespace gamebench
