#pragma once
// Keyboard and pad focus, the parts a screen puts on its elements; the
// FocusNavigator (FocusNavigator.h) moves the focus among them.
//
//  - Focusable: an element the focus can land on (a button, a slot, a
//    slider). It takes part while it is enabled, on an active object, shown
//    (its rectangle on screen is not squashed to nothing by a scale of 0)
//    and, when the object has a Button, while that button is interactable.
//  - FocusScope: a panel that holds the focus while it is shown (the pause
//    panel, a window, a notice). The focus stays among the focusables whose
//    nearest scope above them is the topmost scope shown; with no scope shown
//    it stays among those under no scope at all (the screen itself). A
//    scope marked overScopesOnly counts only while another one is shown.
//  - IMoveHandler: a focused element that uses a direction itself (a slider
//    takes left and right) before the focus moves on.
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button;

enum class MoveDirection { Up, Down, Left, Right };

struct IMoveHandler {
  virtual ~IMoveHandler() = default;
  /// Phase 3, on the focused element; true when it used the move (the focus stays).
  virtual bool OnMove(MoveDirection d) = 0;
};

class Focusable : public Behaviour<Focusable> {
 public:
  /// Submit presses the element as a finger on its middle would (held as
  /// long as the key); off for elements that Submit must leave alone.
  bool pressOnSubmit = true;

  /// Enabled, active, shown and (with a Button) interactable. Cheap while
  /// the object is inactive; a few multiplies for its rectangle otherwise.
  bool CanTakeFocus() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  const Button* ButtonHere() const;
  mutable const Button* button_ = nullptr;
  mutable uint32_t buttonOf_ = ~0u;  // componentsVersion when button_ was looked up
};

class FocusScope : public Behaviour<FocusScope> {
 public:
  /// Where the focus starts the first time the scope is shown (null: the
  /// first focusable in reading order). Later it comes back where it was.
  Ref<GameObject> firstFocus;
  /// Cancel (Escape, the pad's East) presses this element, as a tap.
  Ref<GameObject> cancelTarget;
  /// Raised on Cancel too, after the press (phase 3).
  EventList<> onCancel;
  /// Seconds of real time after the scope is shown during which Submit and
  /// Cancel are ignored: for panels that come up by themselves (the end of a
  /// fight), so a press meant for the fight does not land on them.
  float settleSeconds = 0;
  /// A passing message (a notice): it takes the focus only over another
  /// scope shown (a notice over a window), never over the bare screen, whose
  /// keys stay the screen's own (a fight going on).
  bool overScopesOnly = false;

  /// Shown: enabled, active, its rectangle not squashed to nothing.
  bool Shown() const;
  bool HandlesCancel() const { return cancelTarget || onCancel.size() > 0; }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
