/*
 * Checks the decisions that bosses share: what they pick at close, middle and far range, how often
 * they pick, and how they turn, stay in the ground band and stop with the fight. Most tests put
 * the boss at a set distance, overwrite its state and timers, run a step and read the state that
 * comes out. Random picks are judged by their share over many draws. Game settings are static and
 * must be put back by the test that changes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "enemies/boss_fixture.h"

using namespace testing_support;
using State = Boss::BossState;

namespace {

struct BossBehaviour : BossFixture {};

struct PickCase {
  const char* name;
  float distance;  // from the hero
  float hp;        // of 100
  // Expected fractions of all draws. They need not add up to 1: in the middle band 0.25 + 0.5
  // leaves a quarter for outcomes not checked here.
  float skillShare, atkShare, runShare;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

struct BossPicks : BossFixture, ::testing::WithParamInterface<PickCase> {};

// The weights of the random picks: many decisions from the same situation.
TEST_P(BossPicks, ShareOfEachOutcome) {
  const PickCase& c = GetParam();
  SpawnBoss({c.distance, 0});
  boss->hp = c.hp;
  std::map<State, int> seen;
  // With 3000 draws a share of one half has a standard deviation of about 0.009, so the tolerance
  // of 0.03 is more than three of them.
  const int draws = 3000;
  for (int i = 0; i < draws; ++i) {
    // Every draw starts from the same situation. Without this reset the pick just made, its timers
    // and any movement would carry over into the next draw.
    boss->state = State::Idle;
    boss->isRandAtk = false;
    boss->timerAtk = 5;
    boss->timerRandState = 1;
    boss->timerIdle = 0;
    boss->transform().SetPosition({c.distance, -1.25f, 0});
    boss->FixedUpdate();
    ++seen[boss->state];
  }
  // The draws leave delayed calls pending, such as the reset of isRandAtk, and these must not fire
  // later.
  boss->CancelInvoke();
  auto share = [&](State s) { return static_cast<float>(seen[s]) / draws; };
  EXPECT_NEAR(share(State::Skill), c.skillShare, 0.03f);
  EXPECT_NEAR(share(State::Atk), c.atkShare, 0.03f);
  EXPECT_NEAR(share(State::Run), c.runShare, 0.03f);
}

// The threshold of 25 out of 100 counts as hurt: at 30 hp a close boss attacks in 0.8 of the
// draws, at 25 it casts in two thirds.
INSTANTIATE_TEST_SUITE_P(
    Weights, BossPicks,
    ::testing::Values(PickCase{"close_and_healthy_four_in_five_attacks", 1, 30, 0.2f, 0.8f, 0},
                      PickCase{"close_at_the_threshold_two_in_three_skills", 1, 25, 2.0f / 3, 1.0f / 3, 0},
                      PickCase{"middle_band_healthy_never_casts", 4, 30, 0, 0, 0.5f},
                      PickCase{"middle_band_hurt_casts_a_quarter", 4, 20, 0.25f, 0, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossBehaviour, FirstCloseRangePickAfterThinkTimeThenAtMostOncePerThinkTime) {
  SpawnBoss({1, 0});
  int steps = 0;
  // Either outcome will do, since the pick is random; the limit of 200 keeps a boss that does not
  // decide from hanging the test.
  while (boss->state != State::Atk && boss->state != State::Skill && steps < 200) {
    Step(1);
    ++steps;
  }
  // timerAtk must exceed 1 s: the 51st step of 0.02 s (or one later by rounding).
  EXPECT_GE(steps, 49);
  EXPECT_LE(steps, 52);
  EXPECT_TRUE(boss->isRandAtk);

  // Keep it idle at close range: no new pick while the reset is pending.
  for (int i = 0; i < 40; ++i) {
    // Put back to idle before each step, so that only the pending reset stands in the way of a new
    // pick.
    boss->state = State::Idle;
    Step(1);
    EXPECT_EQ(boss->state, State::Idle) << "step " << i;
  }
  // The 40 steps took 0.8 s, so a reset due after one second falls within the next 20.
  ASSERT_TRUE(StepUntil([&] { return !boss->isRandAtk; }, 20)) << "cleared by name after thinkTime";
}

TEST_F(BossBehaviour, ExactlyAtReachCountsAsTheMiddleBand) {
  // The hero's reach is exactly 2 here, so both comparisons are tried on their boundary.
  SpawnBoss({2, 0});
  boss->state = State::Run;
  boss->timerRandState = -100;  // no random pick in the way
  const float x0 = boss->transform().position().x;
  Step(1);
  EXPECT_EQ(boss->state, State::Run) << "the run stops only strictly inside reach";
  EXPECT_LT(boss->transform().position().x, x0);

  boss->transform().SetPosition({2, -1.25f, 0});
  boss->timerAtk = 0;
  boss->state = State::Idle;
  // A value other than 0, so that the reset checked below can be seen.
  boss->timerIdle = 5;
  Step(1);
  EXPECT_EQ(boss->state, State::Idle) << "idle starts a run only strictly beyond reach";
  EXPECT_FLOAT_EQ(boss->timerAtk, 0) << "no close-range timing";
  EXPECT_FLOAT_EQ(boss->timerIdle, 0);
}

TEST_F(BossBehaviour, AHeroRunningFarDuringASkillMakesTheBossAbandonItAndRun) {
  auto* b = SpawnBoss<BinNvAI2D>({5, 0});
  b->state = State::Skill;
  Step(3);
  EXPECT_EQ(b->state, State::Skill) << "the middle band does not interrupt a skill";
  EXPECT_TRUE(b->isRandSkill);
  // Remembered because the skill is drawn at random and has to be the same one after the
  // interruption.
  const auto chosen = b->skillState;
  // Hero and boss at the two edges of the view: more than 8 units apart.
  const engine::Vector3 heroAt = hero->transform().position();
  PinHero({-3.7f, -1.25f, 0});
  // From -3.7 to 6 is 9.7 units, well over the 8 at which a skill is dropped.
  b->transform().SetPosition({6, -1.25f, 0});
  Step(1);
  EXPECT_EQ(b->state, State::Run);
  PinHero(heroAt);

  // Back in range and casting again: the same skill, not a new draw.
  b->transform().SetPosition({5, -1.25f, 0});
  // Only the state is set. isRandSkill is still true from before, and that is what stops a new
  // draw.
  b->state = State::Skill;
  Step(1);
  EXPECT_EQ(b->skillState, chosen);
  EXPECT_TRUE(b->isRandSkill);
}

TEST_F(BossBehaviour, KeptInTheGroundBandAndIdleWhileTheFightIsNotRunning) {
  SpawnBoss({4, 0});
  boss->state = State::Run;
  // Above the band, and -3 further down is below it, so both limits are tried. The clamp has to
  // work even while the fight is stopped.
  boss->transform().SetPosition({4, 1, 0});
  GameSetting::isGame = false;
  Step(1);
  EXPECT_EQ(boss->state, State::Idle);
  EXPECT_FLOAT_EQ(boss->transform().position().y, GameSetting::MaxGroundHeight);
  boss->transform().SetPosition({4, -3, 0});
  Step(1);
  EXPECT_FLOAT_EQ(boss->transform().position().y, GameSetting::MinGroundHeight);
  // Static, so it would stay false for the tests that follow.
  GameSetting::isGame = true;
}

TEST_F(BossBehaviour, ADeadHeroStopsTheBossAtCloseRange) {
  SpawnBoss({1, 0});
  boss->state = State::Atk;
  hero->heroState = HeroState::DIE;
  // Called directly, so that no other object's update comes between the hero's death and the
  // boss's decision.
  boss->FixedUpdate();
  EXPECT_EQ(boss->state, State::Idle);
}

// The sign given is the sign of the x scale, with -1 for left. The effect rotation turns by 180
// degrees along with it.
TEST_F(BossBehaviour, FacingSetsScaleAndEffectRotation) {
  SpawnBoss({4, 0});
  boss->SetDrict(-1);
  EXPECT_FLOAT_EQ(boss->z_rotation, 0);
  EXPECT_FLOAT_EQ(boss->transform().localScale().x, -1);
  EXPECT_TRUE(boss->isLeftDriction);
  boss->SetDrict(1);
  EXPECT_FLOAT_EQ(boss->z_rotation, 180);
  EXPECT_FLOAT_EQ(boss->transform().localScale().x, 1);
  EXPECT_FALSE(boss->isLeftDriction);
}

TEST_F(BossBehaviour, CreationFindsTheScreenBarAndHidesItsSecondHalf) {
  SpawnBoss({4, 0});
  ASSERT_NE(boss->BossBar1, nullptr);
  ASSERT_NE(boss->BossBar2, nullptr);
  ASSERT_NE(boss->fireGameObject, nullptr);
  ASSERT_NE(boss->effectPos, nullptr);
  EXPECT_TRUE(boss->BossBar1->gameObject().activeInHierarchy());
  EXPECT_FALSE(boss->BossBar2->gameObject().activeSelf());
  EXPECT_FALSE(boss->fireGameObject->activeSelf());
  EXPECT_FLOAT_EQ(boss->mStartHP, 100);
  auto* pop = h.scene().Find("BossBar")->GetComponent<engine::tween::TweenComponent>();
  EXPECT_TRUE(pop->enabled()) << "the bar comes on screen";
}

}  // namespace
