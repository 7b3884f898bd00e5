#pragma once
// Between fights a player spends coins: at the start of a fight the shopper
// opens the knapsack, buys the skills it can afford and loads them, puts the
// rest into attack, health, defence and mana, confirms and closes. It only
// taps what the knapsack shows. While saving for the next skill it spends
// half of its coins on attributes.
#include <deque>
#include <string>

#include "autoplay/Player.h"
#include "autoplay/Sight.h"

namespace autoplay {

/// How a sum of coins is split over the four attributes: points of health,
/// mana, attack and defence (defence stops at 50).
struct Purchase {
  int points[4] = {0, 0, 0, 0};
};
Purchase PlanPoints(int coins, const int price[4], float defence);

class Shopper {
 public:
  /// Called each frame with the screen as it is; false once done.
  bool Shop(const View& v, Intent& out);
  bool done() const { return phase_ == Phase::Done; }

 private:
  enum class Phase { Wait, Open, Shop, Load, Attributes, Close, Done };
  struct Step {
    Step(const char* name) : button(name) {}
    explicit Step(engine::Vector2 at) : atPoint(true), point(at) {}
    std::string button;  // a button by name, or
    bool atPoint = false;
    engine::Vector2 point;
  };
  void Plan(const View& v);
  Phase phase_ = Phase::Wait;
  std::deque<Step> steps_;
  int wait_ = 0;
  int waitedFor_ = 0;
  int frames_ = 0;
  std::vector<int> bought_;
};

/// The tutorial of a first fight, done as its boxes ask: a push of the
/// joystick, a tap of the attack button and of the first skill button, then
/// the knapsack opened and closed, which ends it.
class Tutee {
 public:
  /// False when there is no tutorial (or it is over).
  bool Follow(const View& v, Intent& out);

 private:
  int step_ = 0;
  int wait_ = 0;
  int waited_ = 0;
};

/// When health runs low and the shortcut bar has nothing to drink, a player
/// opens the knapsack (the fight stands still meanwhile), looks in the pack
/// and taps a health potion, then closes it. An empty look is not repeated
/// for a while.
class Drinker {
 public:
  /// `low`: health is below what the player tolerates. False when idle.
  bool Drink(const View& v, bool low, Intent& out);

 private:
  enum class Phase { Idle, Open, Pack, Look, Close };
  Phase phase_ = Phase::Idle;
  int wait_ = 0;
  int tries_ = 0;
  long frame_ = 0;
  long nextLook_ = 0;
};

}  // namespace autoplay
