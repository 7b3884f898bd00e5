// The built-in player's decisions on small made-up screens, and its hands.
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/Hands.h"
#include "autoplay/Player.h"
#include "support/EngineHarness.h"

using autoplay::Foe;
using autoplay::Intent;
using autoplay::Player;
using autoplay::View;

namespace {

// A fight with full health and mana, the hero in the middle and nobody else about; tests change
// just what their case is about.
View Arena() {
  View v;
  v.battle = v.fighting = true;
  v.hero = {0, -1.2f};
  v.hp = v.hpMax = 200;
  v.mp = v.mpMax = 100;
  return v;
}

// A foe at full health, 50 of 50.
Foe At(float x, float y) {
  Foe f;
  f.pos = {x, y};
  f.hp = f.hpMax = 50;
  return f;
}

// Shows the screen for `frames` frames, the hero walking where the stick
// says (4 units/s sideways, 3.2 up and down) unless `still`; returns every intent.
std::vector<Intent> Watch(Player& p, View& v, int frames, bool still = false) {
  // The view is changed in place, so the hero's place and facing carry over to a later call with
  // the same view. A decision is made on the screen as it was before the step it causes: a full
  // push to the right moves the hero 4 / 60, about 0.067 units, for the next frame to see.
  std::vector<Intent> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(p.Decide(v));
    if (still) continue;
    v.hero.x += out.back().stick.x * 4 / 60.0f;
    v.hero.y += out.back().stick.y * 3.2f / 60.0f;
    // A push straight up or down leaves the facing as it was.
    if (out.back().stick.x != 0) v.heroFacingLeft = out.back().stick.x < 0;
  }
  return out;
}

// Returns -1 when no frame matches, so callers test for a negative value before they use it as an
// index.
int FirstFrame(const std::vector<Intent>& seen, bool (*what)(const Intent&)) {
  for (size_t i = 0; i < seen.size(); ++i)
    if (what(seen[i])) return static_cast<int>(i);
  return -1;
}

bool Attacks(const Intent& i) { return i.attack; }
bool Moves(const Intent& i) { return i.stick.x != 0 || i.stick.y != 0; }

TEST(AutoplayPlayer, StepsTowardAFoeOutOfReachAndStrikesOneInReach) {
  struct Case {
    const char* what;
    Foe foe;
    bool facingLeft;
    float wantStickX;  // sign the stick takes at the end (0: stands)
    bool wantAttack;   // swings within the 40 frames
    float firstMove;   // sign of the first push, sideways (or up/down for a lane change)
  };
  // The distances are chosen against the 40 frames. A foe 6 units off cannot be reached, as the
  // hero covers at most 40 * 4 / 60 = 2.7 units, so the stick must still be pushed at the end. One
  // at 1.2 units is in reach from the start, and in the last case it is 0.7 units higher, so the
  // first push has to be upward.
  const Case cases[] = {
      {"far right: walks right, no swing", At(6, -1.2f), false, 1, false, 1},
      {"far left: walks left", At(-6, -1.2f), true, -1, false, -1},
      {"in reach, faced: swings standing", At(1.2f, -1.2f), false, 0, true, 0},
      {"in reach behind: turns, then swings", At(-1.2f, -1.2f), false, 0, true, -1},
      {"a lane apart: steps up to it, then swings", At(1.2f, -0.5f), false, 0, true, 1},
  };
  for (const Case& c : cases) {
    Player p(1.0, 3);
    View v = Arena();
    v.heroFacingLeft = c.facingLeft;
    v.enemies = {c.foe};
    const auto seen = Watch(p, v, 40);
    const Intent& last = seen.back();
    EXPECT_EQ(last.stick.x, c.wantStickX) << c.what;
    // Frame numbers, or -1 for "not once", which is why the order check below lets a missing
    // attack pass.
    const int attack = FirstFrame(seen, Attacks), move = FirstFrame(seen, Moves);
    EXPECT_EQ(attack >= 0, c.wantAttack) << c.what;
    if (c.firstMove != 0) {
      ASSERT_GE(move, 0) << c.what;
      EXPECT_TRUE(attack < 0 || move < attack) << c.what << ": moves before it swings";
      const engine::Vector2 first = seen[static_cast<size_t>(move)].stick;
      // A sideways push is judged by x; with x at zero the push is up or down and y is judged
      // instead.
      EXPECT_EQ(first.x != 0 ? first.x : first.y, c.firstMove) << c.what;
    }
  }
}

