#pragma once
// A skill effect or projectile: flies along its own right (or left) axis and
// knocks down every enemy its trigger touches. Its template ends it.
#include "engine/scene/Component.h"

class SkillEffect01 : public engine::Behaviour<SkillEffect01> {
 public:
  /// The hero whose attack its hits carry.
  static void Requires(engine::Requirements& r);
  /// Units/s; skill 3's second volley sets 8.
  float speed = 4;
  /// Damage is the hero's atk times this.
  int AtkMultiple = 2;
  engine::Transform* mTransform = nullptr;
  /// Along the object's own right axis; false: its left.
  bool isRight = true;
  bool canMove = true;
  /// A small tilt that varies with the frame time.
  bool canRotate = false;

  void Start() override { mTransform = &transform(); }
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void DumpFields(engine::FieldWriter& f) const override;
};
