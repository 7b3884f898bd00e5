#include <gtest/gtest.h>

#include "support/HeroFixture.h"

using engine::Key;

namespace {

class HeroMovement : public testing_support::HeroFixture {
 protected:
  void Hold(std::initializer_list<Key> keys, bool held) {
    for (Key k : keys) h.engine.input.SetKey(k, held);
  }
  engine::Vector3 pos() const { return hero->transform().position(); }
};

TEST_F(HeroMovement, KeysWalkTheHeroAndTurnIt) {
  const float side = 4 * 0.02f, vertical = 4 * 0.8f * 0.02f;
  struct Case {
    std::initializer_list<Key> keys;
    float dx, dy, scaleX;
  } cases[] = {
      {{Key::D}, side, 0, 1},
      {{Key::A}, -side, 0, -1},
      {{Key::D, Key::A}, 0, 0, -1},  // both moves cancel, left is applied last
      {{Key::W}, 0, vertical, 1},
      {{Key::S}, 0, -vertical, 1},
      {{Key::W, Key::A}, -side, vertical, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    BuildHero();
    Hold(c.keys, true);
    Step(1);  // the keys reach the latches at the end of this frame
    const engine::Vector3 before = pos();
    Step(5);
    EXPECT_NEAR(pos().x - before.x, 5 * c.dx, 1e-4);
    EXPECT_NEAR(pos().y - before.y, 5 * c.dy, 1e-4);
    EXPECT_EQ(hero->heroState, HeroState::WALK);
    EXPECT_EQ(hero->transform().localScale().x, c.scaleX);
    EXPECT_EQ(hero->isLeftDrict, c.scaleX < 0);
    EXPECT_EQ(hero->y_rotation, c.scaleX < 0 ? 180 : 0);
    Hold(c.keys, false);
    Step(2);
    EXPECT_EQ(hero->heroState, HeroState::IDLE);
  }
}

TEST_F(HeroMovement, TheBandStopsUpAndDownMoves) {
  struct Case {
    Key key;
    float limit;
  } cases[] = {{Key::W, -0.5f}, {Key::S, -2.0f}};
  for (const Case& c : cases) {
    BuildHero();
    Hold({c.key}, true);
    Step(100);
    EXPECT_FLOAT_EQ(pos().y, c.limit) << engine::KeyName(c.key);
    EXPECT_TRUE(hero->isGround);
    Hold({c.key}, false);
  }
}

TEST_F(HeroMovement, AStoppedBattleHoldsAnUncontrollableHeroIdle) {
  BuildHero();
  GameSetting::isGame = false;
  hero->canControl = false;
  hero->transform().SetLocalPosition({hero->transform().localPosition().x, 1, hero->transform().localPosition().z});  // far above the band: no clamp runs either
  hero->btnAtkPressed = true;
  Step(10);
  EXPECT_EQ(hero->heroState, HeroState::IDLE);
  EXPECT_FALSE(hero->isAtk);
  EXPECT_FLOAT_EQ(pos().y, 1);

  hero->canControl = true;  // alive and controllable: the step runs in full
  Step(1);
  EXPECT_TRUE(hero->isAtk);
  EXPECT_FLOAT_EQ(pos().y, -0.5f);
}

TEST_F(HeroMovement, AKnockDownThrowsTheHeroBackAndLandsItWhereItRose) {
  BuildHero();
  hero->isAtk = true;  // a combo in progress is dropped by the landing
  hero->atksList = {1};
  hero->TakeBigDamage(10);
  ASSERT_TRUE(StepUntil([&] { return hero->isFly; }));
  Step(2);
  EXPECT_FALSE(hero->isGround);
  EXPECT_FLOAT_EQ(hero->_rigidbody->velocity().x, -5);  // facing right, thrown left
  const float startX = pos().x;
  float highest = pos().y;
  ASSERT_TRUE(StepUntil([&] {
    highest = std::max(highest, pos().y);
    return !hero->isFly;
  }));
  EXPECT_GT(highest, -0.5f) << "a flight may leave the band upward";
  EXPECT_LT(pos().x, startX);
  EXPECT_FLOAT_EQ(pos().y, hero->originalPosY);
  EXPECT_FLOAT_EQ(hero->originalPosY, -1.25f);
  EXPECT_FALSE(hero->isAtk);
  ASSERT_TRUE(StepUntil([&] { return hero->canControl && !hero->isBossDamage && hero->heroState == HeroState::IDLE; }));
  EXPECT_TRUE(hero->isGround);
}

// Found by the built-in player: holding up on the band's top edge when a
// knock-down lands, the control step of the launching step lifted the hero
// above the band before the ground test, so it never left the ground as far
// as the state machine knew and flew off the top of the screen for good.
TEST_F(HeroMovement, AKnockDownWhileWalkingUpOnTheTopEdgeStillLands) {
  BuildHero();
  hero->transform().SetLocalPosition({0, -0.5f, 0});
  Hold({Key::W}, true);
  Step(3);
  ASSERT_FLOAT_EQ(pos().y, -0.5f) << "held at the band's top";
  hero->TakeBigDamage(10);
  ASSERT_TRUE(StepUntil([&] { return hero->isFly; }));
  ASSERT_TRUE(StepUntil([&] { return !hero->isFly; })) << "the flight ends";
  EXPECT_FLOAT_EQ(pos().y, -0.5f);
  Hold({Key::W}, false);
}

// Found by the built-in player: after the last blow the hero went on walking
// (up the street, "rising") behind the results panel for as long as a key or
// the stick was held, and a leap or a knock-down in the air had to land too.
TEST_F(HeroMovement, TheEndOfTheFightStopsTheHeroWhereItStands) {
  enum class Doing { HoldUp, HoldRight, Leap, KnockedDown };
  struct Case {
    Doing doing;
    bool won;
  } cases[] = {{Doing::HoldUp, true},  {Doing::HoldRight, false}, {Doing::Leap, true},
               {Doing::Leap, false},   {Doing::KnockedDown, true}, {Doing::KnockedDown, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    BuildHero();
    switch (c.doing) {
      case Doing::HoldUp: Hold({Key::W}, true); Step(5); break;
      case Doing::HoldRight: Hold({Key::D}, true); Step(5); break;
      case Doing::Leap:
        hero->_mp = 100;
        hero->btnSkill3Pressed = true;
        ASSERT_TRUE(StepUntil([&] { return hero->isFly; }));
        break;
      case Doing::KnockedDown:
        hero->TakeBigDamage(10);
        ASSERT_TRUE(StepUntil([&] { return hero->isFly; }));
        break;
    }
    if (c.won) director->OnGameWin(); else director->OnGameLose();
    Step(1);  // a latch already set may still act in this step
    const engine::Vector3 atEnd = pos();
    Step(200);
    bool flewAgain = false;
    for (int i = 0; i < 100; ++i) {
      Step(1);
      flewAgain = flewAgain || hero->isFly;
    }
    EXPECT_FALSE(flewAgain) << "a finished leap is not played again";
    EXPECT_TRUE(hero->isGround);
    EXPECT_EQ(hero->heroState, HeroState::IDLE);
    EXPECT_LE(pos().y, -0.5f);
    if (c.doing == Doing::HoldUp || c.doing == Doing::HoldRight) {
      EXPECT_FLOAT_EQ(pos().x, atEnd.x);
      EXPECT_FLOAT_EQ(pos().y, atEnd.y);
    } else {
      EXPECT_FLOAT_EQ(pos().y, -1.25f) << "landed where it rose";
    }
    Hold({Key::W, Key::D}, false);
  }
}

}  // namespace
