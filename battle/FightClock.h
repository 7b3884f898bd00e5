#pragma once
// Who holds the fight's clock. Every stop and slow-down of the battle is a
// request, ranked pause > knapsack > potion drag > slow motion > hit-stop:
// the highest one held sets the time scale, and ending one gives the fight
// back to what the others still hold. A potion let go while the knapsack is
// open leaves the fight stopped; the knapsack closed during a boss's death
// gives the slow motion back; a hit-stop never undoes a pause.
//
// The requests live in the engine's time, so they survive a scene change as
// the time scale does; leaving the battle by the pause menu ends them all.
#include "engine/core/Time.h"

class FightClock {
 public:
  FightClock() = delete;
  enum Hold { HitStop, SlowMotion, PotionDrag, Knapsack, Pause };

  /// The time scale of slow motion.
  static constexpr float kSlowScale = 0.2f;

  /// Holds the fight at `scale`; again while held, only the scale changes.
  static void Begin(engine::Time& t, Hold h, float scale) { t.Request(h, scale); }
  /// Stops count as 0, slow motion as kSlowScale.
  static void Begin(engine::Time& t, Hold h) { Begin(t, h, h == SlowMotion ? kSlowScale : 0.0f); }
  static void End(engine::Time& t, Hold h) { t.EndRequest(h); }
  static void EndAll(engine::Time& t) { t.EndAllRequests(); }
  static bool Holds(const engine::Time& t, Hold h) { return t.Requested(h); }
  /// Held by a request above `h`.
  static bool HeldAbove(const engine::Time& t, Hold h) { return t.TopRequest() > h; }
  /// Stopped by the player's hand: the pause, the knapsack or a finger on a potion.
  static bool Stopped(const engine::Time& t) { return t.TopRequest() >= PotionDrag; }
};
