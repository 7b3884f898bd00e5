/*
 * Scrolls the fight's view to the right after the hero. Each physics step fences the hero around
 * the centre, clamps the centre to the street, holds the enemies that have entered, and only then
 * eases the camera on. The shake of a landed blow is an offset in kick_, added to the position
 * once a frame; both updates take it off first, and the arena's edges subtract it, so it never
 * shifts them.
 */
#include "battle/MainCamera.h"

#include "battle/GameManager2D.h"
#include "core/Tags.h"
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

void MainCamera::Awake() { share = this; }

void MainCamera::OnDestroy() {
  // A newer camera may already have put itself here in Awake, and its pointer must survive this
  // one's end.
  if (share == this) share = nullptr;
}

void MainCamera::Start() {
  engine::GameObject* h = scene().FindWithTag(Tags::Hero);
  hero = h ? &h->transform() : nullptr;
  mTransform = &transform();
  mTransform->SetPosition({0, 0, -10});
}

float MainCamera::HalfViewWidth() const {
  const engine::Camera* cam = GetComponent<engine::Camera>();
  return cam ? cam->viewRect().width / 2 : kDesignHalfWidth;
}

// In the design view 4.27 - 0.25 = 4.02, so the four units hold; a view of 3 units each side gives
// 2.75.
float MainCamera::HeroReach() const { return std::min(kHeroReach, ArenaHalfWidth()); }

float MainCamera::ArenaMinX() const {
  const float c = mTransform ? mTransform->position().x - kick_.x : 0.0f;
  return c - ArenaHalfWidth();
}

float MainCamera::ArenaMaxX() const {
  const float c = mTransform ? mTransform->position().x - kick_.x : 0.0f;
  return c + ArenaHalfWidth();
}

// The street the design view could show from its range; a wider view stops
// sooner, a view wider than the street stands in its middle.
float MainCamera::MinX() const {
  // With 6 units each side the range is 0.23 to 15.27. Above 13.52 the two ends cross, and both
  // methods return the middle, 7.75.
  const float lo = kMinX - kDesignHalfWidth + HalfViewWidth(), hi = kMaxX + kDesignHalfWidth - HalfViewWidth();
  return lo <= hi ? lo : (lo + hi) / 2;
}

float MainCamera::MaxX() const {
  const float lo = kMinX - kDesignHalfWidth + HalfViewWidth(), hi = kMaxX + kDesignHalfWidth - HalfViewWidth();
  return lo <= hi ? hi : (lo + hi) / 2;
}

void MainCamera::TakeKickOff() {
  if (!mTransform || (kick_.x == 0 && kick_.y == 0)) return;
  mTransform->SetPosition(mTransform->position() - kick_);
  // Clearing the offset keeps a second call from taking it off twice.
  kick_ = {};
}

void MainCamera::Kick(float strength, float duration) {
  // Compares with what is left of the running kick: 0.2 over 0.4 s with 0.1 s to go counts as
  // 0.05, so a new 0.1 replaces it. The floor avoids dividing by zero before the first kick.
  if (strength < kickStrength_ * kickLeft_ / std::max(kickTime_, 1e-3f)) return;  // a bigger one is going on
  kickStrength_ = strength;
  kickTime_ = kickLeft_ = duration;
}

// Real time: a hit-stop freezes the fight, not the shake that goes with it.
void MainCamera::Update() {
  TakeKickOff();
  if (!mTransform || kickLeft_ <= 0) return;
  kickLeft_ -= time().unscaledDeltaTime;
  if (kickLeft_ <= 0) return;
  const float fade = kickLeft_ / kickTime_;
  const float a = static_cast<float>(time().unscaledTime) * 97.0f;
  kick_ = {std::sin(a) * kickStrength_ * fade, std::cos(a * 1.3f) * kickStrength_ * 0.6f * fade, 0};
  mTransform->SetPosition(mTransform->position() + kick_);
}

void MainCamera::FixedUpdate() {
  TakeKickOff();
  const float c = mTransform->position().x;
  const float reach = HeroReach();
  if (hero) {
    engine::Vector3 h = hero->position();
    if (h.x < c - reach)
      hero->SetPosition({c - reach, h.y, h.z});
    else if (h.x > c + reach)
      hero->SetPosition({c + reach, h.y, h.z});
  }
  engine::Vector3 p = mTransform->position();
  mTransform->SetPosition({c, 0, p.z});
  p = mTransform->position();
  const float minX = MinX(), maxX = MaxX();
  if (p.x < minX)
    mTransform->SetPosition({minX, 0, p.z});
  else if (p.x > maxX)
    mTransform->SetPosition({maxX, 0, p.z});
  KeepEnemiesInView();
  if (!canGo || !hero) return;
  p = mTransform->position();
  const float hx = hero->position().x;
  // The aim lies right of the centre whenever this holds, so following never pulls the view back.
  // With the camera at 10 and an offset of 1, a hero at 9.5 draws it towards 10.5, and one at 8.8
  // leaves it alone.
  if (hx > p.x - offsetPosX) {
    const float x = engine::math::SmoothDamp(p.x, hx + offsetPosX, xVelocity, 0.4f, 0, time().deltaTime);
    mTransform->SetPosition({x, p.y, p.z});
  }
}

void MainCamera::KeepEnemiesInView() {
  engine::GameObject* parent = scene().Find("Enemies");
  if (!parent) return;
  std::erase_if(entered_, [](const engine::Ref<engine::GameObject>& o) { return !o; });
  const float lo = ArenaMinX(), hi = ArenaMaxX();
  for (engine::Transform* e : parent->transform().children()) {
    const engine::Vector3 p = e->position();
    engine::GameObject* o = &e->gameObject();
    const bool in = std::find(entered_.begin(), entered_.end(), o) != entered_.end();
    if (!in) {
      // Only noted in this step; the clamp below holds it from the next one on.
      if (p.x >= lo && p.x <= hi) entered_.push_back(o);
      continue;
    }
    if (p.x < lo) e->SetPosition({lo, p.y, p.z});
    else if (p.x > hi) e->SetPosition({hi, p.y, p.z});
  }
}

void MainCamera::Shake() {
  if (mTransform) engine::tween::DOShakePosition(*mTransform, 0.5f, 0.2f, 10, 90, false);
}

// One slow motion in the fight: the director's.
void MainCamera::SlowMotion(float t) {
  if (GameManager2D::share) GameManager2D::share->SetSlowMotion(t);
}

void MainCamera::DumpFields(engine::FieldWriter& f) const {
  f("hero", hero ? &hero->gameObject() : nullptr);
  f("offsetPosX", offsetPosX);
  f("xVelocity", xVelocity);
  f("canGo", canGo);
}
