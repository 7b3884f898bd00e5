/*
 * Turns one pointer's press and drags into a two-axis value and a knob position. OnPointerDown
 * claims the pointer, Follow updates the knob and value while that id drags, and Release resets
 * both on pointer up, SetEnable(false) or disabling. pointerId_ shuts out other fingers, and
 * moving_ pairs each onMoveStart with one onMoveEnd.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

void Joystick::SetEnable(bool on) {
  enable_ = on;
  if (!on) Release();
}

void Joystick::SetKnobSprite(const Sprite* s) {
  if (Image* k = knob.get()) k->sprite = s;
}

void Joystick::ApplySizes() {
  // Runs on each Update, so edits to touchSize or zoneRadius show up there and sizes set elsewhere
  // are overwritten.
  if (Image* k = knob.get()) k->rectTransform().SetSize({2 * touchSize, 2 * touchSize});
  if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetSize({2 * zoneRadius, 2 * zoneRadius});
}

bool Joystick::IsRaycastLocationValid(Vector2 screenPoint) const {
  const RectTransform* rt = GetComponent<RectTransform>();
  Vector2 local;
  if (!rt || !RectTransform::ScreenPointToLocalPointInRectangle(*rt, screenPoint, local)) return false;
  // Cuts the corners off the square zone: with radius 80, (70, 70) passes the rectangle test but
  // 9800 > 6400 refuses it. The circle is centred on the pivot.
  return local.sqrMagnitude() <= zoneRadius * zoneRadius;
}

void Joystick::OnPointerDown(PointerEventData& e) {
  if (!enable_ || pointerId_ != kNone) return;
  pointerId_ = e.pointerId;
  Follow(e.position);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.pointerId == pointerId_) e.useDragThreshold = false;  // the knob follows from the first pixel
}

void Joystick::OnDrag(PointerEventData& e) {
  if (e.pointerId == pointerId_) Follow(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == pointerId_) Release();
}

void Joystick::Follow(Vector2 screen) {
  RectTransform* rt = GetComponent<RectTransform>();
  Vector2 local;
  if (!rt || !RectTransform::ScreenPointToLocalPointInRectangle(*rt, screen, local) || zoneRadius <= 0) return;
  const float len = local.magnitude();
  // Pulls the point back to the rim, keeping its direction: with radius 80, (96, 72) has length
  // 120 and becomes (64, 48), an axis of (0.8, 0.6).
  if (len > zoneRadius) local = local * (zoneRadius / len);
  if (Image* k = knob.get()) {
    const Vector3 p = k->transform().localPosition();
    k->transform().SetLocalPosition({local.x, local.y, p.z});
  }
  Vector2 v = local / zoneRadius;
  // The dead zone trims only the value; the knob has already been placed at the true offset.
  if (std::fabs(v.x) < deadZone) v.x = 0;
  if (std::fabs(v.y) < deadZone) v.y = 0;
  axis_ = v;
  if (!moving_ && (v.x != 0 || v.y != 0)) {
    // Set before the event, so a listener that disables the joystick gets its onMoveEnd from
    // Release.
    moving_ = true;
    onMoveStart.Invoke(*this);
  }
}

void Joystick::Release() {
  pointerId_ = kNone;
  axis_ = {};
  if (Image* k = knob.get()) {
    k->transform().SetLocalPosition({0, 0, k->transform().localPosition().z});
  }
  // State is already reset when listeners run, and a second Release raises nothing.
  if (moving_) {
    moving_ = false;
    onMoveEnd.Invoke(*this);
  }
}

void Joystick::DumpFields(FieldWriter& f) const {
  f("axis", axis_);
  f("enable", enable_);
  f("touchSize", touchSize);
  f("zoneRadius", zoneRadius);
}

Joystick* CreateJoystick(Scene& scene, std::string name, Transform* parent, Vector2 anchor, Vector2 position,
                         const Sprite* baseSprite, const Sprite* knobSprite) {
  RectTransform* rt = CreateUIObject(scene, std::move(name), parent);
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  GameObject& o = rt->gameObject();
  Image* base = o.AddComponent<Image>();
  base->sprite = baseSprite;
  RectTransform* knobRt = CreateUIObject(scene, "knob", &o.transform());
  Image* knob = knobRt->gameObject().AddComponent<Image>();
  knob->sprite = knobSprite;
  // The circle test covers only graphics on the joystick's own object; a knob that took hits could
  // accept presses outside the zone.
  knob->SetRaycastTarget(false);
  Joystick* j = o.AddComponent<Joystick>();
  j->base = base;
  j->knob = knob;
  j->Update();  // sizes now, so the first frame's hits see the zone
  rt->SetAnchoredPosition(position);
  return j;
}

}  // namespace engine
