#pragma once
// Keeps a shadow just under its target, in the target's local frame.
#include "engine/scene/Component.h"

class ShadowFollow : public engine::Behaviour<ShadowFollow> {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Transform* mTransform = nullptr;

  void Start() override { mTransform = &transform(); }
  void Update() override;
};
