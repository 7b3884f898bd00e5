#pragma once
// A boss's skill effect that may travel along its own -x axis and knocks the
// hero down each time the hero walks into it. Its lifetime is the template's.
#include "engine/scene/Component.h"

class BossEffect : public engine::Behaviour<BossEffect> {
 public:
  engine::Transform* mTransform = nullptr;
  bool isMove = false;
  /// Units per second.
  float moveSpeed = 4;
  /// Set by the boss that spawns it.
  float atkPoint = 0;

  void Start() override { mTransform = &transform(); }
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void DumpFields(engine::FieldWriter& f) const override;
};
