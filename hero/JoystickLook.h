#pragma once
// The joystick grows and shows its held knob while a finger moves it, and
// goes back to the size the screen gave it when let go: held, the knob is
// 5/3 and the zone 9/8 of their resting sizes.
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
  float restTouch_ = 30, restZone_ = 80;
  int startToken_ = 0, endToken_ = 0;
};
