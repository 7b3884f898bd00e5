#include "engine/ui/Focusable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A scale of 0 anywhere above hides an element without deactivating it (the
// knapsack's tabs, a notice at rest): its rectangle then has no area.
bool OnScreen(const GameObject& o) {
  const RectTransform* rt = FirstRect(o);
  if (!rt) return false;
  const Rect r = rt->worldRect();
  return r.width >= 1 && r.height >= 1;
}

}  // namespace

const Button* Focusable::ButtonHere() const {
  if (buttonOf_ != gameObject().componentsVersion()) {
    button_ = GetComponent<Button>();
    buttonOf_ = gameObject().componentsVersion();
  }
  return button_;
}

bool Focusable::CanTakeFocus() const {
  if (!alive() || !isActiveAndEnabled() || !OnScreen(gameObject())) return false;
  const Button* b = ButtonHere();
  return !b || b->interactable;
}

void Focusable::OnEnable() { scene().system<FocusRegistry>().Add(this); }
void Focusable::OnDisable() {
  if (auto* r = scene().findSystem<FocusRegistry>()) r->Remove(this);
}

bool FocusScope::Shown() const { return alive() && isActiveAndEnabled() && OnScreen(gameObject()); }

void FocusScope::OnEnable() { scene().system<FocusRegistry>().Add(this); }
void FocusScope::OnDisable() {
  if (auto* r = scene().findSystem<FocusRegistry>()) r->Remove(this);
}

}  // namespace engine
