#pragma once
// Tween components: a from/to motion placed on an object by the scene builder
// and played by code (panels popping up, banners, buttons). They step in
// phase 5 with the scene's TweenManager, by real time when ignoreTimeScale.
//
// Rules. `factor` runs 0..1 (0 shows `from`, 1 shows `to`):
//  - The component plays while it is enabled on an active object; it is
//    enabled when added, so a builder that wants it idle disables it.
//  - The delay counts once after creation or ResetToBeginning, then the factor
//    moves toward 1 (forward) or 0 (reverse) by dt / duration.
//  - Once: reaching the end it shows the end value, disables itself and calls
//    every onFinished once. Loop wraps around; PingPong turns back; neither
//    finishes.
//  - PlayForward / PlayReverse set the direction and enable it; on a Once tween
//    already at that end they leave it there, stopped, with no onFinished (so
//    PlayReverse then PlayForward in one frame at the end changes nothing).
//  - ResetToBeginning puts the factor at the start of the current direction
//    and shows it; Restart = ResetToBeginning + PlayForward.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/core/MethodTable.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

enum class TweenStyle { Once, Loop, PingPong };

class TweenComponent : public Component {
 public:
  /// Seconds from one end to the other.
  float duration = 1;
  /// Seconds before the first run (after creation or a reset).
  float delay = 0;
  Ease ease = Ease::Linear;
  TweenStyle style = TweenStyle::Once;
  /// Real time (plays at time scale 0): the default, these are mostly UI.
  bool ignoreTimeScale = true;
  /// Called, in order, each time a Once run ends.
  std::vector<std::function<void()>> onFinished;

  float factor() const { return factor_; }
  /// The direction it plays in (true: toward `to`).
  bool forward() const { return direction_ > 0; }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  void ResetToBeginning();
  void Restart();
  /// Turns the direction around and plays.
  void Toggle() { Play(!forward()); }
  /// Shows `factor` now (eased), without moving the playhead's direction.
  void Sample(float factor);

  void Awake() override;
  void DumpFields(FieldWriter& f) const override;

  /// The manager's step (phase 5).
  void Step(float dt);

 protected:
  /// Shows eased progress `e` (may overshoot for Back and Elastic).
  virtual void Apply(float e) = 0;

 private:
  float factor_ = 0;
  float direction_ = 1;
  float delayLeft_ = -1;  // < 0: not counted yet since the last reset
  bool delayDone_ = false;
};

/// A tween component's class name and its calls by name.
template <class Derived>
class TweenBehaviour : public Behaviour<Derived, TweenComponent> {
 public:
  static void BindMethods(MethodTable<Derived>& m) {
    m.Add("PlayForward", &Derived::PlayForward);
    m.Add("PlayReverse", &Derived::PlayReverse);
    m.Add("ResetToBeginning", &Derived::ResetToBeginning);
    m.Add("Restart", &Derived::Restart);
  }
};

class TweenScale : public TweenBehaviour<TweenScale> {
 public:
  Vector3 from{1, 1, 1}, to{1, 1, 1};

 protected:
  void Apply(float e) override;
};

/// Local position.
class TweenPosition : public TweenBehaviour<TweenPosition> {
 public:
  Vector3 from, to;

 protected:
  void Apply(float e) override;
};

/// The colour of the object's T (any component with a public `Color color`).
template <class T>
class TweenColor : public TweenBehaviour<TweenColor<T>> {
 public:
  Color from = Color::white(), to = Color::white();

 protected:
  void Apply(float e) override {
    if (T* t = this->template GetComponent<T>()) t->color = math::Lerp(from, to, e);
  }
};

/// The alpha of the object's T; the other channels are left alone.
template <class T>
class TweenAlpha : public TweenBehaviour<TweenAlpha<T>> {
 public:
  float from = 1, to = 1;

 protected:
  void Apply(float e) override {
    if (T* t = this->template GetComponent<T>()) t->color.a = math::Lerp(from, to, e);
  }
};

}  // namespace engine::tween
