#include "engine/Engine.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/scene/Scene.h"

namespace engine {

Engine::Engine(EngineOptions options)
    : random(options.seed), resources(options.resourceDir), scenes(*this), options_(std::move(options)) {}

Engine::~Engine() {
  // Scenes go before the services and the window their components use.
  scenes.Unload();
  services_.clear();
  window_.reset();
}

Scene* Engine::scene() const { return scenes.current(); }

void Engine::SetWindow(std::unique_ptr<Window> window) { window_ = std::move(window); }

Vector2 Engine::screenSize() const {
  return window_ ? window_->screenSize() : options_.headlessScreen;
}

void Engine::CallFromHost(std::string objectName, std::string method, std::string arg) {
  hostCalls_.push_back({std::move(objectName), std::move(method), std::move(arg)});
}

void Engine::DeliverHostCalls() {
  auto calls = std::move(hostCalls_);
  hostCalls_.clear();
  Scene* s = scene();
  for (auto& c : calls) {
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

  const float clamped = std::min(std::max(realDt, 0.0f), maximumDeltaTime);
  const float scaled = clamped * time.timeScale;
  time.unscaledDeltaTime = realDt;
  time.unscaledTime += realDt;
  time.time += scaled;
  ++time.frameCount;

  Scene* s = scene();
  if (s) {
    // 2. Physics steps.
    s->RunStarts();
    accumulator_ += scaled;
    const double step = time.fixedDeltaTime;
    while (accumulator_ + 1e-9 >= step && scene() == s) {
      accumulator_ -= step;
      time.inFixedStep = true;
      time.deltaTime = time.fixedDeltaTime;
      s->RunFixedStep();
      ++time.fixedStepCount;
      time.inFixedStep = false;
    }
    time.deltaTime = scaled;
    // 3. UI input, host calls.
    s->RunUIInput();
    DeliverHostCalls();
    // 4. Per-frame steps.
    s->RunUpdate();
    // 5. Scheduled calls, routines, tweens.
    s->RunScheduled();
    s->RunLateFrame();
  }
  for (size_t i = 0; i < services_.size(); ++i) services_[i].second->LateFrame();
  // 6. End of frame.
  if (s) s->RunEndOfFrame();
  scenes.EndOfFrame();
  // 7. Draw.
  if (window_) window_->Render(*this);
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
    out.BeginArray();
    out.EndArray();
  }
  out.EndObject();
  return out.str() + "\n";
}

}  // namespace engine
