/*
 * Runs tweens on a Core that the Tween and Sequence handles reach through weak pointers. Advance
 * moves the position by dt, Render turns it into eased progress and writes the value, and the
 * callbacks come after, so they see the new state. A sequence is a Core whose Render places its
 * children along its own eased time instead of calling apply. The handle methods edit the same
 * fields, and some call Render to show the result at once. A callback or a dead link can kill the
 * core midway, which is why killed is tested again between steps.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine::tween {
namespace detail {

double Core::total() const {
  // Tested before the loops, so a zero-length tween has a total of 0 even when it is endless.
  if (loopDuration <= 0) return 0;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(loopDuration) * loops;
}

bool Core::linksAlive() const {
  for (auto& w : links) {
    auto l = w.lock();
    // A link is dead when its token has expired or is marked not alive; one dead link is enough to
    // kill the tween.
    if (!l || !l->alive) return false;
  }
  return true;
}

void Core::Fire(const std::function<void()>& f, const char* what) {
  if (!f) return;
  if (scene)
    scene->Guarded(nullptr, what, f);
  else
    f();
}

void Core::KillNow() {
  if (killed) return;
  // Set before OnKill fires, so a Kill from inside that callback does nothing.
  killed = true;
  playing = false;
  // Children are only flagged here, so their own OnKill callbacks do not fire.
  for (auto& c : children) c.tween->killed = true;
  Fire(onKill, "tween OnKill");
}

void Core::Render() {
  if (!linksAlive()) {
    KillNow();
    return;
  }
  if (!started) {
    // Startup waits for the first render, after the delay in normal play, and is not repeated by
    // Restart or Rewind: they go back to the start value recorded here.
    started = true;
    if (startup) startup();
  }
  const double d = loopDuration;
  float frac;
  if (d <= 0) {
    // The position is 0 at both ends of a zero-length tween, so the complete flag picks the end to
    // show.
    frac = complete ? 1.0f : 0.0f;
  } else {
    double loop = std::floor(position / d);
    double p = position - loop * d;
    // The very end belongs to the last loop, not to the start of one more. With d = 1 and 2 loops,
    // position 2 gives loop 2 and p 0, corrected to loop 1 and p 1; under Yoyo that loop is
    // mirrored and the tween ends at 0.
    if (loops >= 0 && loop >= loops) {
      loop = loops - 1;
      p = d;
    }
    frac = static_cast<float>(p / d);
    if (loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) frac = 1 - frac;
  }
  const float e = Evaluate(ease, frac);
  if (!sequence) {
    if (apply) apply(e);
    return;
  }
  // Children not reached yet show their start first, so that the ones the
  // playhead is in (or has passed) win when several drive one value.
  const double t = static_cast<double>(e) * d;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Core& c = *it->tween;
    // A child that never started has changed nothing, so it needs no return to its start.
    if (t < it->at && c.started && !c.killed) {
      c.position = 0;
      c.complete = false;
      c.Render();
    }
  }
  for (auto& ch : children) {
    Core& c = *ch.tween;
    if (t < ch.at || c.killed) continue;
    // A child already passed is held at its end, and an endless one at the end of its first loop.
    // Only Render is called on children, so their OnUpdate and OnComplete do not fire from here.
    c.position = std::min(t - ch.at, c.loops < 0 ? static_cast<double>(c.loopDuration) : c.total());
    c.complete = c.position >= c.total();
    c.Render();
  }
}

// Fires the sequence callbacks whose time lies between two positions, measured in unwrapped time
// and without the ease. With d = 1, a step from 0.9 to 1.2 reaches a callback at 0.1 through loop
// 1, where its time is 1.1.
void Core::FireCallbacksBetween(double from, double to) {
  const double d = loopDuration;
  if (callbacks.empty() || d <= 0) return;
  const bool forward = to >= from;
  const double lo = std::min(from, to), hi = std::max(from, to);
  // The cap bounds the work of one huge step over a very short sequence.
  const double first = std::floor(lo / d), last = std::min(std::floor(hi / d), first + 1000);
  for (double k = first; k <= last && !killed; ++k) {
    const bool mirrored = loopType == LoopType::Yoyo && std::fmod(k, 2.0) == 1.0;
    for (size_t i = 0; i < callbacks.size() && !killed; ++i) {
      // A mirrored loop meets the callbacks from its far side: with d = 2, a callback at 0.5 falls
      // at 2 + 1.5 = 3.5 in loop 1.
      const double ft = k * d + (mirrored ? d - callbacks[i].at : callbacks[i].at);
      // The start of the step is excluded and its end included, so a callback on the border of two
      // steps is not hit by both. Time 0 needs its own case, since no forward step ends there
      // after leaving it.
      const bool hit = forward ? ((from < ft && ft <= to) || (from == 0 && ft == 0))
                               : (to <= ft && ft < from);
      if (hit) Fire(callbacks[i].f, "sequence callback");
    }
  }
}

void Core::Advance(double dt) {
  if (killed || !playing) return;  // Render checks the links
  const double old = position;
  if (!backwards) {
    if (!delayDone) {
      delayElapsed += dt;
      if (delayElapsed < delay) return;
      // Only the time beyond the delay moves the tween: with a delay of 0.5 and 0.6 elapsed, dt
      // becomes 0.1.
      dt = delayElapsed - delay;
      delayDone = true;
    }
    const double end = total();
    double next = position + dt;
    const bool done = loops >= 0 && next >= end;
    // Stop exactly on the end, so that the last render shows the final value however large dt was.
    if (done) next = end;
    position = next;
    complete = done;
    Render();
    if (killed) return;
    FireCallbacksBetween(old, next);
    Fire(onUpdate, "tween OnUpdate");
    if (onStepComplete) {
      // One step may cross several loops: from 0.9 to 2.1 with a loop of 1 second gives 2 calls. A
      // zero-length tween has no loops to count, so finishing counts as one.
      long crossed = done ? 1 : 0;
      if (loopDuration > 0)
        crossed = static_cast<long>(std::floor(next / loopDuration) - std::floor(old / loopDuration));
      for (long k = 0; k < crossed && !killed; ++k) Fire(onStepComplete, "tween OnStepComplete");
    }
    if (done && !killed) {
      // Cleared before OnComplete, so that playing being true afterwards means the callback
      // started it again.
      playing = false;
      Fire(onComplete, "tween OnComplete");
      // The callback may have replayed it.
      if (autoKill && complete && !playing) KillNow();
    }
  } else {
    // Playing backwards ignores the delay and stops at 0, where auto-kill applies just as it does
    // at the end.
    const double next = std::max(0.0, position - dt);
    position = next;
    complete = false;
    Render();
    if (killed) return;
    FireCallbacksBetween(old, next);
    Fire(onUpdate, "tween OnUpdate");
    if (next <= 0 && !killed) {
      playing = false;
      Fire(onRewind, "tween OnRewind");
      if (autoKill && position <= 0 && !playing) KillNow();
    }
  }
}

}  // namespace detail

namespace {
template <class F>
void With(const std::weak_ptr<detail::Core>& w, F&& f) {
  // The locked pointer keeps the core alive while f runs, even if a callback inside drops it
  // elsewhere. On a dead or killed tween the call does nothing, so chained settings need no check.
  if (auto c = w.lock(); c && !c->killed) f(*c);
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  With(core_, [&](detail::Core& c) { c.ease = ease; });
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Insert reads the delay once to place a child, so set it before adding the tween to a sequence.
  With(core_, [&](detail::Core& c) { c.delay = std::max(0.0f, seconds); });
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  With(core_, [&](detail::Core& c) {
    // Any negative count means endless, and 0 is raised to 1.
    c.loops = count < 0 ? -1 : std::max(1, count);
    c.loopType = type;
  });
  return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
  With(core_, [&](detail::Core& c) { c.unscaled = unscaled; });
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  With(core_, [&](detail::Core& c) { c.autoKill = autoKill; });
  return *this;
}
Tween& Tween::SetLink(const Object& object) {
  With(core_, [&](detail::Core& c) { c.links.push_back(object.life()); });
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
  With(core_, [&](detail::Core& c) { c.onComplete = std::move(f); });
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
  With(core_, [&](detail::Core& c) { c.onStepComplete = std::move(f); });
  return *this;
}
Tween& Tween::OnRewind(std::function<void()> f) {
  With(core_, [&](detail::Core& c) { c.onRewind = std::move(f); });
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
  With(core_, [&](detail::Core& c) { c.onUpdate = std::move(f); });
  return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
  With(core_, [&](detail::Core& c) { c.onKill = std::move(f); });
  return *this;
}

void Tween::Play() {
  With(core_, [](detail::Core& c) {
    if (c.backwards)
      c.playing = c.position > 0;
    else
      c.playing = !(c.loops >= 0 && c.delayDone && c.position >= c.total());
  });
}
void Tween::Pause() {
  With(core_, [](detail::Core& c) { c.playing = false; });
}
void Tween::PlayForward() {
  With(core_, [](detail::Core& c) {
    c.backwards = false;
    if (c.loops >= 0 && c.delayDone && c.position >= c.total()) {
      c.playing = false;
      // PlayBackwards clears this flag, so it is restored when the direction turns round again
      // before a step was taken.
      c.complete = true;
      return;
    }
    c.playing = true;
  });
}
void Tween::PlayBackwards() {
  With(core_, [](detail::Core& c) {
    c.backwards = true;
    if (c.position <= 0) {
      c.playing = false;
      return;
    }
    c.complete = false;
    c.playing = true;
  });
}
void Tween::Restart(bool includeDelay) {
  With(core_, [&](detail::Core& c) {
    c.position = 0;
    c.complete = false;
    c.backwards = false;
    c.playing = true;
    if (includeDelay) {
      c.delayElapsed = 0;
      c.delayDone = false;
    }
    // A tween that has not started yet is not rendered, which would record its start value before
    // the delay has passed.
    if (c.started) c.Render();
  });
}
void Tween::Rewind() {
  With(core_, [](detail::Core& c) {
    c.position = 0;
    c.complete = false;
    c.backwards = false;
    c.playing = false;
    if (c.started) c.Render();
  });
}
void Tween::Complete() {
  With(core_, [](detail::Core& c) {
    // An endless tween has no end to jump to, and a finished one must not fire OnComplete twice.
    if (c.loops < 0 || (c.complete && c.position >= c.total())) return;
    c.position = c.total();
    c.backwards = false;
    c.complete = true;
    c.playing = false;
    c.delayDone = true;
    // The flag and position are set first because Render reads both; if the tween never ran, this
    // also records its start value.
    c.Render();
    if (c.killed) return;
    c.Fire(c.onComplete, "tween OnComplete");
    if (c.autoKill && c.complete && !c.playing) c.KillNow();
  });
}
void Tween::Kill(bool complete) {
  if (complete) Complete();
  // If Complete has already auto-killed the tween, With skips this, so OnKill fires once.
  With(core_, [](detail::Core& c) { c.KillNow(); });
}
// Jumps without firing OnComplete or the sequence callbacks, and skips any delay left.
void Tween::Goto(float seconds, bool andPlay) {
  With(core_, [&](detail::Core& c) {
    c.position = std::clamp(static_cast<double>(seconds), 0.0, c.total());
    c.delayDone = true;
    c.complete = c.loops >= 0 && c.position >= c.total();
    c.Render();
    c.playing = andPlay && !(c.backwards ? c.position <= 0 : c.complete);
  });
}

bool Tween::active() const {
  auto c = core_.lock();
  return c && !c->killed;
}
bool Tween::isPlaying() const {
  auto c = core_.lock();
  return c && !c->killed && c->playing;
}
bool Tween::isBackwards() const {
  auto c = core_.lock();
  return c && !c->killed && c->backwards;
}
bool Tween::isComplete() const {
  auto c = core_.lock();
  return c && !c->killed && c->complete;
}
float Tween::elapsed() const {
  auto c = core_.lock();
  return c && !c->killed ? static_cast<float>(c->position) : 0.0f;
}
float Tween::duration(bool includeLoops) const {
  auto c = core_.lock();
  if (!c || c->killed) return 0;
  if (!includeLoops) return c->loopDuration;
  // Endless is reported as -1, since the total is infinite.
  return c->loops < 0 ? -1.0f : static_cast<float>(c->total());
}
int Tween::completedLoops() const {
  auto c = core_.lock();
  if (!c || c->killed) return 0;
  if (c->loopDuration <= 0) return c->complete ? 1 : 0;
  return static_cast<int>(std::floor(c->position / c->loopDuration));
}

// --- Sequence ------------------------------------------------------------------

namespace {
double ChildLength(const detail::Core& c) {
  // An endless child would make the sequence infinitely long, so it counts for one loop.
  return c.loops < 0 ? c.loopDuration : c.total();
}
}  // namespace

Sequence& Sequence::Insert(float at, const Tween& t) {
  auto self = core_.lock();
  auto child = t.core();
  if (!self || self->killed || !child || child == self || child->nested || child->killed) {
    Log::Warning("Sequence: a tween can be put in one sequence once, and not in itself");
    return *this;
  }
  child->nested = true;
  // Stopped, so that Advance leaves the child alone and the sequence alone sets its position.
  child->playing = false;
  // The child's delay becomes part of its start: inserted at 1 with a delay of 0.5 and a length of
  // 2, it starts at 1.5 and the sequence lasts at least 3.5.
  const double start = std::max(0.0f, at) + child->delay;
  self->children.push_back({start, child});
  // Kept without the delay, so that a joined tween lines up with the insertion point and adds its
  // own delay.
  self->lastInsert = std::max(0.0f, at);
  self->loopDuration = std::max(self->loopDuration, static_cast<float>(start + ChildLength(*child)));
  return *this;
}
Sequence& Sequence::Append(const Tween& t) {
  auto self = core_.lock();
  return Insert(self ? self->loopDuration : 0, t);
}
Sequence& Sequence::Join(const Tween& t) {
  auto self = core_.lock();
  return Insert(self ? static_cast<float>(self->lastInsert) : 0, t);
}
Sequence& Sequence::AppendInterval(float seconds) {
  With(core_, [&](detail::Core& c) { c.loopDuration += std::max(0.0f, seconds); });
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  With(core_, [&](detail::Core& c) {
    const double s = std::max(0.0f, seconds);
    // Children, callbacks and the join point move together, which keeps their spacing.
    for (auto& ch : c.children) ch.at += s;
    for (auto& cb : c.callbacks) cb.at += s;
    c.lastInsert += s;
    c.loopDuration += static_cast<float>(s);
  });
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> f) {
  auto self = core_.lock();
  return InsertCallback(self ? self->loopDuration : 0, std::move(f));
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
  With(core_, [&](detail::Core& c) {
    c.callbacks.push_back({std::max(0.0f, at), std::move(f)});
    // Lengthen the sequence if needed, so that the playhead can reach the callback. The join point
    // stays, so Join still refers to the last tween.
    c.loopDuration = std::max(c.loopDuration, std::max(0.0f, at));
  });
  return *this;
}

}  // namespace engine::tween
