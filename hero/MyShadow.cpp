/*
 * Start records the starting position; Update then replaces only x with the target's. Without a
 * target the shadow stays put.
 */
#include "hero/MyShadow.h"

#include "engine/scene/GameObject.h"

void MyShadow::Start() {
  thisT = &transform();
  startPos = thisT->position();
}

void MyShadow::Update() {
  engine::GameObject* t = target.get();
  if (!t || !thisT) return;
  thisT->SetLocalPosition({t->transform().position().x, startPos.y, startPos.z});
}
