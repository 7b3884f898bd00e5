/*
 * Builds each tween from two closures: a startup that records the start value and an apply that
 * writes the interpolated value for an eased progress. The two share that start value on the heap,
 * and detail::Make puts them in a Core that it hands to the scene's TweenManager. Core::Render
 * runs startup before the first apply, so apply finds the start recorded. The transform builders
 * capture a raw Transform pointer and rely on the link to its game object, which Render checks
 * before it runs either closure.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine::tween {

namespace detail {
Tween Make(Scene& scene, const Object* link, float duration, std::function<void()> startup,
           std::function<void(float)> apply) {
  auto core = std::make_shared<Core>();
  // A negative duration becomes 0, which Core::Render handles without dividing by it.
  core->loopDuration = std::max(0.0f, duration);
  core->startup = std::move(startup);
  core->apply = std::move(apply);
  // With no link, nothing here ties the tween to the lifetime of what its closures touch.
  if (link) core->links.push_back(link->life());
  return scene.system<TweenManager>().Add(std::move(core));
}
}  // namespace detail

namespace {

// Rounds the value being written, not the stored start, so rounding does not build up from step to
// step. Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vector3 Snap(Vector3 v, bool snapping) {
  return snapping ? Vector3{std::round(v.x), std::round(v.y), std::round(v.z)} : v;
}

// A tween of a transform's Vector3 value (its getter and setter) from its start value to `to`.
Tween FieldTween(Transform& t, const Vector3& (Transform::*get)() const, void (Transform::*set)(Vector3), Vector3 to,
                 float duration, bool snapping) {
  auto from = std::make_shared<Vector3>();
  Transform* p = &t;
  return detail::Make(
      t.gameObject().scene(), &t.gameObject(), duration, [p, from, get] { *from = (p->*get)(); },
      [p, from, set, to, snapping](float e) { (p->*set)(Snap(math::Lerp(*from, to, e), snapping)); });
}

// One axis of the local position; the other axes stay free for other tweens.
Tween AxisTween(Transform& t, float Vector3::*axis, float to, float duration, bool snapping) {
  auto from = std::make_shared<float>();
  Transform* p = &t;
  return detail::Make(
      t.gameObject().scene(), &t.gameObject(), duration, [p, from, axis] { *from = p->localPosition().*axis; },
      [p, from, axis, to, snapping](float e) {
        const float v = math::Lerp(*from, to, e);
        // Read the position afresh at each step: a copy kept from startup would overwrite what
        // other tweens do to the other two axes.
        Vector3 l = p->localPosition();
        l.*axis = snapping ? std::round(v) : v;
        p->SetLocalPosition(l);
      });
}

}  // namespace

Tween DOScale(Transform& target, Vector3 to, float duration) {
  return FieldTween(target, &Transform::localScale, &Transform::SetLocalScale, to, duration, false);
}
Tween DOScale(Transform& target, float to, float duration) {
  return DOScale(target, Vector3{to, to, to}, duration);
}
Tween DOLocalMove(Transform& target, Vector3 to, float duration, bool snapping) {
  return FieldTween(target, &Transform::localPosition, &Transform::SetLocalPosition, to, duration, snapping);
}
Tween DOLocalMoveX(Transform& target, float to, float duration, bool snapping) {
  return AxisTween(target, &Vector3::x, to, duration, snapping);
}
Tween DOLocalMoveY(Transform& target, float to, float duration, bool snapping) {
  return AxisTween(target, &Vector3::y, to, duration, snapping);
}

Tween DOLocalJump(Transform& target, Vector3 to, float jumpPower, int numJumps, float duration, bool snapping) {
  auto from = std::make_shared<Vector3>();
  Transform* p = &target;
  // Zero or a negative count still gives one hop.
  const int jumps = std::max(1, numJumps);
  return detail::Make(
      target.gameObject().scene(), &target.gameObject(), duration, [p, from] { *from = p->localPosition(); },
      [p, from, to, jumpPower, jumps, snapping](float e) {
        Vector3 v = math::Lerp(*from, to, e);
        // Each hop is a parabola: up with OutQuad, down with InQuad.
        float s = e * static_cast<float>(jumps);
        // Keep the fraction within the current hop. With 2 jumps, e = 0.25 gives s = 0.5, so the
        // added height is jumpPower * 4 * 0.5 * 0.5, the full jumpPower; at e = 0.5, s wraps to 0
        // and the path touches the line.
        s -= std::floor(s);
        // An ease that overshoots carries on along the line past the ends, but without starting
        // another hop there.
        if (e >= 1 || e <= 0) s = 0;
        v.y += jumpPower * 4 * s * (1 - s);
        p->SetLocalPosition(Snap(v, snapping));
      });
}

Tween DOShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
  struct Shake {
    Vector3 start;
    std::vector<Vector3> points;  // offsets; the last is zero
  };
  auto state = std::make_shared<Shake>();
  Transform* p = &target;
  Random* random = &target.gameObject().scene().engine().random;
  // A vibrato of 10 over 0.5 seconds gives 5 points: 4 random offsets and the closing zero. The
  // minimum of 2 leaves one real offset even in a very short shake.
  const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  Tween t = detail::Make(
      target.gameObject().scene(), &target.gameObject(), duration,
      [=] {
        state->start = p->localPosition();
        state->points.clear();
        float angle = random->Range(0.0f, 360.0f);
        for (int i = 0; i < count - 1; ++i) {
          // With 5 points the fade scales the four offsets by 1, 0.8, 0.6 and 0.4.
          const float k = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1;
          if (i > 0) angle += 180 + random->Range(-randomness, randomness);
          const float r = angle * math::Deg2Rad;
          state->points.push_back(Vector3{std::cos(r), std::sin(r), 0} * (strength * k));
        }
        state->points.push_back({});
      },
      [=](float e) {
        const auto& pts = state->points;
        // Each point gets an equal share of the progress, approached from the previous offset, or
        // from zero for the first. With 5 points, e = 0.5 gives x = 2.5, halfway from pts[1] to
        // pts[2].
        const float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(pts.size());
        // At e = 1, x equals the number of points, so the index is held at the last one and the
        // lerp ends on its zero offset.
        const size_t i = std::min(pts.size() - 1, static_cast<size_t>(x));
        const Vector3 a = i == 0 ? Vector3{} : pts[i - 1];
        const Vector3 off = math::Lerp(a, pts[i], x - static_cast<float>(i));
        p->SetLocalPosition(Snap(state->start + off, snapping));
      });
  // The default OutQuad would crowd the moves into the early part of the shake.
  t.SetEase(Ease::Linear);
  return t;
}

// The setter gets unclamped values: with a Back or Elastic ease some lie outside the range between
// the start and `to`.
Tween To(Scene& scene, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  auto from = std::make_shared<float>();
  return detail::Make(
      scene, nullptr, duration, [get, from] { *from = get(); },
      [set, from, to](float e) { set(math::Lerp(*from, to, e)); });
}

Tween To(Scene& scene, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
         float duration) {
  auto from = std::make_shared<Vector3>();
  return detail::Make(
      scene, nullptr, duration, [get, from] { *from = get(); },
      [set, from, to](float e) { set(math::Lerp(*from, to, e)); });
}

Sequence NewSequence(Scene& scene) { return scene.system<TweenManager>().NewSequence(); }

int DOKill(Transform& target, bool complete) {
  Scene& s = target.gameObject().scene();
  // A null manager means there is nothing to kill, so the count is 0.
  TweenManager* m = s.findSystem<TweenManager>();
  return m ? m->KillTweensOf(target.gameObject(), complete) : 0;
}

}  // namespace engine::tween
