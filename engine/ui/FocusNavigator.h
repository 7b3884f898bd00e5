#pragma once
// Drives a screen by keyboard and pad: one element at a time has the focus
// (Focusable.h), drawn with a ring; the arrow keys (and W A S D), the d-pad
// and the left stick move it to the nearest focusable in that direction,
// Submit (Return, Space, the pad's South) presses it as a finger on its
// middle would, for as long as the key is held, and Cancel (Escape, the
// pad's East) presses the shown scope's cancel element. A scene opts in by
// putting one navigator on an object and Focusables on its elements.
//
// Phase 3, after the pointer events, each frame:
//  1. A pointer or finger press hides the ring (touch and mouse need none).
//  2. The topmost scope shown is found (FocusScope); when it changes the
//     focus goes where it last was in that scope, else to the scope's
//     firstFocus, else to the first focusable in reading order, and the ring
//     shows unless a pointer was the last thing used. A focused element that
//     can no longer take the focus hands it to the nearest one.
//  3. Unless `suspended`: moves, Submit and Cancel. A move while the ring is
//     hidden only shows it. What the navigator acts on it takes (the key's
//     press is consumed: Input::Consume), so later readers in the frame do
//     not act on it too; with nothing to focus and no cancel to press it
//     takes nothing, so a screen without focusables (a fight running) keeps
//     every key for itself.
// Held directions repeat after repeatDelay, every repeatInterval (real time).
//
// Moving: among the focusables whose middle lies past the focused one's edge
// in that direction, the nearest wins by 13 x gap^2 + offset^2 (the gap
// between the facing edges, the offset of the middles across the way); one
// straight ahead (overlapping across the way) beats one aside unless the one
// aside ends before the straight one begins.
//
// Drawn (phase 7) on top of every canvas: a ring around the focused element.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Focusable.h"

namespace engine {

class FocusNavigator : public Behaviour<FocusNavigator>, public ScreenLayer {
 public:
  std::vector<Key> upKeys{Key::Up, Key::W};
  std::vector<Key> downKeys{Key::Down, Key::S};
  std::vector<Key> leftKeys{Key::Left, Key::A};
  std::vector<Key> rightKeys{Key::Right, Key::D};
  std::vector<Key> submitKeys{Key::Return, Key::Space};
  std::vector<Key> cancelKeys{Key::Escape};
  /// The d-pad and the left stick move; these press.
  std::vector<PadButton> submitButtons{PadButton::South};
  std::vector<PadButton> cancelButtons{PadButton::East};
  /// The stick tilt that counts as a push.
  float stickThreshold = 0.5f;
  /// Seconds a direction is held before it repeats, and between repeats.
  float repeatDelay = 0.4f;
  float repeatInterval = 0.12f;
  /// Where the focus starts on the screen outside any scope (null: the
  /// first focusable in reading order).
  Ref<GameObject> firstFocus;
  /// Reads no keys while set (a screen waiting for a key to bind); the ring stays.
  bool suspended = false;
  /// The ring, in design pixels (scaled with the screen's height).
  Color ringColor{1.0f, 0.9f, 0.3f, 1};
  float ringWidth = 4;
  float ringGap = 3;

  /// The focused element, or null.
  GameObject* current() const { return current_.get(); }
  /// The topmost scope shown, or null for the screen itself.
  FocusScope* scope() const { return scope_.get(); }
  /// The ring is up: the keyboard or the pad was used since the last pointer press.
  bool ringShown() const { return shown_ && current_; }
  /// Moves the focus to `o` when it can take it in the scope shown.
  void Focus(GameObject* o);
  /// Shows or hides the ring (a screen that wants it from the start).
  void ShowRing(bool on) { shown_ = on; }

  /** Phase 3 (FocusRegistry), the steps above. */
  void Step();

  int sortOrder() const override { return 1 << 20; }
  /** Phase 7: the ring. */
  void DrawScreen(Painter& painter) override;

  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(FieldWriter& f) const override;

 private:
  struct Remembered {
    Ref<FocusScope> scope;
    Ref<GameObject> focus;
  };
  FocusScope* TopScope() const;
  void EnterScope(FocusScope* top);
  /// Keeps a focus that can still take it, else finds one.
  void KeepFocus(FocusScope* top);
  /// This frame's move (0 up, 1 down, 2 left, 3 right, -1 none); the keys pressed for it.
  int ReadDirection(std::vector<Key>& pressedKeys);
  int StickDirection() const;
  std::vector<GameObject*> Candidates(const FocusScope* scope) const;
  GameObject* Recall(const FocusScope* scope, const std::vector<GameObject*>& list) const;
  void Remember();
  bool Move(MoveDirection d, const std::vector<GameObject*>& list);
  void BeginPress();
  void EndPress(bool click = false);
  void Tap(GameObject* target);
  bool Settled() const;

  Ref<GameObject> current_;
  Ref<FocusScope> scope_;
  bool scopeKnown_ = false;
  std::vector<Remembered> remembered_;
  Ref<GameObject> rootFocus_;
  Vector2 lastMiddle_;
  bool shown_ = false;
  double since_ = 0;  // real time the scope was shown
  // Held direction for the repeat, the pad's direction last frame.
  int holdDir_ = -1;
  double nextRepeat_ = 0;
  int padDir_ = -1;
  // The press of Submit under way.
  bool pressing_ = false;
  Ref<GameObject> pressFocus_, pressHit_;
  Vector2 pressAt_;
  // With nothing to focus, the search waits for a change of the interface
  // (its layouts, its focusables) or some frames: a fight runs without one.
  uint64_t searchedAt_ = 0;
  long searchedFrame_ = -1000;
};

/// The scene's focusables, scopes and navigators (made on first use); runs
/// the navigators in phase 3.
class FocusRegistry : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  void Add(Focusable* f) { Put(focusables_, f); }
  void Remove(Focusable* f) { Drop(focusables_, f); }
  void Add(FocusScope* s) { Put(scopes_, s); }
  void Remove(FocusScope* s) { Drop(scopes_, s); }
  void Add(FocusNavigator* n) { Put(navigators_, n); }
  void Remove(FocusNavigator* n) { std::erase(navigators_, n); }
  /// Enabled ones on active objects, in the order they were enabled.
  const std::vector<Focusable*>& focusables() const { return focusables_; }
  const std::vector<FocusScope*>& scopes() const { return scopes_; }
  /// Changes whenever a focusable or a scope comes or goes.
  uint64_t version() const { return version_; }

  void UIInput() override;

 private:
  template <class T>
  void Put(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
    ++version_;
  }
  template <class T>
  void Drop(std::vector<T*>& v, T* x) {
    std::erase(v, x);
    ++version_;
  }
  uint64_t version_ = 0;
  std::vector<Focusable*> focusables_;
  std::vector<FocusScope*> scopes_;
  std::vector<FocusNavigator*> navigators_;
};

}  // namespace engine
