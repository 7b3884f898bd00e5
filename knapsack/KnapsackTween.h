#pragma once
// The knapsack's opening and closing motion: the window pops up from nothing
// while the fight behind it fades to dim; on closing the window goes at once
// and the dim fades out, taking no presses. Runs on real time (the fight
// stands at time scale 0).
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Image.h"

class KnapsackTween : public engine::tween::TweenBehaviour<KnapsackTween> {
 public:
  static void Requires(engine::Requirements& r) {
    r("window", &KnapsackTween::window)("dim", &KnapsackTween::dim);
  }
  /// Scaled from 0 (closed) to 1 (open).
  engine::Transform* window = nullptr;
  /// Full-screen layer behind the window, faded to dimAlpha.
  engine::Image* dim = nullptr;
  float dimAlpha = 0.6f;

 protected:
  void Apply(float e) override;
};
