/*
 * Moves the effect every frame while isMove is set, and passes atkPoint to the hero's
 * TakeBigDamage on trigger contact, looking on the touched object before falling back to
 * Hero2D::share.
 */
#include "enemies/BossEffect.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Scene.h"
#include "hero/Hero2D.h"

void BossEffect::Update() {
  if (!isMove) return;
  // Its own -x in the world: the spawn rotation decides the way it goes.
  const engine::Vector3 p = transform().position();
  engine::Vector3 dir = transform().TransformPoint({-1, 0, 0}) - p;
  const float len = engine::Vector2{dir.x, dir.y}.magnitude();
  if (len <= 0) return;
  // Dividing by len cancels the object's scale: at scale 2, dir is 2 long and d halves to match.
  const float d = moveSpeed * time().deltaTime / len;
  transform().SetPosition({p.x + dir.x * d, p.y + dir.y * d, p.z});
}

void BossEffect::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.CompareTag("Hero")) return;
  Hero2D* hero = other.gameObject().GetComponent<Hero2D>();
  if (!hero) hero = Hero2D::share;
  if (hero) hero->TakeBigDamage(static_cast<int>(atkPoint));
}

void BossEffect::DumpFields(engine::FieldWriter& f) const {
  f("isMove", isMove);
  f("moveSpeed", moveSpeed);
  f("atkPoint", atkPoint);
}
