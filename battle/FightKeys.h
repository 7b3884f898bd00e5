#pragma once
// The fight's own menu keys: the pause keys (Escape, and P and the pad's
// Start unless the player bound others) open the pause panel, as its button
// does, and close it again; the knapsack keys (K, the pad's Back) open the
// knapsack and close it. Each acts only while the fight screen itself has
// the keyboard (no panel of the focus navigator shown) or its own panel is
// the one shown, and only through a button that is on screen and takes
// presses, so the keys do what a tap could do then and nothing more.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"

class FightKeys : public engine::Behaviour<FightKeys> {
 public:
  static void Requires(engine::Requirements& r) {
    r("navigator", &FightKeys::navigator)("pauseButton", &FightKeys::pauseButton)
        ("pausePanel", &FightKeys::pausePanel)("resumeButton", &FightKeys::resumeButton);
  }

  engine::Ref<engine::FocusNavigator> navigator;
  engine::Ref<engine::Button> pauseButton;
  /// The pause panel's scope and the button that closes it.
  engine::Ref<engine::FocusScope> pausePanel;
  engine::Ref<engine::Button> resumeButton;
  engine::Ref<engine::Button> knapsackButton;
  /// The knapsack window's scope and its close button.
  engine::Ref<engine::FocusScope> knapsack;
  engine::Ref<engine::Button> closeButton;

  /** Phase 4: after the navigator (phase 3) took what its panels use. */
  void Update() override;
};
