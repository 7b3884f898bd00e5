#pragma once
// A short effect that rises two units and fades over a second, then goes.
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

class DrugEffect : public engine::Behaviour<DrugEffect> {
 public:
  /// Stays empty: the two tweens run on their own.
  engine::tween::Sequence sq;

  void Start() override;
};
