#pragma once
// Builders: each makes a tween on its target's scene, linked to the target (so
// it dies with it), playing at once with the default ease, and returns the
// handle for fluent settings:
//   engine::tween::DOScale(transform(), {1, 1, 1}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.2f);
// Start values are read when the tween first runs (after its delay). Call from
// any loop of the main thread; a builder costs one small allocation.
#include <concepts>
#include <functional>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

Tween DOScale(Transform& target, Vector3 to, float duration);
Tween DOScale(Transform& target, float to, float duration);
Tween DOLocalMove(Transform& target, Vector3 to, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform& target, float to, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform& target, float to, float duration, bool snapping = false);
/// Moves the local position to `to` in `numJumps` hops, each rising
/// `jumpPower` above the straight line between the ends.
Tween DOLocalJump(Transform& target, Vector3 to, float jumpPower, int numJumps, float duration,
                  bool snapping = false);
/// Shakes the local position about where it stands: `vibrato` moves a second,
/// each up to `strength` away, turning by up to `randomness` degrees from the
/// opposite direction, fading out, ending where it began. The directions come
/// from the engine's seeded random source. Linear by default.
Tween DOShakePosition(Transform& target, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);

/// A float or a Vector3 through a getter and a setter; linked to nothing, so
/// link it (SetLink) to whatever the lambdas touch.
Tween To(Scene& scene, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween To(Scene& scene, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
         float duration);

Sequence NewSequence(Scene& scene);
/// Kills the tweens linked to the transform's object; returns how many.
int DOKill(Transform& target, bool complete = false);

/// Anything drawn with a tint: a component with a public `Color color`
/// (sprite renderers, UI images and texts).
template <class T>
concept Tintable = std::derived_from<T, Component> && requires(T t) {
  { t.color } -> std::convertible_to<Color>;
  t.color = Color{};
};

namespace detail {
Tween Make(Scene& scene, const Object* link, float duration, std::function<void()> startup,
           std::function<void(float)> apply);
}

template <Tintable T>
Tween DOColor(T& target, Color to, float duration) {
  auto from = std::make_shared<Color>();
  T* p = &target;
  return detail::Make(
      target.scene(), &target, duration, [p, from] { *from = p->color; },
      [p, from, to](float e) { p->color = math::Lerp(*from, to, e); });
}

/// Alpha only; the other channels stay as they are.
template <Tintable T>
Tween DOFade(T& target, float alpha, float duration) {
  auto from = std::make_shared<float>();
  T* p = &target;
  return detail::Make(
      target.scene(), &target, duration, [p, from] { *from = p->color.a; },
      [p, from, alpha](float e) { p->color.a = math::Lerp(*from, alpha, e); });
}

}  // namespace engine::tween
