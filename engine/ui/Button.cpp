/*
 * Turns pointer events into a tint and a click. The press, release, enter and exit handlers set
 * two flags and reapply the tint, while a click goes straight to onClick if the button is
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::ApplyTint() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();  // the image may come after the button
  Graphic* g = targetGraphic.get();
  if (!g) return;
  g->tint = !interactable ? disabledColor : pressed() ? pressedColor : normalColor;
}

void Button::OnDisable() {
  // Otherwise a button disabled in mid-press would still count as pressed when enabled again.
  down_ = inside_ = false;
  ApplyTint();
}

void Button::OnPointerDown(PointerEventData&) {
  down_ = interactable;
  inside_ = true;
  ApplyTint();
}
void Button::OnPointerUp(PointerEventData&) {
  down_ = false;
  ApplyTint();
}
void Button::OnPointerEnter(PointerEventData&) {
  inside_ = true;
  ApplyTint();
}
void Button::OnPointerExit(PointerEventData&) {
  // down_ stays set, so coming back while still held shows the pressed colour again.
  inside_ = false;
  ApplyTint();
}
void Button::OnPointerClick(PointerEventData&) {
  if (interactable) onClick.Invoke();
}

void Button::DumpFields(FieldWriter& f) const {
  f("interactable", interactable);
  f("pressed", pressed());
}

}  // namespace engine
