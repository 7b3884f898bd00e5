#pragma once
// The autoplay player's mind: from what it sees, what its hands do this
// frame. It sees the screen a reaction delay late, aims with an error, and
// uses skills, potions and dodges as often as its skill allows; skill 0.3
// plays like a new player, 0.9 like a good one. Its dice are its own, so a
// seed gives the same play every time.
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "autoplay/Sight.h"

namespace autoplay {

/// What the hands do in one frame.
struct Intent {
  /// Stick, each axis -1..1, y up; zero rests.
  engine::Vector2 stick;
  /// Press the attack button this frame.
  bool attack = false;
  /// Press skill button 0..2 this frame, or -1.
  int skill = -1;
  /// Tap shortcut-bar slot 0..2 (drink), or -1.
  int drink = -1;
  /// Press the showing button of that name, or empty.
  std::string press;
  /// Or tap this design-screen point.
  bool tap = false;
  engine::Vector2 tapAt;
  /// Or put the pointer down, move it or lift it here (a drag).
  enum class Drag { None, Down, Move, Up } drag = Drag::None;
  engine::Vector2 dragAt;
};

/// How a skill level plays; all derived from the one 0..1 number.
struct Style {
  int delayFrames;        // sees the screen this late
  float aimError;         // units off the line it means to stand on
  float reachError;       // units off the distance it means to keep
  float pressGap;         // seconds between attack presses, at best
  float skillChance;      // chance to cast when a cast pays
  float dodgeChance;      // chance to step out of a boss's wind-up
  float drinkBelow;       // drinks when health falls below this share
  float comboDiscipline;  // chance to stop a combo at three blows on the boss
  static Style For(double skill);
};

class Player {
 public:
  Player(double skill, uint64_t seed);

  /// Called once per frame with the screen as it is now.
  Intent Decide(const View& now);

  const Style& style() const { return style_; }

 private:
  Intent Think(const View& now);
  Intent Fight(const View& v);
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  bool Chance(float p) { return Uniform(0, 1) < p; }

  Style style_;
  std::mt19937_64 rng_;
  std::deque<View> seen_;
  long frame_ = 0;
  long nextPress_ = 0;     // earliest frame of the next attack press
  long nextUiPress_ = 0;   // earliest frame of the next button press
  long dodgeUntil_ = -1;
  float dodgeY_ = 0;
  bool sawWindup_ = false;
  long nextSkillLook_ = 0;
  long nextDrinkLook_ = 0;
  float aimY_ = 0, aimX_ = 0;  // this approach's aiming errors
  long reAim_ = 0;
  // Where the hero was found to stop when pushed (the screen's edges).
  float leftWall_ = -1e9f, rightWall_ = 1e9f;
  float lastX_ = 0, lastStickX_ = 0;
  int stuck_ = 0;
  int comboPresses_ = 0;
  long lureUntil_ = 0;
  float lureX_ = 0;
  void FeelWalls(const View& now);
};

}  // namespace autoplay
