#pragma once
// Slides a shadow horizontally under its target at the height it started at.
#include "engine/scene/Component.h"

class MyShadow : public engine::Behaviour<MyShadow> {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Transform* thisT = nullptr;
  engine::Vector3 startPos;

  void SetTarget(engine::Transform* t) { target = t ? &t->gameObject() : nullptr; }
  void Start() override;
  void Update() override;
};
