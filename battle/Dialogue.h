#pragma once
// The one-line notice of the battle: a small box that grows to show a short
// text (refusals and confirmations of the knapsack) and shrinks when closed.
// Its tween runs on real time, so it works while the fight is paused. A
// notice left up closes itself after a few seconds of real time, and the
// knapsack closes it when another tab is chosen: it was about what the
// player just did, and a box left over the next tab hid what it shows.
#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Text.h"

class Dialogue : public engine::Behaviour<Dialogue> {
 public:
  static inline Dialogue* share = nullptr;
  static void BindMethods(engine::MethodTable<Dialogue>& m);

  /// The text of the child object named "tips".
  engine::Text* tips = nullptr;
  /// Grows the box from its scene scale to full size; replayed, never rebuilt.
  engine::tween::TweenScale* tweener = nullptr;
  /// Seconds to grow or shrink.
  float duration = 0.2f;
  /// Real seconds a notice stays up before it closes itself.
  float showSeconds = 3.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// White text.
  void Show(const std::string& t);
  void Show(engine::Color color, const std::string& t);
  /// Bound to the notice's close control.
  void Hide();
  /// Showing, or growing to show.
  bool isOpen() const;
  /// Closes the notice if it is up (a tab change); a closed one stays as it is.
  void HideIfOpen();

 private:
  void FindTips();
  float shownFor_ = 0;  // real seconds since the last Show
};
