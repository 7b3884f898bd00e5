/*
 * Checks what blows do to an enemy: hit points, damage numbers, combo count, the reaction or
 * flight, and death with its pay and removal. Stand places an enemy beside the hero, a test
 * strikes it through TakeDamage or TakeBigDamage, and the engine is stepped until a state or a
 * motion is reached. Whether a hit counts depends on flags left by earlier hits, so two
 * parameterised tests play lists of hits with a set number of steps after each. Durations are
 * found by counting steps of 0.02 s. The random choice of a drop is sampled separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/AudioMixer.h"
#include "enemies/EnemyFixture.h"

using namespace testing_support;

namespace {

struct EnemyDamage : EnemyFixture {
  EnemyAI2D* ai = nullptr;
  /// An enemy standing 1.5 to the hero's right, facing it, out of reach.
  void Stand(EnemySpawnData info = Info()) {
    ai = Spawn({1.5f, 0}, info);
    Step(1);
    // Set after the step, so the facing holds whatever that first step did.
    ai->SetDrict(-1);
  }
  // Counts the death sound of enemy 1001, the id Spawn uses by default.
  int Cries() {
    auto p = Played();
    return static_cast<int>(std::count(p.begin(), p.end(), "Sound/enemy/die_1001"));
  }
};

TEST_F(EnemyDamage, ANormalHitByNameCountsShowsItsNumberAndReelsAwayFromTheHero) {
  Stand();
  EXPECT_EQ(ai->gameObject().SendMessage("TakeDamage", engine::Arg(7)), 1);
  EXPECT_FLOAT_EQ(ai->mHP, 13);
  EXPECT_EQ(director->hitCount, 1);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"-7"}));
  EXPECT_FLOAT_EQ(BarFill(*ai), 13.0f / 20.0f);

  ai->SetDrict(1);  // turned away: the reaction turns it back
  // Taken before the reaction's first step, so the whole push is measured.
  const float x0 = ai->transform().position().x;
  Step(1);
  ASSERT_EQ(ai->state, EnemyAIState::DAMAGE);
  const int steps = StepsUntilState(*ai, EnemyAIState::IDLE, 100);
  ASSERT_GT(steps, 0);
  EXPECT_FALSE(ai->isDamage);
  EXPECT_EQ(ai->transform().localScale().x, -1);
  // Away from the hero on its left: 0.03 per reaction step, and a shove that
  // starts at hitShove and halves every step, so that the blow is seen.
  float pushed = 0;
  // Three steps, for example, give 3 * 0.03 plus hitShove * (1 + 0.5 + 0.25).
  for (int k = 0; k < steps; ++k) pushed += 0.03f + ai->hitShove / static_cast<float>(1 << k);
  EXPECT_NEAR(ai->transform().position().x - x0, pushed, 1e-4f);
  // The formula above would also agree with a hitShove of 0, so this demands that the shove adds
  // at least 0.15.
  EXPECT_GT(pushed, 0.03f * static_cast<float>(steps) + 0.15f);

  // A float from a blow is a whole number of hit points.
  ai->gameObject().SendMessage("TakeDamage", engine::Arg(2.9f));
  // 13 - 2 = 11: the 2.9 is cut to 2, where rounding would leave 10.
  EXPECT_FLOAT_EQ(ai->mHP, 11);
  EXPECT_EQ(director->hitCount, 2);
}

struct Hit {
  bool big;
  int value;
  // With 0 the next hit lands in the same step, before the enemy has reacted.
  int stepsAfter;
};
struct HitCase {
  const char* name;
  std::vector<Hit> hits;
  float hp;
  // The number of hits that count, which is also the number of damage texts expected on screen.
  int combo;
  bool thrown;
  // Found by GoogleTest through the argument's type, so a failure prints the case name instead of
  // raw bytes.
  friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class EnemyHits : public EnemyDamage, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHits, TheFlagsDecideWhichHitsCount) {
  const HitCase& c = GetParam();
  Stand();
  for (const Hit& hit : c.hits) {
    if (hit.big)
      ai->TakeBigDamage(hit.value);
    else
      ai->TakeDamage(hit.value);
    Step(hit.stepsAfter);
  }
  // Gives a last hit with no steps of its own time to take effect before the flags are read.
  Step(3);
  EXPECT_FLOAT_EQ(ai->mHP, c.hp);
  EXPECT_EQ(director->hitCount, c.combo);
  EXPECT_EQ(static_cast<int>(Numbers().size()), c.combo) << "one number per counted hit";
  EXPECT_EQ(ai->isFly, c.thrown);
}

// Each enemy starts with 20 hit points and each hit takes 4. Two normal hits in one step leave 16,
// since the second is refused, while a big hit still counts during a normal reaction. In flight a
// second big hit is refused but one normal hit counts: 20 - 4 - 4 = 12, and the third hit changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyHits,
    ::testing::Values(HitCase{"two_normal_hits_in_one_step", {{false, 4, 0}, {false, 4, 0}}, 16, 1, false},
                      HitCase{"normal_then_big_before_the_reaction_ends", {{false, 4, 1}, {true, 4, 0}}, 12, 2, true},
                      HitCase{"two_big_hits_in_one_flight", {{true, 4, 5}, {true, 4, 0}}, 16, 1, true},
                      HitCase{"one_normal_hit_counts_while_flying", {{true, 4, 5}, {false, 4, 2}, {false, 4, 0}}, 12, 2,
                              true},
                      HitCase{"after_the_reaction_the_next_hit_counts", {{false, 4, 20}, {false, 4, 0}}, 12, 2,
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyDamage, ABigHitThrowsItBackwardsOnceAndItGetsUpHalfASecondAfterLanding) {
  // The hero is on the left both times, so trying both facings proves that the throw follows the
  // facing and not the hero's place.
  for (int facing : {-1, 1}) {
    SCOPED_TRACE(facing);
    Stand(Info(100));
    ai->SetDrict(facing);
    const engine::Vector3 start = ai->transform().position();
    ai->TakeBigDamage(5);
    float lastVy = 1e9f;
    int airSteps = 0;
    bool steady = true;
    // Landing means no vertical speed at or below the starting height after at least one step in
    // flight. The height test is needed because the speed may also be 0 at the top of the arc.
    ASSERT_TRUE(StepUntil([&] {
      if (!ai->isFly) return false;
      const float vy = ai->_rigidbody2D->velocity().y;
      if (vy == 0 && ai->transform().position().y <= start.y + 1e-4f && airSteps > 0) return true;
      // The launch is given once; every later step only takes gravity off.
      if (airSteps > 0 && std::fabs(lastVy - vy - ai->_gravity * 0.02f) > 1e-3f) steady = false;
      EXPECT_EQ(ai->body->sprite, ai->animaSprites->anima_die.back()) << "the knocked-down frame in flight";
      lastVy = vy;
      ++airSteps;
      return false;
    }));
    EXPECT_TRUE(steady);
    // Up at 15 units/s and down again at the template's gravity.
    const float airTime = 2 * 15 / ai->_gravity;
    // 15 / gravity going up and the same coming down; the tolerance is three steps.
    EXPECT_NEAR(airSteps * 0.02f, airTime, 0.06f);
    const engine::Vector3 landed = ai->transform().position();
    EXPECT_NEAR(landed.y, start.y, 1e-4f);
    // Thrown away from the way it faces at 5 units/s.
    EXPECT_NEAR(landed.x - start.x, -5 * (airSteps * 0.02f) * static_cast<float>(facing), 0.15f);
    EXPECT_FALSE(ai->canMove);

    int lying = 0;
    // The comma expression counts a step and yields false, so `lying` ends as the steps spent on
    // the ground, about 25 for half a second.
    ASSERT_TRUE(StepUntil([&] { return ai->canMove || (++lying, false); }, 100));
    EXPECT_NEAR(lying * 0.02f, 0.5f, 0.05f);
    EXPECT_EQ(ai->state, EnemyAIState::IDLE);
    EXPECT_FALSE(ai->isFly || ai->isBigDamage || ai->isDamage);
    EXPECT_FALSE(ai->animator->isStop);
    // Removed at once, so the next facing starts with a new enemy and no remains of this one.
    h.scene().DestroyImmediate(&ai->gameObject());
  }
}

struct DeathCase {
  const char* name;
  std::vector<Hit> hits;
  // The expected texts in order; their count is also the expected combo.
  std::vector<std::string> numbers;
  float hp;
  friend void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }
};

class EnemyDeath : public EnemyDamage, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(EnemyDeath, HitPointsAtZeroKillAndPayOnce) {
  const DeathCase& c = GetParam();
  Stand(Info(20, 5, 2, 10));
  // Read before the hits, so the check is on the gain: 10 once, however many hits follow.
  const int purse = director->myMoney;
  for (const Hit& hit : c.hits) {
    if (hit.big)
      ai->TakeBigDamage(hit.value);
    else
      ai->TakeDamage(hit.value);
    Step(hit.stepsAfter);
  }
  EXPECT_TRUE(ai->isDie);
  EXPECT_FLOAT_EQ(ai->mHP, c.hp);
  EXPECT_EQ(Numbers(), c.numbers);
  EXPECT_EQ(director->hitCount, static_cast<int>(c.numbers.size())) << "hits on the dead count for nothing";
  EXPECT_EQ(director->myMoney, purse + 10);
  EXPECT_EQ(moneyText->text, std::to_string(purse + 10));
  EXPECT_FLOAT_EQ(BarFill(*ai), 0.0f);
}

// A blow of 30 against 20 shows its full -30 while the hit points stop at 0. In the second case a
// big hit follows a normal one in the same step and still counts, so 20 - 10 - 10 reaches 0
// exactly. In the third, three more hits on the dead add no number and no pay.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyDeath,
    ::testing::Values(DeathCase{"a_blow_larger_than_the_hit_points", {{false, 30, 0}}, {"-30"}, 0},
                      DeathCase{"exactly_to_zero", {{false, 10, 0}, {true, 10, 0}}, {"-10", "-10"}, 0},
                      DeathCase{"further_hits_on_the_dead_do_nothing",
                                {{true, 30, 0}, {false, 5, 3}, {true, 5, 3}, {false, 5, 0}},
                                {"-30"},
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyDamage, TheDeadAreThrownCryOnceBlinkAndVanishWithTheirBar) {
  Stand();
  engine::GameObject* bar = &ai->mBar->gameObject();
  // These turn empty when their objects are destroyed, which the raw pointers cannot tell.
  engine::Ref<engine::GameObject> enemyRef(&ai->gameObject()), barRef(bar);
  // Drops earlier sounds, so Cries counts from the fatal blow on.
  h.engine.service<engine::AudioMixer>().ClearPlayed();
  ai->TakeDamage(25);
  Step(1);
  EXPECT_EQ(ai->state, EnemyAIState::DIE);
  ASSERT_TRUE(StepUntil([&] { return ai->isFly && ai->transform().position().y > -1.0f; }, 30)) << "thrown";
  ASSERT_TRUE(StepUntil([&] { return ai->_rigidbody2D->velocity() == engine::Vector2{0, 0}; }, 100)) << "lands";
  EXPECT_EQ(Cries(), 1);

  int afterLanding = 0;
  bool blinked = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Must come first: once the enemy is destroyed, `ai` may no longer be read.
        if (!enemyRef) return true;
        if (ai->body->color.a < 0.9f) {
          if (!blinked) {
            EXPECT_GE(afterLanding * 0.02f, 1.0f) << "the blink waits a second";
          }
          blinked = true;
        }
        ++afterLanding;
        return false;
      },
      200));
  EXPECT_TRUE(blinked);
  // About 80 steps from landing to removal, give or take four: the one-second wait and then the
  // blinking.
  EXPECT_NEAR(afterLanding * 0.02f, 1.6f, 0.08f);
  EXPECT_FALSE(barRef) << "the bar goes with it";
  EXPECT_EQ(enemies->childCount(), 0);
  EXPECT_EQ(Cries(), 1);
}

TEST_F(EnemyDamage, KilledWhileLyingItWaitsForItsGetUpThenIsThrownAgain) {
  Stand();
  engine::Ref<engine::GameObject> enemyRef(&ai->gameObject());
  const float ground = ai->transform().position().y;
  ai->TakeBigDamage(5);
  // Gets the throw under way first; an enemy that has not left the ground also has zero velocity
  // and would pass for landed.
  Step(5);
  ASSERT_TRUE(StepUntil([&] { return ai->_rigidbody2D->velocity() == engine::Vector2{0, 0}; }, 100));
  ai->TakeDamage(50);
  // 0.3 s, well inside the half second it lies after a throw, so the death must not have lifted it
  // yet.
  Step(15);
  EXPECT_NEAR(ai->transform().position().y, ground, 1e-4f) << "still lying until GetUp";
  ASSERT_TRUE(StepUntil([&] { return ai->transform().position().y > ground + 0.5f; }, 40)) << "thrown once more";
  EXPECT_TRUE(StepUntil([&] { return !enemyRef; }, 200));
}

struct DropCase {
  // Chances in percent; the third size gets the rest, so 50 and 30 leave 20.
  int little, middle;
  double expect[3];
};

TEST_F(EnemyDamage, DropIndicesFollowTheSizeChancesWithBothKindsEqually) {
  Stand();
  for (const DropCase& c : {DropCase{50, 30, {0.5, 0.3, 0.2}}, DropCase{30, 50, {0.3, 0.5, 0.2}},
                            DropCase{20, 30, {0.2, 0.3, 0.5}}}) {
    SCOPED_TRACE(c.little);
    int bySize[3] = {}, firstKind = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
      // The index holds two choices: idx % 3 is the size and idx < 3 the first kind, so 4 is the
      // middle size of the second kind.
      const int idx = ai->RandItem(c.little, c.middle, 100 - c.little - c.middle);
      ASSERT_GE(idx, 0);
      ASSERT_LT(idx, 6);
      ++bySize[idx % 3];
      if (idx < 3) ++firstKind;
    }
    // With 20000 draws the standard deviation of a share is at most about 0.0035, so 0.015 leaves
    // over four of them and chance failures are rare.
    for (int s = 0; s < 3; ++s) EXPECT_NEAR(bySize[s] / double(n), c.expect[s], 0.015) << "size " << s;
    EXPECT_NEAR(firstKind / double(n), 0.5, 0.015);
  }
}

}  // namespace
