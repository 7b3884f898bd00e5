/*
 * Spawns ordinary enemies at an offset from the hero and steps the simulation to check their
 * setup, thinking, walking, swinging, ground limits and drawing order. The offset fixes distance
 * and side, while SetDrict turns the enemy, 1 for right and -1 for left. Info carries hit points,
 * attack and thinking time; a short thinking time brings a swing quickly, and a long one keeps
 * swings out of tests about something else. The name is read and the frames are split during the
 * first step, so what that step should use must be set before it and its results read after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameSetting.h"
#include "enemies/EnemyKinds.h"
#include "engine/ui/RectTransform.h"
#include "enemies/EnemyFixture.h"
#include "hero/BarFollow.h"

using namespace testing_support;

namespace {

struct EnemyBehaviour : EnemyFixture {};

TEST_F(EnemyBehaviour, OrdinaryTemplatesCarryTheEnemyAndSplitTheirFramesByName) {
  for (const OrdinaryEnemyKind& k : kOrdinaryEnemyKinds) {
    const int id = k.id;
    SCOPED_TRACE(id);
    EnemyAI2D* ai = Spawn({3, 0}, Info(), id);
    Step(1);
    engine::GameObject& o = ai->gameObject();
    EXPECT_EQ(o.name, std::to_string(id) + "(Clone)");
    EXPECT_EQ(o.tag, "Enemy");
    EXPECT_EQ(o.layer, h.engine.layers.NameToLayer("People"));
    EXPECT_EQ(ai->enemyId, id);
    ASSERT_NE(ai->body, nullptr);
    EXPECT_EQ(ai->body->gameObject().name, "body");
    // The animator draws through the body's own renderer, the one whose sprite and sorting order
    // other tests read.
    EXPECT_EQ(ai->animator->sr, ai->body);
    ASSERT_NE(ai->mShadow, nullptr);
    EXPECT_NE(ai->dieSound, nullptr);

    // atk_00-07, dam_00-02, die_00-04, idl_00-05, wal_00-07.
    const AnimaSprites& a = *ai->animaSprites;
    const std::pair<const SpriteArray*, std::pair<const char*, size_t>> motions[] = {
        {&a.anima_atk1, {"atk", 8}}, {&a.anima_damage, {"dam", 3}}, {&a.anima_die, {"die", 5}},
        {&a.anima_idle, {"idl", 6}}, {&a.anima_walk, {"wal", 8}}};
    for (auto& [frames, expect] : motions) {
      // The size is checked too, since a list that had lost frames would still hold nothing but
      // the right prefix.
      ASSERT_EQ(frames->size(), expect.second) << expect.first;
      for (const engine::Sprite* s : *frames) EXPECT_EQ(s->name.substr(0, 3), expect.first);
    }

    ASSERT_NE(ai->mBar, nullptr);
    EXPECT_EQ(ai->mBar->transform().parent(), &barManager->transform()) << "bars live under BarManager";
    // The bar is not a child of the enemy, so BarFollow on the enemy has to hold the link to it.
    EXPECT_EQ(o.GetComponent<BarFollow>()->recTransform.get(), ai->mBar->GetComponent<engine::RectTransform>());
    EXPECT_FLOAT_EQ(BarFill(*ai), 1.0f);
  }
}

TEST_F(EnemyBehaviour, FramesJoinAMotionByTheirFirstThreeLettersOnly) {
  EnemyAI2D* ai = Spawn({3, 0});
  Step(1);
  // Holds the sprites that the enemy's lists merely point to; it is sized up front so their
  // addresses stay put.
  std::vector<engine::Sprite> store(10);
  // The lists hold positions in this array, so wal_b and wal_a must come out as 0 and 9. "idle"
  // and "diet" join by their first three letters, while "xyz" matches no motion.
  const char* names[] = {"wal_b", "at", "atk_0", "Atk_1", "", "idle", "dam", "diet", "xyz", "wal_a"};
  ai->_sprites.clear();
  for (size_t i = 0; i < store.size(); ++i) {
    store[i].name = names[i];
    ai->_sprites.push_back(&store[i]);
  }
  // The first step has already filled the motions, so the exact lists below also show that a
  // second split replaces them and does not add to them.
  ai->SplitSprites();
  EXPECT_EQ(ai->walklist, (std::vector<int>{0, 9})) << "loader order kept";
  EXPECT_EQ(ai->atklist, (std::vector<int>{2})) << "too short and upper case join nothing";
  EXPECT_EQ(ai->idlelist, (std::vector<int>{5}));
  EXPECT_EQ(ai->damagelist, (std::vector<int>{6}));
  EXPECT_EQ(ai->dielist, (std::vector<int>{7}));
  EXPECT_EQ(ai->animaSprites->anima_walk, (SpriteArray{&store[0], &store[9]}));
  EXPECT_EQ(ai->animaSprites->anima_atk1, (SpriteArray{&store[2]}));
}

TEST_F(EnemyBehaviour, TheKindComesFromTheNameAndPicksTheFrameFolder) {
  for (auto [name, kind] : {std::pair{"1003(Clone)", 1003}, std::pair{"1004", 1004}, std::pair{"12ab(Clone)", 1001}}) {
    SCOPED_TRACE(name);
    EnemyAI2D* ai = Spawn({3, 0});  // a 1001 template
    // Renamed before the first step, because that is when the kind is taken from the name; "12ab"
    // names no kind and ends up as 1001.
    ai->gameObject().name = name;
    Step(1);
    EXPECT_EQ(ai->enemyId, kind);
    ASSERT_FALSE(ai->animaSprites->anima_idle.empty());
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(ai->animaSprites->anima_idle.front()->path.rfind("enemy/" + std::to_string(kind) + "/", 0), 0u);
    h.scene().DestroyImmediate(&ai->gameObject());
  }
}

TEST_F(EnemyBehaviour, WithinReachItThinksThenSwingsOnceAndThinksAgain) {
  EnemyAI2D* ai = Spawn({1.0f, 0}, Info(20, 5, 2));
  ai->SetDrict(-1);
  const int firstWait = StepsUntilState(*ai, EnemyAIState::ATK);
  // 2 s of 0.02 s steps, and the timer must pass it strictly.
  EXPECT_GE(firstWait, 100);
  // 2 / 0.02 is 100 steps; passing 2 s strictly takes one more, and the rest is room for rounding
  // and the change of state.
  EXPECT_LE(firstWait, 103);
  EXPECT_FLOAT_EQ(hero->_hp, 200);

  ASSERT_GT(StepsUntilState(*ai, EnemyAIState::IDLE, 200), 0);
  EXPECT_FLOAT_EQ(hero->_hp, 195) << "one blow although the blow frame lasts several steps";
  EXPECT_FALSE(ai->isAtk);
  EXPECT_FALSE(ai->isMakeAtk);

  const int secondWait = StepsUntilState(*ai, EnemyAIState::ATK);
  // One step fewer than the first time is allowed, as the step that returns it to IDLE may already
  // count towards the new wait.
  EXPECT_GE(secondWait, 99);
  EXPECT_LE(secondWait, 103);
}

TEST_F(EnemyBehaviour, AnAttackCutShortAfterItsBlowLetsTheNextSwingLand) {
  EnemyAI2D* ai = Spawn({1.0f, 0}, Info(100, 5, 0.1f));
  ai->SetDrict(-1);
  ASSERT_TRUE(StepUntil([&] { return hero->_hp < 200; }, 200));
  ASSERT_EQ(ai->state, EnemyAIState::ATK);
  ai->TakeDamage(1);  // reels before the swing's last frame
  ASSERT_GE(StepsUntilState(*ai, EnemyAIState::DAMAGE, 5), 0);
  ASSERT_GE(StepsUntilState(*ai, EnemyAIState::ATK, 200), 0);
  ASSERT_GE(StepsUntilState(*ai, EnemyAIState::IDLE, 200), 0);
  // Two blows of 5 take the hero from 200 to 190. If the mark that limits a swing to one blow
  // outlived the interrupted swing, the second would do nothing and leave 195.
  EXPECT_FLOAT_EQ(hero->_hp, 190);
}

// dx and dy place the enemy relative to the hero, so with a positive dx the hero is on its left
// and facing -1 turns it towards him.
struct ReachCase {
  const char* name;
  float dx, dy;
  int facing;
  bool lands;
  // GoogleTest calls this to print a parameter; without it a failing case would show up as raw
  // bytes.
  friend void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }
};

class EnemyReach : public EnemyFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(EnemyReach, SwingsAndTheBlowLandsOnlyCloseInFrontAndLevel) {
  const ReachCase& c = GetParam();
  EnemyAI2D* ai = Spawn({c.dx, c.dy}, Info(20, 5, 0.1f));
  ai->SetDrict(c.facing);
  ASSERT_GE(StepsUntilState(*ai, EnemyAIState::ATK, 100), 0) << "within reach it thinks and swings";
  // Taken as ATK begins and again when it ends, because lining up happens inside that state.
  const float dyBefore = std::fabs(ai->transform().position().y - hero->transform().position().y);
  ASSERT_GE(StepsUntilState(*ai, EnemyAIState::IDLE, 200), 0);
  const float dyAfter = std::fabs(ai->transform().position().y - hero->transform().position().y);
  EXPECT_FLOAT_EQ(hero->_hp, c.lands ? 195.0f : 200.0f);
  // Starting 0.7 off, it closes to about 0.5, which is within atk_disY but still beyond
  // kBlowToleranceY, so it misses. Starting 0.45 off, it is already within atk_disY, stays where
  // it is and misses too.
  if (dyBefore > ai->atk_disY) {
    EXPECT_LE(dyAfter, ai->atk_disY) << "lined up before swinging";
    EXPECT_GT(dyAfter, EnemyAI2D::kBlowToleranceY);
  } else {
    EXPECT_FLOAT_EQ(dyAfter, dyBefore) << "no lining up within atk_disY";
  }
}

// At exactly 1.3 the enemy swings but the blow misses, so the limit belongs to the decision and
// not to the blow. Heights of 0.3 and 0.45 lie on either side of the blow's tolerance.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyReach,
    ::testing::Values(ReachCase{"exactly_atk_dis_swings_but_misses", 1.3f, 0, -1, false},
                      ReachCase{"just_inside_lands", 1.25f, 0, -1, true},
                      ReachCase{"off_by_0_3_lands", 0.9f, 0.3f, -1, true},
                      ReachCase{"off_by_0_45_swings_without_lining_up_and_misses", 0.9f, 0.45f, -1, false},
                      ReachCase{"off_by_0_7_lines_up_to_0_5_and_misses", 0.9f, 0.7f, -1, false},
                      ReachCase{"hero_behind_swings_at_the_air", 0.9f, 0, 1, false},
                      ReachCase{"facing_right_with_the_hero_ahead_lands", -0.9f, 0, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyBehaviour, BeyondEightItWalksAtOnceAndAtEightItWaits) {
  EnemyAI2D* far = Spawn({8.5f, 0}, Info(20, 5, 10));
  EnemyAI2D* edge = Spawn({8.0f, 0}, Info(20, 5, 10));  // exactly 8 away
  Step(1);
  EXPECT_EQ(far->state, EnemyAIState::WALK);
  EXPECT_EQ(edge->state, EnemyAIState::IDLE);
  // With the step before, this makes 41 steps or 0.82 s, short of the one-second draw, so chance
  // cannot yet have sent the edge enemy walking.
  Step(40);
  EXPECT_EQ(edge->state, EnemyAIState::IDLE) << "the middle band draws only once a second";
  EXPECT_EQ(far->state, EnemyAIState::WALK);
}

TEST_F(EnemyBehaviour, WalkingHeadsForTheHeroAndFacesIt) {
  EnemyAI2D* ai = Spawn({9, 0.3f}, Info(20, 5, 10));
  Step(2);  // the decision makes it walk, the next handler moves it
  ASSERT_EQ(ai->state, EnemyAIState::WALK);
  const engine::Vector3 before = ai->transform().position();
  Step(1);
  const engine::Vector3 after = ai->transform().position();
  const engine::Vector3 heroPos = hero->transform().position();
  const float moved = std::hypot(after.x - before.x, after.y - before.y);
  // One step at 1.2 units/s is 0.024 along the path; moving that far on each axis would come to
  // about 0.034 and fail.
  EXPECT_NEAR(moved, 1.2f * 0.02f, 1e-4f);
  // Along the line to the hero.
  const float toX = heroPos.x - before.x, toY = heroPos.y - before.y;
  // Dividing by the length moved leaves only the direction, which is compared with the line from
  // the old position to the hero.
  EXPECT_NEAR((after.x - before.x) / moved, toX / std::hypot(toX, toY), 1e-3f);
  EXPECT_EQ(ai->transform().localScale().x, -1) << "the hero is on its left";
}

TEST_F(EnemyBehaviour, WalkingAtTheHerosXKeepsTheFacing) {
  // Right on top of the hero there is no way to head: it must not step anywhere.
  for (auto [facing, dy] : {std::pair{1, 0.6f}, std::pair{-1, 0.6f}, std::pair{-1, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << facing << " " << dy);
    EnemyAI2D* ai = Spawn({0, dy}, Info(20, 5, 10));
    Step(1);
    ai->SetDrict(facing);
    // Forced, since it would not set out at once this close. With dy 0 the distance itself is
    // zero, and dividing by it would give a position that is not a number.
    ai->state = EnemyAIState::WALK;
    Step(1);
    EXPECT_EQ(ai->transform().localScale().x, static_cast<float>(facing));
    EXPECT_FLOAT_EQ(ai->transform().position().x, hero->transform().position().x) << "no sideways drift";
    h.scene().DestroyImmediate(&ai->gameObject());
  }
}

TEST_F(EnemyBehaviour, TheGroundBandHoldsOnTheGroundAndOnlyItsFloorInTheAir) {
  EnemyAI2D* high = Spawn({3, 0.95f});   // y -0.3
  EnemyAI2D* low = Spawn({-3, -1.05f});  // y -2.3
  Step(1);
  // The band runs from y -2.0 to -0.5, so starts at -0.3 and -2.3 are brought to the nearer edge.
  EXPECT_FLOAT_EQ(high->transform().position().y, -0.5f);
  EXPECT_FLOAT_EQ(low->transform().position().y, -2.0f);

  high->TakeBigDamage(1);
  Step(10);
  EXPECT_TRUE(high->isFly);
  EXPECT_GT(high->transform().position().y, -0.5f) << "a thrown enemy may rise above the band";
}

TEST_F(EnemyBehaviour, NearerCharactersDrawOverTheOnesBehindThemOnScreenOnly) {
  EnemyAI2D* front = Spawn({2, 0});
  EnemyAI2D* back = Spawn({2.5f, 0.3f});
  EnemyAI2D* behindHero = Spawn({-1.0f, 0.3f}, Info(20, 5, 100));
  EnemyAI2D* offA = Spawn({7, 0});
  EnemyAI2D* offB = Spawn({7.5f, 0.3f});
  Step(2);
  // A lower y counts as nearer, and a higher sorting order is drawn on top.
  EXPECT_GT(front->body->sortingOrder, back->body->sortingOrder);
  EXPECT_LT(behindHero->body->sortingOrder, hero->animator->sr->sortingOrder)
      << "the hero draws itself; its own renderer carries its order";
  // These two also differ by 0.3 in height, so equal orders show that neither was sorted.
  EXPECT_EQ(offA->body->sortingOrder, 5) << "off the screen nothing is sorted";
  EXPECT_EQ(offB->body->sortingOrder, 5);
}

TEST_F(EnemyBehaviour, WhileTheFightStandsStillEveryEnemyIdlesAndAThrownOneComesDown) {
  EnemyAI2D* near = Spawn({1.0f, 0}, Info(20, 5, 0.1f));
  near->SetDrict(-1);
  EnemyAI2D* far = Spawn({9, 0}, Info(20, 5, 0.1f));
  EnemyAI2D* thrown = Spawn({-3, 0});
  Step(1);
  thrown->TakeBigDamage(1);
  Step(8);
  ASSERT_TRUE(thrown->isFly);

  GameSetting::isGame = false;
  Step(1);  // the walk handler still runs once, then it idles
  const float farX = far->transform().position().x;
  // 2 s is twenty times the thinking time of the near enemy, so a swing would have had ample time
  // to show.
  Step(100);
  EXPECT_EQ(near->state, EnemyAIState::IDLE);
  EXPECT_EQ(far->state, EnemyAIState::IDLE);
  EXPECT_FLOAT_EQ(far->transform().position().x, farX);
  EXPECT_FLOAT_EQ(hero->_hp, 200) << "no swing while stopped";
  // Nothing hangs in the air when a fight ends: it lands and lies there or gets up.
  EXPECT_NEAR(thrown->transform().position().y, hero->transform().position().y, 1e-4f);

  GameSetting::isGame = true;
  // Holds whether it got up during the stop or only now, as canMove is true either way.
  EXPECT_TRUE(StepUntil([&] { return thrown->canMove; }, 200)) << "it is up again";
  EXPECT_NEAR(thrown->transform().position().y, hero->transform().position().y, 1e-4f);
}

}  // namespace
