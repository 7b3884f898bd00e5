#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
  if (RectTransform* rt = GetComponent<RectTransform>()) return *rt;
  return *gameObject().AddComponent<RectTransform>();
}

Color Graphic::drawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

bool Graphic::Raycast(Vector2 p) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  if (!RectTransform::RectangleContainsScreenPoint(rectTransform(), p)) return false;
  if (hitTest && !hitTest(p)) return false;
  for (auto& c : gameObject().components())
    if (auto* f = dynamic_cast<const IRaycastFilter*>(c.get()); f && c->alive() && c->enabled())
      if (!f->IsRaycastLocationValid(p)) return false;
  return true;
}

}  // namespace engine