TEST(AutoplayPlayer, AtTheScreensEdgeItStopsPushingAndOnlyLinesUp) {
  // A boss beyond the edge, a lane lower: the hero does not move sideways however pushed.
  Player p(1.0, 4);
  View v = Arena();
  v.boss = At(2.0f, -1.8f);
  v.boss->hp = 600;
  std::vector<Intent> seen;
  for (int f = 0; f < 90; ++f) {
    // Only y follows the stick. x stays at 0 while the boss is 2 units away, so the player has to
    // notice that its pushing gets it nowhere. Lining up takes a 0.6 unit walk, about 11 frames of
    // the 90.
    seen.push_back(p.Decide(v));
    v.hero.y += seen.back().stick.y * 3.2f / 60.0f;
  }
  EXPECT_EQ(seen.front().stick.x, 1) << "it first tries to walk in";
  EXPECT_EQ(seen.back().stick.x, 0) << "then stops pushing against the edge";
  EXPECT_NEAR(v.hero.y, -1.8f, 0.15f) << "and lines up on the boss's lane";
}

TEST(AutoplayPlayer, ANewPlayerReactsLaterAndSwingsLessOftenThanAGoodOne) {
  View empty = Arena();
  View foe = Arena();
  foe.enemies = {At(1.2f, -1.2f)};
  // Half a second of empty screen comes first, so the foe appears as something new and the frame
  // of the first swing measures the delay. The hero stays still in both parts and the seed is the
  // same, which leaves skill as the difference.
  auto react = [&](double skill) {
    Player p(skill, 5);
    Watch(p, empty, 30, true);
    return Watch(p, foe, 300, true);
  };
  const auto slow = react(0.3), quick = react(0.9);
  const int slowFirst = FirstFrame(slow, Attacks), quickFirst = FirstFrame(quick, Attacks);
  // Both must have swung at all: a -1 for the quick one would pass the comparison below.
  ASSERT_GE(slowFirst, 0);
  ASSERT_GE(quickFirst, 0);
  EXPECT_GT(slowFirst, quickFirst);
  auto count = [](const std::vector<Intent>& s) { return std::count_if(s.begin(), s.end(), Attacks); };
  EXPECT_GT(count(quick), count(slow));
}

TEST(AutoplayPlayer, AGoodPlayerStepsOffTheBossLineWhenItWindsUpAndANewOneMostlyDoesNot) {
  // The same player watches a calm boss for 40 frames and then the same scene with the boss
  // striking, and just the second part is searched. The boss stands to the right, so away from it
  // means a negative x.
  auto dodges = [](double skill, uint64_t seed) {
    Player p(skill, seed);
    View calm = Arena();
    calm.boss = At(1.5f, -1.2f);
    calm.heroFacingLeft = false;
    Watch(p, calm, 40, true);
    View windup = calm;
    windup.boss->striking = true;
    const auto seen = Watch(p, windup, 40);
    // A dodge moves up or down the band and away from the boss.
    return std::any_of(seen.begin(), seen.end(), [](const Intent& i) { return i.stick.y != 0 && i.stick.x < 0; });
  };
  // A single seed could go either way, so twenty are counted: at least 16 of 20 for the skilled
  // player and at most 6 of 20 for the new one. Each result adds 0 or 1.
  int good = 0, fresh = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) good += dodges(0.95, seed), fresh += dodges(0.25, seed);
  EXPECT_GE(good, 16);
  EXPECT_LE(fresh, 6);
}

TEST(AutoplayPlayer, DrinksFromTheBarWhenLowAndCastsAtACrowdOnlyWithTheMana) {
  struct Case {
    const char* what;
    float hp, mp;
    int potion;       // on bar slot 2
    int wantDrink;    // slot, or -1
    bool wantSkill;
  };
  // Low health is 30 of 200. The skill is entered below with 20, between the two mana values, so
  // 100 is enough and 10 is not. A drink of 1 is the index of the second bar slot, the one filled
  // here.
  const Case cases[] = {
      {"low health, health potion: drinks", 30, 100, 3002, 1, false},
      {"low health, only a mana potion: no drink", 30, 100, 3005, -1, true},
      {"healthy: casts at the crowd", 200, 100, 3002, -1, true},
      {"no mana for the skill, mana potion: drinks it", 200, 10, 3005, 1, false},
      {"no mana, no potion: swings instead", 200, 10, 0, -1, false},
  };
  for (const Case& c : cases) {
    Player p(1.0, 11);
    View v = Arena();
    v.hp = c.hp;
    v.mp = c.mp;
    v.bar[1].potion = c.potion;
    v.bar[1].count = c.potion ? 1 : 0;
    v.skills[0] = {true, true, 20};
    // Three foes within about 2 units of the hero, on both sides, make the crowd.
    v.enemies = {At(1.2f, -1.2f), At(-1.0f, -1.2f), At(2.0f, -1.3f)};
    // The screen stands still, so only the first thing it does counts.
    const auto seen = Watch(p, v, 60, true);
    int drink = -1;
    bool skill = false;
    for (const Intent& i : seen) {
      // Frames that neither drink nor cast are passed over; swings and steps before the choice do
      // not matter.
      if (i.drink < 0 && i.skill < 0) continue;
      drink = i.drink;
      skill = i.skill == 0;
      break;
    }
    EXPECT_EQ(drink, c.wantDrink) << c.what;
    EXPECT_EQ(skill, c.wantSkill) << c.what;
  }
}

