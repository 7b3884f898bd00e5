/*
 * Decides whether a screen point hits a UI element and blends its two colours for drawing. The hit
 * test runs flags, rectangle, hitTest_, then the IRaycastFilter components on the same object, and
 * the first refusal ends it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/TypeCast.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
  if (RectTransform* rt = FirstRect(gameObject())) return *rt;
  return *gameObject().AddComponent<RectTransform>();
}

// Both decide hits: the canvas counts them as a change of its layout.
void Graphic::SetRaycastTarget(bool on) {
  if (on == raycastTarget_) return;
  raycastTarget_ = on;
  transform().MarkChanged(Transform::kStructure);
}

void Graphic::SetHitTest(std::function<bool(Vector2 screenPoint)> test) {
  hitTest_ = std::move(test);
  // Two std::function values can't be compared, so setting the same test again still counts as a
  // change.
  transform().MarkChanged(Transform::kStructure);
}

Color Graphic::drawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

bool Graphic::Raycast(Vector2 p) const {
  bool asked = false;
  return Raycast(p, asked);
}

// askedCode is only raised here, not cleared, so the caller must start it at false and may share
// it across several graphics.
bool Graphic::Raycast(Vector2 p, bool& askedCode) const {
  if (!raycastTarget_ || !isActiveAndEnabled()) return false;
  if (!RectTransform::RectangleContainsScreenPoint(rectTransform(), p)) return false;
  if (hitTest_) {
    askedCode = true;
    if (!hitTest_(p)) return false;
  }
  for (auto& c : gameObject().components())
    if (auto* f = CachedCast<IRaycastFilter>(c.get()); f && c->alive() && c->enabled()) {
      askedCode = true;
      if (!f->IsRaycastLocationValid(p)) return false;
    }
  return true;
}

}  // namespace engine
