/*
 * Moves a playhead, factor_, between 0 and 1 and passes its eased value to Apply, where the
 * subclass writes it to its transform. Awake registers the component with the scene's
 * TweenManager, which then drives it through Step. Play and Restart set the direction and the
 * enabled state, while the motion itself happens in Step.
 */
#include "engine/tween/TweenComponents.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

void TweenComponent::Awake() { scene().system<TweenManager>().Register(*this); }

void TweenComponent::Play(bool fwd) {
  direction_ = fwd ? 1.0f : -1.0f;
  // Already at that end: it stays there, even if played the other way this frame.
  const bool atEnd = style == TweenStyle::Once && delayDone_ && (fwd ? factor_ >= 1 : factor_ <= 0);
  SetEnabled(!atEnd);
}

void TweenComponent::ResetToBeginning() {
  delayDone_ = false;
  delayLeft_ = -1;
  factor_ = direction_ < 0 ? 1.0f : 0.0f;
  Sample(factor_);
}

void TweenComponent::Restart() {
  direction_ = 1;
  ResetToBeginning();
  SetEnabled(true);
}

void TweenComponent::Sample(float f) { Apply(Evaluate(ease, f)); }

void TweenComponent::Step(float dt) {
  if (!delayDone_) {
    // The delay is read at the first step, so it can still be set after creation or a reset.
    if (delayLeft_ < 0) delayLeft_ = delay;
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // Time left over from the delay goes into the motion: a delay of 0.1 and a dt of 0.15 leave
    // 0.05.
    dt = -delayLeft_;
    delayDone_ = true;
  }
  // With no duration, a step of 2 passes the far end from anywhere in 0..1.
  factor_ += duration > 0 ? direction_ * dt / duration : direction_ * 2;
  switch (style) {
    case TweenStyle::Loop:
      if (factor_ > 1 || factor_ < 0) factor_ -= std::floor(factor_);
      break;
    case TweenStyle::PingPong:
      // Bounce off whichever end it passed, as often as dt demands.
      while (factor_ > 1 || factor_ < 0) {
        // Going forward, 1.3 folds back to 0.7 and the direction turns to reverse.
        factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
        direction_ = -direction_;
      }
      break;
    case TweenStyle::Once:
      if (factor_ >= 1 || factor_ <= 0) {
        factor_ = factor_ >= 1 ? 1.0f : 0.0f;
        Sample(factor_);
        // Disable before the listeners run, so that a Restart from one of them is not undone.
        SetEnabled(false);
        for (size_t i = 0; i < onFinished.size(); ++i) {
          auto f = onFinished[i];  // a listener may add more
          scene().Guarded(this, "tween onFinished", f);
        }
        return;
      }
      break;
  }
  Sample(factor_);
}

void TweenComponent::DumpFields(FieldWriter& f) const {
  f("duration", duration);
  f("delay", delay);
  f("factor", factor_);
  f("forward", forward());
  f("ignoreTimeScale", ignoreTimeScale);
}

void TweenScale::Apply(float e) { transform().SetLocalScale(math::Lerp(from, to, e)); }
void TweenPosition::Apply(float e) { transform().SetLocalPosition(math::Lerp(from, to, e)); }

}  // namespace engine::tween
