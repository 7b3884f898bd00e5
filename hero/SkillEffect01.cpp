/*
 * Moves a skill object along its own axis and turns each contact with an enemy into a damage
 * message based on the hero's attack at that moment.
 */
#include "hero/SkillEffect01.h"

#include "core/Tags.h"
#include "engine/physics/Collider2D.h"
#include "hero/Hero2D.h"

void SkillEffect01::Requires(engine::Requirements& r) { r("Hero2D::share", &Hero2D::share); }

void SkillEffect01::Update() {
  const float dt = time().deltaTime;
  if (canMove) {
    // The object's own axes: a mirrored projectile flies to the world's left.
    engine::Vector3 right = mTransform->localToWorld().ApplyLinear({1, 0, 0});
    // Normalising keeps the speed the same at any object scale; an axis of length 0 is left alone,
    // which avoids dividing by zero.
    if (const float m = right.magnitude(); m > 0) right = right / m;
    mTransform->SetLocalPosition(mTransform->localPosition() + right * ((isRight ? 1.0f : -1.0f) * speed * dt));
  }
  if (canRotate) mTransform->SetLocalEulerAngles({0, 0, 900 * dt});
}

void SkillEffect01::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::Enemy)) return;
  const float damage = Hero2D::share->heroInfo->atk * static_cast<float>(AtkMultiple);
  // The cast drops the fraction: atk 7.8 times 2 is 15.6 and is sent as 15.
  other.gameObject().SendMessage("TakeBigDamage", static_cast<int>(damage));
}

void SkillEffect01::DumpFields(engine::FieldWriter& f) const {
  f("speed", speed);
  f("AtkMultiple", AtkMultiple);
  f("isRight", isRight);
  f("canMove", canMove);
  f("canRotate", canRotate);
}
