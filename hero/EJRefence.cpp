/*
 * Finds the joystick by object name and switches it with the button's press and release.
 */
#include "hero/EJRefence.h"

#include "engine/scene/Scene.h"

engine::Joystick* FindMyJoystick(const engine::Scene& scene) {
  // A matching object without a Joystick component does not end the search.
  for (engine::GameObject* o : scene.objects())
    if (o->name == "myJoystick")
      if (auto* j = o->GetComponent<engine::Joystick>()) return j;
  return nullptr;
}

void EJRefence::Start() { myJoystick = FindMyJoystick(scene()); }

void EJRefence::OnPointerDown(engine::PointerEventData&) {
  if (myJoystick && !myJoystick->held()) myJoystick->SetEnable(false);
}

void EJRefence::OnPointerUp(engine::PointerEventData&) {
  if (myJoystick) myJoystick->SetEnable(true);
}
