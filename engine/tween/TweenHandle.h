#pragma once
// The tween player: a tween moves one value from where it stands when it first
// runs to an end value over `duration` seconds, with an ease, a delay, loops
// and callbacks. Tweens are made by the builders of engine/tween/Tween.h and
// played by the scene's TweenManager in phase 5 of the frame: scaled tweens by
// the scaled frame time, SetUpdate(true) ones by real time.
//
// State rules (a tween's position runs from 0 to duration x loops):
//  - A new tween plays at once, forward. Its delay counts before its first
//    forward run (and again after Restart); start values are taken when the
//    delay is over, not at creation.
//  - Reaching the end forward: it stops there, OnStepComplete and OnComplete
//    fire once; it is killed unless SetAutoKill(false).
//  - PlayForward on a tween already at its end leaves it there, stopped, with
//    no callback (also right after a PlayBackwards in the same frame).
//  - PlayBackwards runs it back from where it stands; reaching the start it
//    stops, OnRewind fires (not OnComplete) and an auto-kill tween is killed.
//    PlayBackwards at the start does nothing.
//  - Restart jumps to the start (values too, if it has run), redoes the delay
//    and plays forward. Complete jumps to the end and fires OnComplete unless
//    it already stood completed there. Goto moves without any callback.
//  - Kill removes it with no callback but OnKill. The death of a linked object
//    (every builder links its target) does the same; the end of the scene
//    removes its tweens with no callback at all.
//  - Loops: -1 repeats forever (never completes). Yoyo runs every other loop
//    backward; the ease then applies mirrored.
// Callbacks run in phase 5, or inside the call that caused them (Complete,
// Kill). Every control call may be made from any loop; each costs O(1), a
// sequence's O(nested tweens). The default ease is OutQuad (Linear for shakes
// and sequences).
// A Tween handle is a weak reference: once the tween is gone every call on it
// does nothing and every query reads as "not active".
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class Scene;
}

namespace engine::tween {

enum class LoopType {
  /// Every loop starts again from the start values.
  Restart,
  /// Back and forth: odd loops run from the end to the start.
  Yoyo,
};

namespace detail {
struct Core;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::Core> core) : core_(core) {}

  // --- Settings (any time; they take effect from the next step) ----------------
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  /// `count` runs in all (-1: forever), each `type`.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// True: runs on real time, so it plays at time scale 0.
  Tween& SetUpdate(bool unscaled);
  /// False: kept after completing (or rewinding) so it can be played again.
  Tween& SetAutoKill(bool autoKill);
  /// Also dies when `object` is destroyed.
  Tween& SetLink(const Object& object);
  Tween& OnComplete(std::function<void()> f);
  Tween& OnStepComplete(std::function<void()> f);
  Tween& OnRewind(std::function<void()> f);
  Tween& OnUpdate(std::function<void()> f);
  Tween& OnKill(std::function<void()> f);

  // --- Control (any loop; see the rules above) --------------------------------
  void Play();
  void Pause();
  void PlayForward();
  void PlayBackwards();
  void Restart(bool includeDelay = true);
  /// To the start, paused; no callback.
  void Rewind();
  void Complete();
  void Kill(bool complete = false);
  /// To `seconds` of its whole run (loops included), playing if `andPlay`.
  void Goto(float seconds, bool andPlay = false);

  // --- Queries -------------------------------------------------------------
  /// Not killed yet.
  bool active() const;
  bool isPlaying() const;
  bool isBackwards() const;
  /// Stands at its end after running forward.
  bool isComplete() const;
  /// Seconds into its whole run (loops included).
  float elapsed() const;
  /// One loop's duration, or every loop's (-1 for endless loops).
  float duration(bool includeLoops = false) const;
  int completedLoops() const;
  const std::shared_ptr<detail::Core> core() const { return core_.lock(); }

 protected:
  std::weak_ptr<detail::Core> core_;
};

/// Tweens and callbacks laid out on one timeline, played as one tween. The
/// nested tweens belong to the sequence from then on (their own handles stay
/// safe); their callbacks do not fire, the sequence's do. A sequence's default
/// ease is Linear.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::Core> core) : Tween(std::move(core)) {}
  /// After everything already in it. A nested tween's own delay shifts it
  /// further along the timeline.
  Sequence& Append(const Tween& t);
  /// Alongside the last appended (or inserted) tween.
  Sequence& Join(const Tween& t);
  Sequence& Insert(float at, const Tween& t);
  Sequence& AppendInterval(float seconds);
  /// Shifts everything in it later.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> f);
  /// Fires each time the playhead crosses `at`, in either direction.
  Sequence& InsertCallback(float at, std::function<void()> f);
};

namespace detail {

/// The tween itself; owned by the manager (or by its sequence).
struct Core {
  Scene* scene = nullptr;
  float loopDuration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool autoKill = true;

  std::function<void()> startup;          // takes the start values
  std::function<void(float)> apply;       // eased progress, 0..1 (may overshoot)
  std::function<void()> onComplete, onStepComplete, onRewind, onUpdate, onKill;
  std::vector<std::weak_ptr<Life>> links;

  double position = 0;  // in the whole run
  double delayElapsed = 0;
  bool delayDone = false;
  bool started = false;
  bool playing = true;
  bool backwards = false;
  bool complete = false;
  bool killed = false;
  bool nested = false;

  struct Child {
    double at;
    std::shared_ptr<Core> tween;
  };
  struct Callback {
    double at;
    std::function<void()> f;
  };
  std::vector<Child> children;
  std::vector<Callback> callbacks;
  double lastInsert = 0;
  bool sequence = false;

  double total() const;
  bool linksAlive() const;
  /// Moves forward or backward by dt seconds and fires what it crosses.
  void Advance(double dt);
  /// Shows the value at `position` (taking start values first if needed).
  void Render();
  void KillNow();
  void Fire(const std::function<void()>& f, const char* what);
  void FireCallbacksBetween(double from, double to);
};

}  // namespace detail
}  // namespace engine::tween
