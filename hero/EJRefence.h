#pragma once
// On a fight-screen button: while a finger holds the button the joystick
// takes no presses, so a thumb sliding off the button cannot steer. A thumb
// already on the joystick keeps steering: on a phone one thumb walks while
// the other taps attack.
#include "engine/scene/Component.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerEvents.h"

/// The joystick on the object named "myJoystick", also while its screen is
/// hidden (a tutorial level shows the fight screen later); nullptr if none.
engine::Joystick* FindMyJoystick(const engine::Scene& scene);

class EJRefence : public engine::Behaviour<EJRefence>,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
 public:
  engine::Joystick* myJoystick = nullptr;

  void Start() override;
  void OnPointerDown(engine::PointerEventData&) override;
  /// Only the release gives the joystick back, wherever the finger went.
  void OnPointerUp(engine::PointerEventData&) override;
};
