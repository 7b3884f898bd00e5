/*
 * Drives the game frame by frame and holds what outlives a scene: clock, input, resources,
 * services and window. Platform events enter through Feed, which changes Input at once but queues
 * host calls and focus changes; Frame delivers those queues after the physics steps, when a scene
 * exists. A load takes effect at the end of a frame, and the draw that follows is then skipped.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/scene/Scene.h"

namespace engine {

// Members are initialised in the order Engine.h declares them, not the order here. random and
// resources must stay declared before options_, which empties options by the move, and
// windowlessScreen_ after it, since it reads options_. A screen size with either side at zero
// falls back to the design size.
Engine::Engine(EngineOptions options)
    : random(options.seed),
      resources(options.resourceDir),
      scenes(*this),
      options_(std::move(options)),
      windowlessScreen_(options_.screenSize.x > 0 && options_.screenSize.y > 0 ? options_.screenSize
                                                                               : options_.designSize) {}

Engine::~Engine() {
  // Scenes go before the services and the window their components use.
  scenes.Unload();
  services_.clear();
  window_.reset();
}

Scene* Engine::scene() const { return scenes.current(); }

void Engine::SetWindow(std::unique_ptr<Window> window) { window_ = std::move(window); }

Vector2 Engine::screenSize() const {
  return window_ ? window_->screenSize() : windowlessScreen_;
}

// On a screen 720 pixels high a pointer at y 100 reaches Input as 620. Stick and Resize use
// e.point as it comes.
void Engine::Feed(const PlatformEvent& e) {
  using K = PlatformEvent::Kind;
  // Points come top-left; Input has them y up.
  const Vector2 p{e.point.x, screenSize().y - e.point.y};
  switch (e.kind) {
    case K::KeyDown: input.SetKey(e.key, true); break;
    case K::KeyUp: input.SetKey(e.key, false); break;
    case K::PointerDown: input.PointerDown(p); break;
    case K::PointerMove: input.PointerMove(p); break;
    case K::PointerUp: input.PointerUp(p); break;
    case K::TouchDown: input.TouchDown(e.id, p); break;
    case K::TouchMove: input.TouchMove(e.id, p); break;
    case K::TouchUp: input.TouchUp(e.id, p); break;
    case K::PadConnect: input.SetPadConnected(true); break;
    // Buttons and stick are reset first: a pad that is gone sends no PadUp, and a held button
    // would stay down.
    case K::PadDisconnect:
      for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) input.SetPadButton(static_cast<PadButton>(b), false);
      input.SetPadStick({});
      input.SetPadConnected(false);
      break;
    case K::Stick:
      input.SetPadConnected(true);
      input.SetPadStick(e.point);
      break;
    case K::PadDown:
      input.SetPadConnected(true);
      input.SetPadButton(e.button, true);
      break;
    case K::PadUp: input.SetPadButton(e.button, false); break;
    case K::FocusLost:
      input.ReleaseAll();
      // Only a change of focus is queued, so two losses in a row give one pause.
      if (hasFocus) applicationPauses_.push_back(true);
      hasFocus = false;
      break;
    case K::FocusGained:
      if (!hasFocus) applicationPauses_.push_back(false);
      hasFocus = true;
      break;
    case K::Resize:
      if (!window_) windowlessScreen_ = e.point;
      break;
    case K::Close: quit_ = true; break;
    case K::HostCall: CallFromHost(e.object, e.method, e.arg); break;
  }
  if (onPlatformEvent) onPlatformEvent(e);
}

void Engine::DrawOverlays(Painter& painter) {
  // Counted by index because a service may create another through service<T>(), and the growing
  // vector would invalidate iterators.
  for (size_t i = 0; i < services_.size(); ++i) services_[i].second->DrawOverlay(painter);
}

void Engine::Shutdown() {
  if (Scene* s = scene()) s->RunApplicationQuit();
  scenes.Unload();
}

void Engine::DeliverApplicationPauses() {
  // The queue is taken out first, so a pause queued by a callback waits for the next delivery
  // instead of changing the vector being walked.
  auto pauses = std::move(applicationPauses_);
  applicationPauses_.clear();
  for (bool paused : pauses)
    if (Scene* s = scene()) s->RunApplicationPause(paused);
}

void Engine::CallFromHost(std::string objectName, std::string method, std::string arg) {
  hostCalls_.push_back({std::move(objectName), std::move(method), std::move(arg)});
}

void Engine::DeliverHostCalls() {
  auto calls = std::move(hostCalls_);
  hostCalls_.clear();
  Scene* s = scene();
  for (auto& c : calls) {
    // The name is looked up at delivery, so an object created after the host made the call can
    // still receive it.
    GameObject* o = s ? s->Find(c.object) : nullptr;
    if (!o) {
      Log::Warning(Log::Str("host call ", c.object, ".", c.method, ": no active object of that name"));
      continue;
    }
    s->Guarded(nullptr, ("host call " + c.method).c_str(), [&] {
      if (o->SendMessage(c.method, c.arg) == 0)
        Log::Warning(Log::Str("host call ", c.object, ".", c.method, ": no such method"));
    });
  }
}

void Engine::Frame(float realDt) {
  // 1. Platform events.
  input.BeginFrame();
  if (window_ && !window_->PollEvents(*this)) quit_ = true;
  if (onPlatformEvents) onPlatformEvents(*this);
  for (size_t i = 0; i < services_.size(); ++i) services_[i].second->PlatformEvents();

  // With the default limit of 0.1 and time scale 1, a hitch of 0.5 s gives 0.1 s of game time,
  // five steps of 0.02 s; the unscaled clock still gains the full 0.5.
  const float clamped = std::min(std::max(realDt, 0.0f), maximumDeltaTime);
  const float scaled = clamped * time.timeScale;
  time.unscaledDeltaTime = realDt;
  time.unscaledTime += realDt;
  time.time += scaled;
  ++time.frameCount;

  Scene* s = scene();
  // Without a scene the clocks still advance, while host calls and pauses stay queued.
  if (s) {
    // 2. Physics steps.
    s->RunStarts();
    accumulator_ += scaled;
    const double step = time.fixedDeltaTime;
    // A frame of 0.05 s runs two steps and leaves 0.01 for the next. The 1e-9 keeps rounding from
    // delaying a step that is due, and the scene test ends the loop if the current scene changes
    // during a step.
    while (accumulator_ + 1e-9 >= step && scene() == s) {
      accumulator_ -= step;
      time.inFixedStep = true;
      time.deltaTime = time.fixedDeltaTime;
      s->RunFixedStep();
      ++time.fixedStepCount;
      time.inFixedStep = false;
    }
    // Back to the frame's own time, since the steps above set deltaTime to the fixed step.
    time.deltaTime = scaled;
    // 3. UI input, host calls.
    s->RunUIInput();
    DeliverHostCalls();
    DeliverApplicationPauses();
    // 4. Per-frame steps.
    s->RunUpdate();
    // 5. Scheduled calls, routines, tweens.
    s->RunScheduled();
    s->RunLateFrame();
  }
  for (size_t i = 0; i < services_.size(); ++i) services_[i].second->LateFrame();
  // 6. End of frame.
  if (s) s->RunEndOfFrame();
  // Taken before EndOfFrame, which may build a scene; a different count afterwards tells the draw
  // to skip.
  const uint64_t built = resources.sceneCount();
  scenes.EndOfFrame();
  // 7. Draw. A scene loaded just now has not started (its Start steps come
  // first thing next frame): the screen keeps the last frame one frame more
  // rather than show the new scene as it stood before it set itself up.
  if (window_ && resources.sceneCount() == built) window_->Render(*this);
}

std::string Engine::DumpJson() const {
  JsonWriter out;
  out.BeginObject();
  out.Key("scene");
  out.Int(scenes.currentIndex());
  out.Key("sceneName");
  out.String(scene() ? scene()->name() : "");
  out.Key("frame");
  out.Int(time.frameCount);
  out.Key("time");
  out.Number(time.time);
  out.Key("timeScale");
  out.Number(time.timeScale);
  out.Key("settings");
  out.BeginObject();
  if (dumpSettings) {
    FieldWriter f(out);
    dumpSettings(f);
  }
  out.EndObject();
  out.Key("objects");
  if (scene())
    scene()->Dump(out);
  else {
    // The key is already written and needs a value, so a run without a scene dumps an empty array.
    out.BeginArray();
    out.EndArray();
  }
  out.EndObject();
  return out.str() + "\n";
}

}  // namespace engine
