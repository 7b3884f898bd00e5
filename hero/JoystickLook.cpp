/*
 * Swaps the joystick's knob sprite and enlarges its touch size and zone during a drag, then
 * restores them.
 */
#include "hero/JoystickLook.h"

void JoystickLook::OnEnable() {
  if (joystick_) return;  // enabled again: already listening
  engine::Joystick* j = GetComponent<engine::Joystick>();
  if (!j) return;
  joystick_ = j;
  restTouch_ = j->touchSize;
  restZone_ = j->zoneRadius;
  startToken_ = j->onMoveStart.Add([this](engine::Joystick& js) { OnMoveStart(js); });
  endToken_ = j->onMoveEnd.Add([this](engine::Joystick& js) { OnMoveEnd(js); });
}

void JoystickLook::OnDestroy() {
  // The listeners capture this, so they must be gone before it is.
  if (engine::Joystick* j = joystick_.get()) {
    j->onMoveStart.Remove(startToken_);
    j->onMoveEnd.Remove(endToken_);
  }
  joystick_ = nullptr;
}

void JoystickLook::OnMoveStart(engine::Joystick& j) {
  // Scaled from the stored rest size, so repeated drags do not compound: 30 becomes 50, and a zone
  // of 80 becomes 90.
  j.touchSize = restTouch_ * 50 / 30;
  j.zoneRadius = restZone_ * 90 / 80;
  j.SetKnobSprite(center_drag);
}

void JoystickLook::OnMoveEnd(engine::Joystick& j) {
  j.touchSize = restTouch_;
  j.zoneRadius = restZone_;
  j.SetKnobSprite(center);
}
