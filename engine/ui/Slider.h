#pragma once
// A bar showing a value between minValue and maxValue: the fill rectangle
// spans from the start to the value, the handle sits at the value. Health and
// boss bars set the value directly; with `interactable` the pointer sets it,
// and keyboard focus on it steps it along its direction (left and right for
// a horizontal bar).
#include "engine/ui/Focusable.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Behaviour<Slider>, public IPointerDownHandler, public IDragHandler, public IMoveHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;
  float minValue = 0, maxValue = 1;
  /// Child whose anchors are set to cover start..value (null: none).
  Ref<RectTransform> fillRect;
  /// Child whose anchors are set to sit at the value (null: none).
  Ref<RectTransform> handleRect;
  /// The pointer drags the value and focus steps it (off: a display bar).
  bool interactable = false;
  /// One step of a focused slider, as a share of the range.
  float keyStep = 0.1f;
  /// Raised when the value changes (not when set to what it was).
  EventList<float> onValueChanged;

  /// Starts at 1: bars start full.
  float value() const { return value_; }
  /// Held within minValue..maxValue; moves the fill and the handle.
  void SetValue(float v);
  /// 0..1 across the range.
  float normalizedValue() const;

  void Awake() override { UpdateVisuals(); }
  void Start() override { UpdateVisuals(); }  // the fill and handle may be set after Awake
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  /// Along its direction: one keyStep (true); across it: false, the focus moves on.
  bool OnMove(MoveDirection d) override;
  void DumpFields(FieldWriter& f) const override;

 private:
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);
  float value_ = 1;
};

}  // namespace engine
