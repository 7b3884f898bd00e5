/*
 * Copies the target's local position each frame, 0.1 to the right and with z at 0.
 */
#include "hero/ShadowFollow.h"

#include "engine/scene/GameObject.h"

void ShadowFollow::Update() {
  engine::GameObject* t = target.get();
  if (!t || !mTransform) return;
  const engine::Vector3 lp = t->transform().localPosition();
  mTransform->SetLocalPosition({lp.x + 0.1f, lp.y, 0});
}
