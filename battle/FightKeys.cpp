/*
 * Turns the pause and knapsack keys into button clicks, choosing the opening button when no panel
 * is shown and the closing one when the key's own panel is.
 */
#include "battle/FightKeys.h"

#include "core/Controls.h"
#include "engine/input/Input.h"

namespace {

void Click(engine::Button* b) {
  if (b && b->isActiveAndEnabled() && b->interactable) b->onClick.Invoke();
}

}  // namespace

void FightKeys::Update() {
  const engine::Input& in = input();
  const engine::FocusScope* shown = navigator ? navigator->scope() : nullptr;
  // Escape pauses whatever the bindings; in a panel it is the navigator's Cancel.
  if (in.GetKeyDown(engine::Key::Escape) || Controls::Pressed(in, ControlAction::Pause) ||
      Controls::PadPressed(in, ControlAction::Pause)) {
    if (!shown)
      Click(pauseButton.get());
    else if (shown == pausePanel.get())
      Click(resumeButton.get());
  }
  // shown is not null by the second test, so an unset knapsack scope never matches.
  if (Controls::Pressed(in, ControlAction::Knapsack) || Controls::PadPressed(in, ControlAction::Knapsack)) {
    if (!shown)
      Click(knapsackButton.get());
    else if (shown == knapsack.get())
      Click(closeButton.get());
  }
}
