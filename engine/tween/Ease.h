#pragma once
// Easing curves: the standard formulas, mapping elapsed fraction t in [0, 1]
// to progress. Every curve gives 0 at t = 0 and 1 at t = 1; Back and Elastic
// overshoot in between, so tweens lerp without clamping.
namespace engine::tween {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// A tween's ease when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress at fraction `t` (clamped to [0, 1]). Pure, a few flops.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
