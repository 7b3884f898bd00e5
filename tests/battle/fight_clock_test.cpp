// The fight's clock in the shipped battle: pause, knapsack, a finger on a
// potion, slow motion and hit-stop each ask for their own time scale, and
// ending one gives back what the others still hold.
#include <functional>
#include <string>
#include <vector>

#include "battle/FightClock.h"
#include "battle/GameManager2D.h"
#include "battle/HitFeel.h"
#include "engine/scene/Scene.h"
#include "hero/Hero2D.h"
#include "support/ShippedBattle.h"

namespace {

struct FightClockTest : testing_support::ShippedBattle {
  void Run(int frames) { h.Frames(frames); }
  float scale() const { return h.engine.time.timeScale; }
  GameManager2D& director() { return *GameManager2D::share; }
  void Blow() { HitFeel::Landed(h.scene(), Hero2D::share->gameObject(), false); }
};

// Each case is a list of moves; after each the time scale must be the given one.
TEST_F(FightClockTest, EndingOneHoldGivesBackWhatTheOthersHold) {
  struct Move {
    const char* what;
    std::function<void(FightClockTest&)> act;
    float scale;
  };
  using T = FightClockTest;
  const Move slow{"slow motion", [](T& t) { t.director().SetSlowMotion(0.2f); }, 0.2f};
  const Move open{"knapsack open", [](T& t) { t.director().OnOpenKnapsackClick(); }, 0};
  const Move close{"knapsack closed", [](T& t) { t.director().OnCloseKnapsackClick(); }, 0};
  const Move pause{"pause", [](T& t) { t.director().OnPauseClick(); }, 0};
  const float kStop = -1;  // the hit-stop's own scale
  const Move blow{"a blow lands", [](T& t) { t.Blow(); }, kStop};
  auto wait = [](const char* what, int frames, float expect) {
    return Move{what, [frames](T& t) { t.Run(frames); }, expect};
  };
  auto then = [](Move m, float expect) {
    m.scale = expect;
    return m;
  };
  const Move resume{"resumed", [](T& t) { t.director().OnPauseCloseClick(); }, 1};
  struct Case {
    const char* name;
    std::vector<Move> moves;
  };
  const std::vector<Case> cases = {
      {"the knapsack opened in slow motion gives the slow motion back",
       {slow, open, then(close, 0.2f), wait("the rest of the second", 62, 1)}},
      {"slow motion waits out a pause",
       {slow, wait("half a second", 30, 0.2f), pause, wait("paused for a second", 60, 0), then(resume, 0.2f),
        wait("the other half", 32, 1)}},
      {"a hit-stop ends back in the running fight", {blow, wait("the stop's blink", 6, 1)}},
      {"a blow in a pause leaves it paused", {pause, then(blow, 0), wait("past the stop", 10, 0), resume}},
      {"a blow in slow motion adds no stop", {slow, then(blow, 0.2f), wait("one frame", 1, 0.2f)}},
      {"a pause during a hit-stop outlasts it", {blow, pause, wait("past the stop", 10, 0), resume}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterBattle();
    for (const Move& m : c.moves) {
      m.act(*this);
      EXPECT_FLOAT_EQ(scale(), m.scale == kStop ? HitFeel::share->stopScale : m.scale) << "after " << m.what;
    }
    h.engine.scenes.Unload();
  }
}

// Leaving by the pause menu ends every hold: the next scene runs at full speed.
TEST_F(FightClockTest, ThePauseMenuLeavesNothingHeld) {
  EnterBattle();
  director().SetSlowMotion(0.2f);
  director().OnOpenKnapsackClick();
  director().OnPauseClick();
  director().OnPauseMenuClick();
  h.Frames(2);
  EXPECT_EQ(scale(), 1);
  EXPECT_FALSE(FightClock::Stopped(h.engine.time));
}

}  // namespace
