#include "battle/MainCamera.h"

#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

void MainCamera::Awake() { share = this; }

void MainCamera::OnDestroy() {
  if (share == this) share = nullptr;
}

void MainCamera::Start() {
  engine::GameObject* h = scene().FindWithTag(Tags::Hero);
  hero = h ? &h->transform() : nullptr;
  mTransform = &transform();
  mTransform->SetPosition({0, 0, -10});
}

void MainCamera::FixedUpdate() {
  const float c = mTransform->position().x;
  if (hero) {
    engine::Vector3 h = hero->position();
    if (h.x < c - kHeroReach)
      hero->SetPosition({c - kHeroReach, h.y, h.z});
    else if (h.x > c + kHeroReach)
      hero->SetPosition({c + kHeroReach, h.y, h.z});
  }
  engine::Vector3 p = mTransform->position();
  mTransform->SetPosition({c, 0, p.z});
  p = mTransform->position();
  if (p.x < kMinX)
    mTransform->SetPosition({kMinX, 0, p.z});
  else if (p.x > kMaxX)
    mTransform->SetPosition({kMaxX, 0, p.z});
  if (!canGo || !hero) return;
  p = mTransform->position();
  const float hx = hero->position().x;
  if (hx > p.x - offsetPosX) {
    const float x = engine::math::SmoothDamp(p.x, hx + offsetPosX, xVelocity, 0.4f, 0, time().deltaTime);
    mTransform->SetPosition({x, p.y, p.z});
  }
}

void MainCamera::Shake() {
  if (mTransform) engine::tween::DOShakePosition(*mTransform, 0.5f, 0.2f, 10, 90, false);
}

void MainCamera::SlowMotion(float t) {
  time().timeScale = 0.2f;
  StartCoroutine(ResetTime(t));
}

engine::Routine MainCamera::ResetTime(float duration) {
  co_await engine::WaitForSeconds{duration};
  time().timeScale = 1;
}

void MainCamera::DumpFields(engine::FieldWriter& f) const {
  f("hero", hero ? &hero->gameObject() : nullptr);
  f("offsetPosX", offsetPosX);
  f("xVelocity", xVelocity);
  f("canGo", canGo);
}
