/*
 * Builds a scene in code whose objects keep changing through different engine services: fixed
 * steps, frames, delayed calls, a coroutine, physics, tweens and UI. SandboxScene merely packs the
 * mover count into a build callback; when that runs, BuildSandbox creates the camera, movers,
 * runners, trigger zone and scanner, then hands over to AddTweenedProps and BuildSandboxUI.
 * Several behaviours keep a counter or phase and write it out through DumpFields, so a dump shows
 * whether the service behind it ran. Objects find one another through physics on the People layer,
 * while the UI behaviours use references set during building.
 */
#include "scenes/SandboxScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace bandbrawl {
namespace {

// Circles its start point, one lap every `period` seconds of game time.
class Orbiter : public engine::Behaviour<Orbiter> {
 public:
  float radius = 1;
  float period = 4;
  float phase = 0;
  void Start() override {
    // The orbit is laid around the place the builder gave the object, so the position has to be
    // set before Start runs.
    centre_ = transform().localPosition();
    phase = random().Range(0.0f, 2 * engine::math::kPi);  // the seed decides where each starts
  }
  void FixedUpdate() override {
    // With a period of 4, a step of 0.02 s adds about 0.031 rad, so 200 such steps make one lap.
    // The period must not be zero.
    angle_ += time().deltaTime * 2 * engine::math::kPi / period;
    // The place is worked out from the fixed centre instead of being added to the last position,
    // so rounding cannot make the orbit wander off.
    transform().SetLocalPosition(centre_ + engine::Vector3{radius * std::cos(angle_ + phase), radius * std::sin(angle_ + phase), 0});
  }
  void DumpFields(engine::FieldWriter& f) const override {
    f("radius", radius);
    f("period", period);
    f("angle", angle_);
    f("phase", phase);
  }

 private:
  engine::Vector3 centre_;
  float angle_ = 0;
};

// Counts frames, and ticks by a delayed call that schedules itself again.
class Ticker : public engine::Behaviour<Ticker> {
 public:
  // Invoke finds its target by text, so the name bound here must match the one passed in Start and
  // in Tick.
  static void BindMethods(engine::MethodTable<Ticker>& m) { m.Add("Tick", &Ticker::Tick); }
  float interval = 0.5f;
  void Start() override { Invoke("Tick", interval); }
  void Update() override { ++frames_; }
  void Tick() {
    ++ticks_;
    // A tick books just one successor. Without this line the count would stop at 1, and a changed
    // interval takes effect from the next booking.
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
    // The loop has no exit. The co_await at its top hands control back to the engine on each
    // round; without it the first call would never return.
    for (;;) {
      co_await engine::WaitForSeconds{1.0f};
      // The scale is read afresh after the wait, so a size set elsewhere in the meantime is kept
      // and just the sign of x changes. Two flips restore the original.
      engine::Vector3 s = transform().localScale();
      s.x = -s.x;
      transform().SetLocalScale(s);
      ++flips_;
    }
  }
  void DumpFields(engine::FieldWriter& f) const override { f("flips", flips_); }

 private:
  int flips_ = 0;
};

// Drawn while no art has been generated: a solid 40 px block in the renderer's colour.
const engine::Sprite kBlock{.path = "sandbox/block", .name = "block", .file = "", .rect = {0, 0, 40, 40}};

// Takes the first frame of the first folder that has any, trying the enemy before the hero. The
// fallback is the address of a namespace constant, so that pointer stays valid for as long as the
// program runs.
const engine::Sprite* MoverSprite(engine::Engine& engine) {
  for (const char* folder : {"enemy/1001", "hero/1001"}) {
    auto frames = engine.resources.LoadAllSprites(folder);
    if (!frames.empty()) return frames.front();
  }
  return &kBlock;
}

// Runs by velocity between two walls, turning back at each.
class Runner : public engine::Behaviour<Runner> {
 public:
  float speed = 2;
  float minX = -4, maxX = 4;
  void Start() override {
    // The body must already be on the object, which is why BuildSandbox adds the Rigidbody2D
    // before the Runner. The speed is read once, here, so changing it later does not alter the
    // run.
    body_ = GetComponent<engine::Rigidbody2D>();
    body_->SetVelocity({speed, 0});
  }
  void FixedUpdate() override {
    const float x = transform().position().x;
    const engine::Vector2 v = body_->velocity();
    // The sign test stops a runner that is still beyond the wall from turning twice. At x = 4.05
    // with v.x = 2 it turns to -2; a 0.02 s step later it is at 4.01, still past maxX, but already
    // heading inward and left alone.
    if ((x >= maxX && v.x > 0) || (x <= minX && v.x < 0)) body_->SetVelocity({-v.x, v.y});
  }

