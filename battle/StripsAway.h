#pragma once
// The fight screen's way out when the fight stops for the results or the
// revive window (the director's GameUI), and back in when it resumes: the
// HUD's top strip slides up off the screen and its bottom strip down, so
// neither crosses the fight or the panel that comes up over it.
//
// Each child of the object moves by where it is anchored: to the top half of
// the parent up, to the bottom half down; a child stretched over the whole
// parent (a group) passes the rule on to its own children. The motion is
// added to where each element stands, so a layout that moved meanwhile (a
// resized window) is kept.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/TweenComponents.h"

class StripsAway : public engine::tween::TweenBehaviour<StripsAway> {
 public:
  /// How far each strip travels at the end, in the parent's units (design pixels).
  float distance = 120;
  /// Elements outside this object that leave with the strips (the boss bar).
  std::vector<engine::Ref<engine::GameObject>> others;

  void DumpFields(engine::FieldWriter& f) const override;

 protected:
  void Apply(float e) override;

 private:
  void Move(engine::Transform& t, float dy, int depth);
  float applied_ = 0;
};
