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

Color Graphic::drawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

bool Graphic::Raycast(Vector2 p) const {
  bool asked = false;
  return Raycast(p, asked);
}

bool Graphic::Raycast(Vector2 p, bool& askedCode) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  if (!RectTransform::RectangleContainsScreenPoint(rectTransform(), p)) return false;
  if (hitTest) {
    askedCode = true;
    if (!hitTest(p)) return false;
  }
  for (auto& c : gameObject().components())
    if (auto* f = CachedCast<IRaycastFilter>(c.get()); f && c->alive() && c->enabled()) {
      askedCode = true;
      if (!f->IsRaycastLocationValid(p)) return false;
    }
  return true;
}

}  // namespace engine
