/*
 * Checks what sets the four bosses apart: the frame, damage and kind of each blow, the effects
 * they send out, how they move during a skill and how they choose one. Tests place a boss, start
 * one motion by writing its state and latches directly, then step until it ends or a condition
 * holds. The hero is often pinned, because a knock or a drift would change the distance that
 * decides the outcome. Motions are timed by the animator's frame index, so the expected frames are
 * tied to the animations.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/boss_fixture.h"

using namespace testing_support;
using State = Boss::BossState;

namespace {

struct BossCharacters : BossFixture {
  /// Starts the close attack (skill -1) or the given skill of the boss.
  void Begin(int skill) {
    boss->thinkTime = 100;  // no close-range pick replaces the motion
    // Marks the close-range pick as already made. The call that would clear it is not pending, so
    // the motion runs undisturbed.
    boss->isRandAtk = true;
    if (skill < 0) {
      boss->state = State::Atk;
      return;
    }
    boss->state = State::Skill;
    // Marks the skill as drawn, so the boss keeps the number set below instead of choosing one at
    // random.
    boss->isRandSkill = true;
    boss->skillState = static_cast<Boss::SkillState>(skill);
  }
  // Looks up an instance by the name that instantiating gives it, and returns null while none has
  // been spawned, so callers can poll it.
  BossEffect* Effect(const std::string& name) {
    engine::GameObject* o = h.scene().Find(name + "(Clone)");
    return o ? o->GetComponent<BossEffect>() : nullptr;
  }
};

struct MotionCase {
  const char* name;
  int id;
  int skill;  // -1: the close attack
  float atk;
  float distance;  // boss to the right of the hero
  // A blow is its damage, whether it knocks down, and the animator frame it lands on. An empty
  // list means that the motion must not hurt at all.
  std::vector<Blow> blows;
};

void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

struct BossMotions : BossCharacters, ::testing::WithParamInterface<MotionCase> {};

// Which blows each motion lands, of what kind, on which frame, and that it ends.
TEST_P(BossMotions, BlowsAndEnd) {
  const MotionCase& c = GetParam();
  SpawnBoss({c.distance, 0}, BossInfo(c.id, 100, c.atk));
  // The boss stands to the right of the hero, so -1 turns it toward him.
  boss->SetDrict(-1);
  Begin(c.skill);
  // Compares the full list in order, so an extra, missing or repeated blow fails as well as a
  // wrong one.
  EXPECT_EQ(RunMotion(), c.blows);
  EXPECT_EQ(boss->state, State::Idle) << "the motion ends by itself";
  // These latches make the shout, blow and effect happen once per motion; one left set would
  // silence the next motion.
  EXPECT_FALSE(boss->isSound);
  EXPECT_FALSE(boss->isMakeAtk);
  EXPECT_FALSE(boss->isEffect);
  if (c.skill < 0) {
    // Reset at the end; the same step's decision at close range adds one step again.
    EXPECT_LE(boss->timerAtk, 0.02f + 1e-6f) << "a close attack resets its timer";
  }
}

// The dash with an attack of 12.5 expects 24 and not 25: the fraction is dropped first, then 12 is
// doubled. The ground blow is tried at 3.5 and at 4 units to pin its reach to strictly less than
// 4.
INSTANTIATE_TEST_SUITE_P(
    Frames, BossMotions,
    ::testing::Values(
        MotionCase{"ice_diva_slash_on_frame_1", 2001, -1, 25, 1, {{25, false, 1}}},
        MotionCase{"monk_chop_on_frame_2", 2002, -1, 25, 1, {{25, false, 2}}},
        MotionCase{"monkey_swing_on_frame_3", 2003, -1, 25, 1, {{25, false, 3}}},
        MotionCase{"heavyweight_bump_never_hurts", 2004, -1, 25, 1, {}},
        MotionCase{"monk_dash_doubles_the_whole_attack", 2002, 0, 12.5f, 1, {{24, true, 5}}},
        MotionCase{"monk_gong_smash_on_frame_3", 2002, 1, 25, 1, {{50, true, 3}}},
        MotionCase{"monkey_three_strikes_the_last_knocks_down", 2003, 0, 25, 1,
                   {{25, false, 2}, {25, false, 5}, {25, true, 7}}},
        MotionCase{"monkey_ground_blow_reaches_under_four", 2003, 1, 25, 3.5f, {{50, true, 6}}},
        MotionCase{"monkey_ground_blow_misses_at_four", 2003, 1, 25, 4, {}},
        MotionCase{"monkey_flurry_strikes_on_2_4_and_6", 2003, 2, 25, 1,
                   {{25, true, 2}, {25, true, 4}, {25, true, 6}}},
        MotionCase{"ice_diva_wave_is_left_to_its_effect", 2001, 0, 25, 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
  const char* name;
  int id;
  int cutAfter;  // the last frame acted on before the hero runs off
  std::vector<Blow> blows;  // of the next close attack
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

struct CutCloseAttacks : BossCharacters, ::testing::WithParamInterface<CutCase> {
  // Counts how often the boss's shout has been played so far; callers take the difference between
  // two counts.
  int Shouts() {
    const std::vector<std::string> p = Played();
    return static_cast<int>(std::count(p.begin(), p.end(), boss->heSound->path));
  }
};

// A close attack cut short leaves none of its latches behind: the next one
// shouts and strikes as a fresh one does.
TEST_P(CutCloseAttacks, TheNextCloseAttackShoutsAndStrikes) {
  const CutCase& c = GetParam();
  SpawnBoss({1, 0}, BossInfo(c.id, 100, 25));
  boss->SetDrict(-1);
  Begin(-1);
  const engine::Vector3 at = hero->transform().position();
  // Steps at least once, then on until the chosen frame has been reached. The check after the loop
  // makes sure the attack was still running at that moment.
  do {
    PinHero(at);
    Step(1);
  } while (boss->state == State::Atk && boss->animator->index < c.cutAfter);
  ASSERT_EQ(boss->state, State::Atk);
  ASSERT_TRUE(boss->isSound) << "the shout has played";

  // The hero got away: the two at opposite edges of the view.
  PinHero({-3.7f, at.y, 0});
  // That is 9.7 units between them, too far for a close attack, so the boss breaks off and runs.
  boss->transform().SetPosition({6, at.y, 0});
  Step(1);
  ASSERT_EQ(boss->state, State::Run);

  // Back at close range: the pick that starts the next close attack.
  PinHero(at);
  boss->transform().SetPosition({at.x + 1, at.y, 0});
  boss->SetDrict(-1);
  // A close-range pick can also be a skill, so it is repeated until it gives an attack. Going
  // through the real pick matters, since setting the state by hand would skip whatever it clears.
  for (int i = 0; i < 200 && boss->state != State::Atk; ++i) {
    boss->state = State::Idle;
    boss->isRandAtk = false;
    // Begin set thinkTime to 100, so the timer has to be above that for a pick to be due.
    boss->timerAtk = 1000;
    boss->FixedUpdate();
  }
  boss->CancelInvoke();  // no further pick during the attack
  ASSERT_EQ(boss->state, State::Atk);
  // The interrupted attack has already shouted once, and that must not count for the new one.
  const int before = Shouts();
  EXPECT_EQ(RunMotion(), c.blows);
  EXPECT_EQ(Shouts() - before, 1);
}

// The cuts fall on both sides of the blow: the monk chops on frame 2, so a cut at 1 leaves the
// shout latched and a cut at 2 leaves the blow latched too.
INSTANTIATE_TEST_SUITE_P(
    Frames, CutCloseAttacks,
    ::testing::Values(CutCase{"ice_diva_cut_after_her_slash", 2001, 1, {{25, false, 1}}},
                      CutCase{"monk_cut_between_shout_and_chop", 2002, 1, {{25, false, 2}}},
                      CutCase{"monk_cut_after_his_chop", 2002, 2, {{25, false, 2}}},
                      CutCase{"monkey_cut_after_his_swing", 2003, 3, {{25, false, 3}}},
                      CutCase{"heavyweight_cut_after_his_shout", 2004, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossCharacters, TheMonksDashSlidesAtTheGapAndStopsOnFrame9) {
  SpawnBoss({-3, 0}, BossInfo(2002, 100, 25));  // the hero 3 units to its right
  Begin(0);
  const engine::Vector3 at = hero->transform().position();
  // Negative means not measured yet; the dash goes to the right, so a real speed is above 0.
  float firstSpeed = -1, lastSpeed = -1;
  for (int i = 0; i < 300 && boss->state == State::Skill; ++i) {
    PinHero(at);
    Step(1);
    const int f = boss->animator->index;
    const float vx = boss->_rigidbody2D->velocity().x;
    // The sliding part of the dash. The first and last speeds seen in it are kept for the
    // comparison below.
    if (f >= 5 && f <= 8) {
      if (firstSpeed < 0) firstSpeed = vx;
      lastSpeed = vx;
      EXPECT_GT(vx, 0) << "toward the hero, frame " << f;
    }
    if (f == 9) {
      EXPECT_FLOAT_EQ(vx, 0) << "stopped";
    }
  }
  // The speed follows the gap: 3 units away gives about 3 units per second, less as the boss comes
  // nearer.
  EXPECT_NEAR(firstSpeed, 3, 0.1f);
  EXPECT_LT(lastSpeed, firstSpeed) << "slower as the gap shrinks";
  EXPECT_EQ(boss->transform().localScale().x, 1) << "faces the hero";
}

TEST_F(BossCharacters, TheHeavyweightsPunchOnlyStopsADriftAtItsEnd) {
  SpawnBoss({6, 0}, BossInfo(2004, 100, 25));
  Begin(1);
  // The drift is given by hand, to show that the punch leaves it alone until its last frame and
  // then sets it to 0.
  boss->_rigidbody2D->SetVelocity({1.5f, 0});
  Step(5);
  EXPECT_FLOAT_EQ(boss->_rigidbody2D->velocity().x, 1.5f) << "kept while punching";
  RunMotion();
  EXPECT_FLOAT_EQ(boss->_rigidbody2D->velocity().x, 0);
}

struct EffectCase {
  const char* name;
  int id, skill, facing;
  const char* effect;
  // Kept apart from `facing`, because some effects travel against the way the boss looks.
  float direction;  // world x sign of its travel
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

struct BossEffects : BossCharacters, ::testing::WithParamInterface<EffectCase> {};

TEST_P(BossEffects, CarryDoubleTheAttackAndTravel) {
  const EffectCase& c = GetParam();
  SpawnBoss({6, 0}, BossInfo(c.id, 100, 25));
  boss->SetDrict(c.facing);
  Begin(c.skill);
  const engine::Vector3 at = hero->transform().position();
  BossEffect* e = nullptr;
  // Stops on the very step in which the effect appears, so the animator index read afterwards is
  // the frame that spawned it.
  for (int i = 0; i < 100 && !e; ++i) {
    PinHero(at);
    Step(1);
    e = Effect(c.effect);
  }
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(boss->animator->index, 3) << "spawned on frame 3";
  // Twice the boss's attack of 25.
  EXPECT_FLOAT_EQ(e->atkPoint, 50);
  const float x0 = e->transform().position().x;
  // Ten steps of 0.02 s are 0.2 s, so at 4 units per second the effect covers 0.8 units.
  Step(10);
  EXPECT_NEAR((e->transform().position().x - x0) * c.direction, 4 * 0.2f, 0.05f) << "4 units per second";
  // The reference turns false once the object is destroyed, whereas the plain pointer `e` would be
  // left dangling.
  engine::Ref<engine::GameObject> alive(&e->gameObject());
  EXPECT_TRUE(StepUntil([&] { return !alive; }, 400)) << "an effect does not outlive its frames";
}

// For the ice diva the direction equals the facing; for both of the heavyweight's effects it is
// the opposite sign.
INSTANTIATE_TEST_SUITE_P(
    Travel, BossEffects,
    ::testing::Values(EffectCase{"ice_wave_goes_the_way_she_faces_left", 2001, 0, -1, "boss2001_skill1", -1},
                      EffectCase{"ice_wave_goes_the_way_she_faces_right", 2001, 0, 1, "boss2001_skill1", 1},
                      EffectCase{"blizzard_orb_facing_left", 2001, 1, -1, "boss2001_skill2", -1},
                      EffectCase{"heavyweight_shockwave_goes_behind_him", 2004, 0, -1, "boss2004_skill1", 1},
                      EffectCase{"heavyweight_ripple_goes_behind_him", 2004, 1, 1, "boss2004_skill2", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossCharacters, AnEffectKnocksDownTheHeroItReaches) {
  SpawnBoss({3, 0}, BossInfo(2001, 100, 25));
  boss->SetDrict(-1);
  Begin(1);  // the blizzard orb flies left at the hero
  // The hero starts with 200 hp. One hit of twice 25 leaves 150, so a second hit by the same orb
  // would show in the next check.
  ASSERT_TRUE(StepUntil([&] { return hero->_hp < 200; }, 200));
  EXPECT_FLOAT_EQ(hero->_hp, 150);
  EXPECT_TRUE(hero->isBossDamage);
}

TEST_F(BossCharacters, SkillChoiceFollowsTheCharactersTable) {
  struct Case {
    int id;
    int skills;
  };
  for (const Case& c : {Case{2001, 2}, Case{2002, 2}, Case{2003, 3}, Case{2004, 2}}) {
    SpawnBoss({5, 0}, BossInfo(c.id));
    std::vector<int> seen(static_cast<size_t>(c.skills));
    for (int i = 0; i < 600; ++i) {
      boss->state = State::Skill;
      // Cleared before each call, because OnSkill keeps an earlier choice while this is set and
      // would then count one skill 600 times.
      boss->isRandSkill = false;
      boss->OnSkill();
      // The skills are numbered from 0, so the state serves as the index of its own counter.
      ++seen[static_cast<size_t>(boss->skillState)];
    }
    // The ice diva casts her wave one time in three; the others draw evenly.
    if (c.id == 2001) {
      // With 600 draws the standard deviation of a third is about 0.019, so 0.06 allows roughly
      // three of them.
      EXPECT_NEAR(seen[0] / 600.0f, 1.0f / 3, 0.06f);
    } else {
      for (int n : seen) EXPECT_NEAR(n / 600.0f, 1.0f / static_cast<float>(c.skills), 0.07f) << c.id;
    }
  }
}

}  // namespace
