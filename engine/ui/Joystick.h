#pragma once
// The on-screen joystick: a round zone (the base picture) with a knob that
// follows a pointer pressed on the zone, within the zone radius. The value is
// the knob's offset over the radius, each axis -1..1 (axes inside the dead
// zone read 0). Release, SetEnable(false) or disabling the component puts the
// knob back and the value to 0.
//
// Events (phase 3, also at time scale 0): onMoveStart when the value first
// leaves 0 during a press, onMoveEnd when that press ends. A press that
// never moves the knob raises neither.
//
// Keys are not read here: the hero samples the joystick and the keyboard.
// Build one with CreateJoystick; the hit area is the zone circle.
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Joystick : public Behaviour<Joystick>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler,
                 public IRaycastFilter {
 public:
  /// Knob radius, canvas pixels (the knob picture is drawn 2× this wide).
  float touchSize = 30;
  /// Base radius: how far the knob travels, and the round hit area.
  float zoneRadius = 80;
  /// Each axis below this magnitude reads 0.
  float deadZone = 0.1f;
  /// The knob's picture (a child Image) and the base's (this object's Image).
  Ref<Image> knob;
  Ref<Image> base;

  EventList<Joystick&> onMoveStart;
  EventList<Joystick&> onMoveEnd;

  /// The two-axis value, each -1..1, y up.
  Vector2 axis() const { return axis_; }
  float axisX() const { return axis_.x; }
  float axisY() const { return axis_.y; }
  /// The enable flag: while false presses are ignored (a held knob is released).
  bool enable() const { return enable_; }
  void SetEnable(bool on);
  /// Shows a knob picture (the held and the idle look swap it).
  void SetKnobSprite(const Sprite* s);
  /// The pointer holding the knob, or -2 for none.
  long pointerId() const { return pointerId_; }
  /// A pointer holds the knob.
  bool held() const { return pointerId_ != kNone; }
  bool moving() const { return moving_; }

  void Update() override { ApplySizes(); }
  void OnDisable() override { Release(); }
  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  bool IsRaycastLocationValid(Vector2 screenPoint) const override;
  void DumpFields(FieldWriter& f) const override;

 private:
  static constexpr long kNone = -2;
  void Follow(Vector2 screen);
  void Release();
  void ApplySizes();
  Vector2 axis_;
  long pointerId_ = kNone;
  bool enable_ = true;
  bool moving_ = false;
};

/// A joystick object under `parent` (a canvas) with its base Image on the
/// object and a child "knob" Image; anchored at `anchor` of the parent,
/// offset by `position`.
Joystick* CreateJoystick(Scene& scene, std::string name, Transform* parent, Vector2 anchor, Vector2 position,
                         const Sprite* baseSprite, const Sprite* knobSprite);

}  // namespace engine