 private:
  engine::Rigidbody2D* body_ = nullptr;
};

// A trigger that counts who came in.
class EntryCounter : public engine::Behaviour<EntryCounter> {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    // This counts entries, not different visitors: a runner that leaves and comes back is counted
    // again.
    ++entries_;
    last_ = other.name();
  }
  void DumpFields(engine::FieldWriter& f) const override {
    f("entries", entries_);
    f("lastVisitor", last_);
  }

 private:
  int entries_ = 0;
  std::string last_;
};

// Each frame, counts the People within reach, as a blow would.
class Scanner : public engine::Behaviour<Scanner> {
 public:
  float reach = 1.5f;
  void Update() override {
    const int layer = engine().layers.NameToLayer("People");
    // A People layer numbered 3 gives the mask 1 << 3 = 8. When no such layer exists the mask 1
    // picks layer 0, which is where BuildSandbox puts the people in that case, so the scan still
    // finds them.
    const unsigned mask = layer >= 0 ? 1u << layer : 1u;
    inReach_ = static_cast<int>(
        scene().system<engine::PhysicsWorld2D>().OverlapCircleAll(transform().position(), reach, mask).size());
    // The peak is kept because a dump shows a single moment, when nobody may be in reach.
    most_ = std::max(most_, inReach_);
  }
  void DumpFields(engine::FieldWriter& f) const override {
    f("inReach", inReach_);
    f("mostInReach", most_);
  }

 private:
  int inReach_ = 0;
  int most_ = 0;
};

// Sweeps an image's fill round and round, in real time so it runs while paused.
class FillCycler : public engine::Behaviour<FillCycler> {
 public:
  engine::Ref<engine::Image> image;
  float period = 3;
  void Update() override {
    // At phase 0.995 with a period of 3, a 0.03 s frame adds 0.01 and 1.005 wraps to 0.005.
    // Keeping the remainder, not resetting to zero, holds the lap time steady.
    phase_ = std::fmod(phase_ + time().unscaledDeltaTime / period, 1.0f);
    if (engine::Image* i = image.get()) i->SetFillAmount(phase_);
  }
  void DumpFields(engine::FieldWriter& f) const override { f("phase", phase_); }

 private:
  float phase_ = 0;
};

// Shows the joystick's value in a label.
class StickReadout : public engine::Behaviour<StickReadout> {
 public:
  engine::Ref<engine::Joystick> stick;
  engine::Ref<engine::Text> label;
  void Update() override {
    // Both references are assigned after the component is added, so an update with either one
    // unset does nothing.
    if (!stick || !label) return;
    char buf[48];
    // Two axes from -1 to 1 need at most 16 characters, and snprintf would cut anything longer to
    // fit the buffer.
    std::snprintf(buf, sizeof buf, "x %.2f  y %.2f", stick->axisX(), stick->axisY());
    label->text = buf;
  }
};

