#pragma once
// Keeps a health bar over its owner on the screen, hidden while the owner is
// off the screen. It sits on the owner (not on the bar it hides).
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

class BarFollow : public engine::Behaviour<BarFollow> {
 public:
  engine::Ref<engine::RectTransform> recTransform;
  engine::Ref<engine::GameObject> target;

  void Update() override;
};
