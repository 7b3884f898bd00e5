#include "scenes/SandboxScene.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace bandbrawl {
namespace {

// Circles its start point, one lap every `period` seconds of game time.
class Orbiter : public engine::Behaviour<Orbiter> {
 public:
  float radius = 1;
  float period = 4;
  float phase = 0;
  void Start() override { centre_ = transform().localPosition; }
  void FixedUpdate() override {
    angle_ += time().deltaTime * 2 * engine::math::kPi / period;
    transform().localPosition =
        centre_ + engine::Vector3{radius * std::cos(angle_ + phase), radius * std::sin(angle_ + phase), 0};
  }
  void DumpFields(engine::FieldWriter& f) const override {
    f("radius", radius);
    f("period", period);
    f("angle", angle_);
  }

 private:
  engine::Vector3 centre_;
  float angle_ = 0;
};

// Counts frames, and ticks by a delayed call that schedules itself again.
class Ticker : public engine::Behaviour<Ticker> {
 public:
  static void BindMethods(engine::MethodTable<Ticker>& m) { m.Add("Tick", &Ticker::Tick); }
  float interval = 0.5f;
  void Start() override { Invoke("Tick", interval); }
  void Update() override { ++frames_; }
  void Tick() {
    ++ticks_;
    Invoke("Tick", interval);
  }
  void DumpFields(engine::FieldWriter& f) const override {
    f("frames", frames_);
    f("ticks", ticks_);
  }

 private:
  int frames_ = 0;
  int ticks_ = 0;
};

// A routine that flips its object's scale every second.
class Blinker : public engine::Behaviour<Blinker> {
 public:
  void Start() override { StartCoroutine(Blink()); }
  engine::Routine Blink() {
    for (;;) {
      co_await engine::WaitForSeconds{1.0f};
      transform().localScale.x = -transform().localScale.x;
      ++flips_;
    }
  }
  void DumpFields(engine::FieldWriter& f) const override { f("flips", flips_); }

 private:
  int flips_ = 0;
};

void BuildSandbox(engine::Scene& scene, int movers) {
  engine::GameObject* root = scene.CreateObject("Sandbox");
  root->AddComponent<Ticker>();
  root->AddComponent<Blinker>();
  for (int i = 0; i < movers; ++i) {
    engine::GameObject* o = scene.CreateObject("Mover" + std::to_string(i), &root->transform());
    o->transform().localPosition = {-3.5f + 7.0f * static_cast<float>(i) / std::max(1, movers - 1), -1.25f, 0};
    auto* orbit = o->AddComponent<Orbiter>();
    orbit->radius = 0.3f + 0.05f * static_cast<float>(i % 5);
    orbit->period = 2.0f + static_cast<float>(i % 3);
    orbit->phase = static_cast<float>(i);
    o->tag = i % 2 ? "Enemy" : "Hero";
  }
}

}  // namespace

engine::SceneDefinition SandboxScene(int movers) {
  engine::SceneDefinition def;
  def.name = "Sandbox";
  def.build = [movers](engine::Scene& s) { BuildSandbox(s, movers); };
  return def;
}

}  // namespace bandbrawl