// Places a box of fixed size. With both anchors on the same point the parent's size adds nothing,
// so the size delta is the size itself, 320 by 60 for the title.
engine::RectTransform* UiBox(engine::Scene& scene, const char* name, engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size) {
  engine::RectTransform* rt = engine::CreateUIObject(scene, name, parent);
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

void BuildSandboxUI(engine::Scene& scene) {
  engine::Resources& res = scene.engine().resources;
  engine::Canvas* canvas = engine::CreateCanvas(scene, "SandboxUI");
  engine::Transform* root = &canvas->transform();

  auto* title = UiBox(scene, "Title", root, {0, 1}, {170, -40}, {320, 60})->gameObject().AddComponent<engine::Text>();
  title->text = "Band Brawl sandbox\nThe bar, the dial and the stick answer the pointer.";
  title->fontSize = 14;

  engine::RectTransform* dial = UiBox(scene, "Dial", root, {1, 1}, {-60, -60}, {80, 80});
  auto* dialImage = dial->gameObject().AddComponent<engine::Image>();
  dialImage->color = {0.2f, 0.6f, 1.0f, 0.8f};
  // The filled type, going radially from the top, is what turns the 0 to 1 phase from FillCycler
  // into a sweep of the dial.
  dialImage->type = engine::Image::Type::Filled;
  dialImage->fillMethod = engine::Image::FillMethod::Radial360;
  dialImage->fillOrigin = engine::Image::RadialTop;
  dial->gameObject().AddComponent<FillCycler>()->image = dialImage;

  engine::RectTransform* bar = UiBox(scene, "HpBar", root, {0.5f, 1}, {0, -30}, {240, 20});
  bar->gameObject().AddComponent<engine::Image>()->sprite = res.FindSprite("ui/bar/hp_back");
  engine::RectTransform* fill = engine::CreateUIObject(scene, "Fill", &bar->transform());
  fill->SetSizeDelta({});
  auto* fillImage = fill->gameObject().AddComponent<engine::Image>();
  fillImage->sprite = res.FindSprite("ui/bar/hp_fill");
  fillImage->color = {0.9f, 0.2f, 0.2f, 1};
  // The fill and the handle lie over the bar. With their raycasts off, the pointer reaches the
  // bar's own image, on the object that carries the slider.
  fillImage->SetRaycastTarget(false);
  engine::RectTransform* handle = engine::CreateUIObject(scene, "Handle", &bar->transform());
  handle->SetSizeDelta({8, 8});
  handle->gameObject().AddComponent<engine::Image>()->SetRaycastTarget(false);
  auto* slider = bar->gameObject().AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->interactable = true;
  // The value comes last, so the slider already knows its fill and handle when it takes 0.75.
  slider->SetValue(0.75f);

  engine::Joystick* stick = engine::CreateJoystick(scene, "myJoystick", root, {0, 0}, {130, 130},
                                                   res.FindSprite("ui/joystick/base"),
                                                   res.FindSprite("ui/joystick/center"));
  auto* readout = UiBox(scene, "StickValue", root, {0, 0}, {130, 20}, {200, 24})->gameObject().AddComponent<engine::Text>();
  readout->alignment = engine::TextAnchor::MiddleCenter;
  auto* shows = readout->gameObject().AddComponent<StickReadout>();
  shows->stick = stick;
  shows->label = readout;
}

// Props moved only by tweens: a pulsing block and a glider going back and forth.
void AddTweenedProps(engine::Scene& scene, engine::Transform* root, const engine::Sprite* sprite) {
  using namespace engine::tween;
  engine::GameObject* pulse = scene.CreateObject("Pulse", root);
  pulse->transform().SetLocalPosition({-2.8f, 0.2f, 0});
  pulse->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
  // A loop count of -1 repeats without end, and Yoyo plays every second pass backwards: 0.6 s up
  // to 1.25 and 0.6 s back, a pulse of 1.2 s.
  DOScale(pulse->transform(), 1.25f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  engine::GameObject* glider = scene.CreateObject("Glider", root);
  glider->transform().SetLocalPosition({-1.5f, 0.6f, 0});
  auto* look = glider->AddComponent<engine::SpriteRenderer>();
  look->sprite = sprite;
  look->color = {1, 0.8f, 0.3f, 1};
  // The target is a position, not a distance: the glider goes from -1.5 to 2.5 in 2 s and back in
  // 2 more. The fade below takes 1 s each way, so it completes two rounds in one trip there and
  // back.
  DOLocalMoveX(glider->transform(), 2.5f, 2).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
  DOFade(*look, 0.3f, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void BuildSandbox(engine::Scene& scene, int movers) {
  // An unknown layer name gives a negative number, which becomes layer 0 here. Scanner falls back
  // to the same layer, and the two have to stay in step.
  const int people = std::max(0, scene.engine().layers.NameToLayer("People"));
  engine::GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetLocalPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>();
  const engine::Sprite* sprite = MoverSprite(scene.engine());
  engine::GameObject* root = scene.CreateObject("Sandbox");
  root->AddComponent<Ticker>();
  root->AddComponent<Blinker>();
  for (int i = 0; i < movers; ++i) {
    engine::GameObject* o = scene.CreateObject("Mover" + std::to_string(i), &root->transform());
    // Spreads the movers evenly from -3.5 to 3.5: twelve stand 7 / 11, about 0.64, apart. The max
    // keeps a single mover from dividing by zero and leaves it at -3.5.
    o->transform().SetLocalPosition({-3.5f + 7.0f * static_cast<float>(i) / std::max(1, movers - 1), -1.25f, 0});
    auto* orbit = o->AddComponent<Orbiter>();
    // Radii run from 0.3 to 0.5 and repeat after five movers, periods from 2 to 4 and repeat after
    // three, so a pair of values comes back only after fifteen.
    orbit->radius = 0.3f + 0.05f * static_cast<float>(i % 5);
    orbit->period = 2.0f + static_cast<float>(i % 3);
    o->tag = i % 2 ? "Enemy" : "Hero";
    o->layer = people;
    o->AddComponent<engine::Rigidbody2D>();
    o->AddComponent<engine::BoxCollider2D>()->size = {0.4f, 0.6f};
    auto* look = o->AddComponent<engine::SpriteRenderer>();
    look->sprite = sprite;
    // Neighbours can overlap, so distinct orders settle which one is drawn on top.
    look->sortingOrder = i;
    const float hue = static_cast<float>(i) / static_cast<float>(std::max(1, movers));
    // Three cosines about a third of a turn apart give a colour wheel, with each channel between
    // 0.2 and 1. Mover 0 has hue 0 and comes out reddish, about (1, 0.41, 0.41).
    look->color = {0.6f + 0.4f * std::cos(6.28f * hue), 0.6f + 0.4f * std::cos(6.28f * (hue - 0.33f)),
                   0.6f + 0.4f * std::cos(6.28f * (hue - 0.67f)), 1};
  }
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* o = scene.CreateObject("Runner" + std::to_string(i), &root->transform());
    // The runners start at x = -3, 0 and 3, inside the default walls at -4 and 4, and their speeds
    // of 1.5, 2 and 2.5 keep changing the gaps between them.
    o->transform().SetLocalPosition({-3.0f + 3.0f * static_cast<float>(i), -0.8f, 0});
    o->layer = people;
    o->AddComponent<engine::Rigidbody2D>();
    o->AddComponent<engine::CircleCollider2D>()->radius = 0.25f;
    o->AddComponent<Runner>()->speed = 1.5f + 0.5f * static_cast<float>(i);
  }
  engine::GameObject* zone = scene.CreateObject("Zone", &root->transform());
  zone->transform().SetLocalPosition({0, -1.0f, 0});
  auto* area = zone->AddComponent<engine::BoxCollider2D>();
  area->size = {1.0f, 1.0f};
  // As a trigger the zone reports visitors instead of blocking them. It spans y from -1.5 to -0.5,
  // so the runners at -0.8 pass through it.
  area->isTrigger = true;
  zone->AddComponent<EntryCounter>();
  engine::GameObject* scanner = scene.CreateObject("Scanner", &root->transform());
  scanner->transform().SetLocalPosition({0, -1.25f, 0});
  scanner->AddComponent<Scanner>();
  AddTweenedProps(scene, &root->transform(), sprite);
  BuildSandboxUI(scene);
}

}  // namespace

engine::SceneDefinition SandboxScene(int movers) {
  engine::SceneDefinition def;
  def.name = "Sandbox";
  // The count is captured by value because the callback runs after this function has returned.
  // Zero or a negative count builds the scene without movers.
  def.build = [movers](engine::Scene& s) { BuildSandbox(s, movers); };
  return def;
}

}  // namespace bandbrawl
