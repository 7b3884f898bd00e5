/*
 * Turns presses, drags and focus steps into a value, and the value into anchors on the fill and
 * handle rectangles. Input ends in SetValue, which clamps, moves the children, then raises
 * onValueChanged. Because anchors are set rather than sizes, the bar keeps its proportions when
 * its rectangle is resized.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Slider::SetValue(float v) {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  // The visuals are refreshed even so, because direction, range and child references are plain
  // fields that can change without a call here. Handlers stay quiet, so one that sets the same
  // value again does not recurse.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
  // An empty range reads 0 instead of dividing by zero. A range running downwards also works: min
  // 10, max 0, value 8 gives -2 / -10 = 0.2.
  return maxValue == minValue ? 0.0f : math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  auto axis = [&](Vector2& v) -> float& { return vertical ? v.y : v.x; };
  if (RectTransform* f = fillRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // A reversed bar fills from the far edge: n = 0.3 gives anchors 0.7..1 along the axis instead
    // of 0..0.3.
    if (reversed)
      axis(lo) = 1 - n;
    else
      axis(hi) = n;
    f->SetAnchorMin(lo);
    f->SetAnchorMax(hi);
  }
  if (RectTransform* h = handleRect.get()) {
    const float at = reversed ? 1 - n : n;
    Vector2 lo{0, 0}, hi{1, 1};
    axis(lo) = at;
    axis(hi) = at;
    h->SetAnchorMin(lo);
    h->SetAnchorMax(hi);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  RectTransform* rt = GetComponent<RectTransform>();
  Vector2 local;
  if (!rt || !RectTransform::ScreenPointToLocalPointInRectangle(*rt, screen, local)) return;
  const Rect r = rt->rect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // The rectangle is relative to the pivot, so its near edge is subtracted first: width 200 with a
  // centred pivot starts at -100, and local x 50 gives 150 / 200 = 0.75.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  t = math::Clamp01(t);
  if (reversed) t = 1 - t;
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (interactable) SetFromPointer(e.position);
}
void Slider::OnDrag(PointerEventData& e) {
  if (interactable) SetFromPointer(e.position);
}

bool Slider::OnMove(MoveDirection d) {
  if (!interactable || keyStep <= 0) return false;
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int step = 0;
  if (vertical && (d == MoveDirection::Up || d == MoveDirection::Down)) step = d == MoveDirection::Up ? 1 : -1;
  if (!vertical && (d == MoveDirection::Left || d == MoveDirection::Right)) step = d == MoveDirection::Right ? 1 : -1;
  if (step == 0) return false;
  // Keeps the handle moving the way the key points: on a RightToLeft bar, Right lowers the value.
  if (reversed) step = -step;
  // On the grid of steps, so ten steps from 0 make exactly 1.
  const float n = std::round(normalizedValue() / keyStep + static_cast<float>(step)) * keyStep;
  SetValue(minValue + (maxValue - minValue) * math::Clamp01(n));
  // Also true at the end of the range, where the clamp leaves the value as it was, so the focus
  // stays here.
  return true;
}

void Slider::DumpFields(FieldWriter& f) const { f("value", value_); }

}  // namespace engine
