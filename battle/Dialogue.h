#pragma once
// The one-line notice of the battle: a small box that grows to show a short
// text (refusals and confirmations of the knapsack) and shrinks when closed.
// Its tween runs on real time, so it works while the fight is paused.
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

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// White text.
  void Show(const std::string& t);
  void Show(engine::Color color, const std::string& t);
  /// Bound to the notice's close control.
  void Hide();

 private:
  void FindTips();
};
