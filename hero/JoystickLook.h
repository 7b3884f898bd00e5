#pragma once
// The joystick grows and shows its held knob while a finger moves it.
#include "engine/scene/Component.h"
#include "engine/ui/Joystick.h"

class JoystickLook : public engine::Behaviour<JoystickLook> {
 public:
  const engine::Sprite* center_drag = nullptr;
  const engine::Sprite* center = nullptr;
  engine::Vector2 anchor;

  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnMoveStart(engine::Joystick& j);
  void OnMoveEnd(engine::Joystick& j);
  engine::Ref<engine::Joystick> joystick_;
  int startToken_ = 0, endToken_ = 0;
};
