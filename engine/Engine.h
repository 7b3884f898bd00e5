#pragma once
// The engine: one per run. It owns time, input, the random source, resources,
// the scenes, engine-wide services (audio) and the window, and runs frames.
//
// One frame, in order (Engine::Frame):
//  1. Platform events: the window (or the input script) feeds them to
//     Feed(), which fills Input; the "this frame" flags hold for this frame
//     only. Then the services' PlatformEvents (a host's overlay may swallow
//     the input).
//  2. Physics steps: pending Start steps run; the accumulator gains the
//     frame's scaled time and while it holds a whole step (0.02 s): every
//     component's FixedUpdate -> the physics world steps (bodies move
//     transforms) -> trigger-enter callbacks. No step runs at time scale 0.
//  3. UI input: pointer events to the topmost UI element that accepts the
//     hit; then the host's calls (object name, method name, one string);
//     then OnApplicationPause when the window lost or regained focus.
//  4. Start steps of components enabled since, then every Update. deltaTime
//     is the scaled frame time (0 at time scale 0; Updates still run).
//  5. Delayed calls and routines whose scaled wait is over (and timed
//     destroys); then the late-frame systems (tweens, scaled or real time).
//  6. End of frame: objects marked for destruction are destroyed (OnDisable,
//     OnDestroy), then a requested scene load is carried out.
//  7. Draw (windowed only): the scene, then the services' overlays; skipped
//     on the frame a scene was loaded (it has not started: the screen keeps
//     the last frame one frame longer).
//
// Quitting: Quit() ends the run after this frame; the program then calls
// Shutdown(), which lets every component hear OnApplicationQuit and leaves
// the scene as a change of scene does, so what leaving saves is saved.
//
// Everything runs on this one thread; no callback may block.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PlatformEvent.h"
#include "engine/platform/Window.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class Scene;
class FieldWriter;
class Painter;

struct EngineOptions {
  /// No window and no audio device; the screen is the design size.
  bool headless = true;
  /// The screen the game is drawn for, in pixels: canvases lay out at its
  /// height (Canvas::referenceResolution), and a run without a window has it
  /// as its screen unless screenSize is given. The game passes its own.
  Vector2 designSize{};
  /// Where generated art, sound and the shipped documents are.
  std::string resourceDir;
  /// Where the player's documents live.
  std::string dataDir;
  uint64_t seed = 1;
  /// The screen without a window, in pixels (a replay sets the recorded one);
  /// zero: the design size.
  Vector2 screenSize{};
};

/// An engine-wide service made on first use (Engine::service<T>()), kept
/// across scene changes: the audio mixer, for one.
class EngineService {
 public:
  virtual ~EngineService() = default;
  /// Phase 1, after this frame's platform events: may read the input and
  /// swallow it (Input::Clear), as an overlay that covers the game does.
  virtual void PlatformEvents() {}
  /// Phase 5, after the scene's late-frame systems.
  virtual void LateFrame() {}
  /// Phase 7, windowed only: draws over the scene.
  virtual void DrawOverlay(Painter&) {}
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineOptions& options() const { return options_; }
  bool headless() const { return options_.headless; }

  Time time;
  Input input;
  Random random;
  Resources resources;
  SceneManager scenes;
  Layers layers;
  /// Longest real frame time the game clock takes in one frame (a hitch
  /// does not turn into a burst of physics steps).
  float maximumDeltaTime = 0.1f;
  /// False while the window is in the background (audio pauses).
  bool hasFocus = true;

  /// The current scene; nullptr before the first load.
  Scene* scene() const;

  /// Runs one frame of `realDt` seconds of real time (see the order above).
  void Frame(float realDt);

  /// The host calls `method` with `arg` on every component of the active
  /// object named `objectName`; delivered in phase 3 of the next frame.
  void CallFromHost(std::string objectName, std::string method, std::string arg);

  /// Phase 1 hook besides the window (the input script of a headless run).
  std::function<void(Engine&)> onPlatformEvents;
  /// Applies one platform event (phase 1): keys, pointer and touches to
  /// Input (points flipped to y up), focus (Input released, hasFocus,
  /// OnApplicationPause in phase 3), a resize of the windowless screen, the
  /// close button (Quit), a host call (CallFromHost).
  void Feed(const PlatformEvent& e);
  /// Sees every event Feed applied, after it was applied (the session recorder).
  std::function<void(const PlatformEvent&)> onPlatformEvent;
  void SetWindow(std::unique_ptr<Window> window);
  Window* window() const { return window_.get(); }
  /// Drawable size in pixels; without a window EngineOptions::screenSize,
  /// changed by Resize events.
  Vector2 screenSize() const;
  /// Phase 7: every service's overlay (the window calls this after the scene).
  void DrawOverlays(Painter& painter);
  /// EngineOptions::designSize.
  Vector2 designSize() const { return options_.designSize; }

  /// Asks the run to stop after this frame (the window's close button, Quit()).
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  /// The app quits: OnApplicationQuit to the scene's components, then the
  /// scene is left (OnDisable, OnDestroy). Once, at the end of the program.
  void Shutdown();

  template <class S> S& service();
  template <class S> S* findService() const;

  /// The game's process-wide settings, for dumps.
  std::function<void(FieldWriter&)> dumpSettings;
  /// The whole state as JSON (scene, time scale, settings, every object).
  std::string DumpJson() const;

 private:
  struct HostCall {
    std::string object, method, arg;
  };
  void DeliverHostCalls();
  void DeliverApplicationPauses();

  EngineOptions options_;
  std::unique_ptr<Window> window_;
  std::vector<HostCall> hostCalls_;
  std::vector<bool> applicationPauses_;
  Vector2 windowlessScreen_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;
  double accumulator_ = 0;
  bool quit_ = false;
};

template <class S>
S& Engine::service() {
  if (S* s = findService<S>()) return *s;
  auto owned = std::make_unique<S>(*this);
  S* raw = owned.get();
  services_.emplace_back(std::type_index(typeid(S)), std::move(owned));
  return *raw;
}

template <class S>
S* Engine::findService() const {
  for (auto& [type, s] : services_)
    if (type == std::type_index(typeid(S))) return static_cast<S*>(s.get());
  return nullptr;
}

}  // namespace engine