// One player sees the window's two stages in turn, so the second stage also shows that it goes on
// pressing after its first choice.
TEST(AutoplayPlayer, TakesTheReviveThroughTheWindowsButtonsAndNothingElseWhileDead) {
  Player p(0.6, 2);
  View dead = Arena();
  dead.fighting = false;
  dead.heroDead = true;
  dead.buttons = {{"watch", {327, 288}, "box/watch"}, {"giveUp", {527, 288}, "box/giveUp"}};
  auto seen = Watch(p, dead, 60, true);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Intent& i) { return i.press == "watch"; }));
  // Covers the whole first stage, so a single wrong press or step in any of the 60 frames fails
  // it.
  EXPECT_FALSE(std::any_of(seen.begin(), seen.end(), [](const Intent& i) { return i.press == "giveUp" || Moves(i); }));
  dead.buttons = {{"revive", {427, 288}, "box/revive"}};
  seen = Watch(p, dead, 60, true);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Intent& i) { return i.press == "revive"; }));
}

TEST(AutoplayPlayer, TheSameSeedPlaysTheSameAndAnotherSeedAimsElsewhere) {
  View v = Arena();
  v.enemies = {At(5, -1.8f), At(-4, -0.7f)};
  // Each trace starts a new player on its own copy of the view and records the hero's height after
  // every frame. Heights are compared exactly, so one differing decision in 400 frames shows,
  // which is what the same seed must not give and another seed must.
  auto trace = [&](uint64_t seed) {
    Player p(0.5, seed);
    std::vector<float> out;
    View moving = v;
    for (int f = 0; f < 400; ++f) {
      const Intent i = p.Decide(moving);
      moving.hero.x += i.stick.x * 4 / 60.0f;
      moving.hero.y += i.stick.y * 3.2f / 60.0f;
      out.push_back(moving.hero.y);
    }
    return out;
  };
  EXPECT_EQ(trace(7), trace(7));
  EXPECT_NE(trace(7), trace(8));
}

// The hands: taps last one frame, the stick reverses through its middle,
// and points land where the design screen says.
TEST(AutoplayHands, TapsReleaseNextFrameAndTheStickReversesThroughItsMiddle) {
  testing_support::EngineHarness h;
  autoplay::Hands hands;
  hands.record = true;
  View v = Arena();
  v.buttons = {{"watch", {100, 400}, "box/watch"}};
  // One frame of the engine's input without the rest of the engine: the frame is begun before the
  // hands act, so the pressed and released checks speak of this frame.
  auto frame = [&](Intent i) {
    h.engine.input.BeginFrame();
    hands.Apply(i, v, h.engine);
  };
  Intent up;
  up.stick = {0, 1};
  up.attack = true;
  frame(up);
  EXPECT_TRUE(h.engine.input.GetPadButtonDown(engine::PadButton::South));
  // The attack is left unset, so the button pressed in the frame before has to come up by itself.
  Intent down;
  down.stick = {0, -1};
  frame(down);
  EXPECT_FALSE(h.engine.input.GetPadButton(engine::PadButton::South));
  EXPECT_EQ(h.engine.input.padStick().y, 0) << "the first frame of a reversal rests";
  // The same wish a second time: the stick went from 1 to 0 and now reaches -1.
  frame(down);
  EXPECT_EQ(h.engine.input.padStick().y, -1);

  Intent press;
  press.press = "watch";
  frame(press);
  EXPECT_TRUE(h.engine.input.pointerDown());
  EXPECT_NEAR(h.engine.input.pointerPosition().x, 100, 0.01);
  // The button is placed 400 down from the top and the engine counts from the bottom, so the
  // pointer lands at 480 - 400 = 80.
  EXPECT_NEAR(h.engine.input.pointerPosition().y, 480 - 400, 0.01) << "design y counts from the top";
  // Asking for the same button again right away gives the release of the first tap, not a second
  // press.
  frame(press);
  EXPECT_TRUE(h.engine.input.pointerUp());
  // A name that is not among the view's buttons has no point to press, and the pointer must stay
  // up.
  Intent ghost;
  ghost.press = "no such button";
  frame(ghost);
  EXPECT_FALSE(h.engine.input.pointerDown());
}

}  // namespace
