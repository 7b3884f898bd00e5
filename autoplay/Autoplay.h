#pragma once
// The built-in player (--autoplay [skill]): each frame it looks at the
// screen, decides, and moves its hands; when a fight is over it writes one
// JSON line about it and asks the run to stop. It is a module of its own:
// the game never calls it, the program plugs it into the engine's
// platform-events hook.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "autoplay/Hands.h"
#include "autoplay/Player.h"
#include "autoplay/Shopper.h"
#include "data/LevelStages.h"

namespace engine {
class Engine;
}

namespace autoplay {

/// The record of one fight.
struct FightRecord {
  int level = 0;
  uint64_t seed = 0;
  double skill = 0;
  bool won = false;
  std::string how;  // "cleared", "clock" or "death"
  double seconds = 0;   // game seconds the clock ran
  float clockLeft = 0;
  float hpStart = 0;  // health when the fight got going
  float hp = 0, hpMax = 0, mp = 0;
  /// Every drop of the health bar added up: potions and a revive fill the
  /// bar again but do not take a blow back.
  float hpLostTotal = 0;
  int deaths = 0, revives = 0;
  int coinsEarned = 0;
  int coinsSpent = 0;  // in the knapsack at the fight's start
  int bestCombo = 0;
  std::string Json() const;
};

class Autoplay {
 public:
  /// `out` receives the fight's JSON line (not owned; may be null). With
  /// `quitWhenOver` the run stops after the fight.
  Autoplay(double skill, uint64_t seed, std::ostream* out, bool quitWhenOver = true);

  /// The engine's platform-events hook.
  void Frame(engine::Engine& engine);
  bool finished() const { return finished_; }
  const FightRecord& record() const { return record_; }
  Hands& hands() { return hands_; }

 private:
  void Finish(engine::Engine& engine, const View& v, bool lostBattleScreen);

  Player player_;
  Shopper shopper_;
  Drinker drinker_;
  Tutee tutee_;
  Hands hands_;
  std::ostream* out_;
  bool quit_;
  FightRecord record_;
  bool started_ = false;
  bool wasDead_ = false;
  float lastHp_ = -1;
  bool finished_ = false;
  long overFrames_ = 0;
  long fightFrames_ = 0;
  int startCoins_ = 0;
  int shopCoins_ = -1;
  bool shopCounted_ = false;
  View last_;
};

/// --autoplay --campaign: from the main menu, level after level through the
/// level select by pointer presses, each fight played by an Autoplay and
/// left by the results panel's continue button; it stops after a third loss
/// of one level or a win of the last.
class Campaign {
 public:
  Campaign(double skill, uint64_t seed, std::ostream* out, int lastLevel = kLevelCount - 1);
  void Frame(engine::Engine& engine);
  int level() const { return level_; }

 private:
  double skill_;
  uint64_t seed_;
  std::ostream* out_;
  int lastLevel_;
  int level_ = 0;
  int losses_ = 0;
  int fights_ = 0;
  bool counted_ = false;
  long frame_ = 0;
  long nextPress_ = 0;
  std::unique_ptr<Autoplay> fight_;
  Hands hands_;
};

}  // namespace autoplay
