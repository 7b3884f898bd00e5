/*
 * Puts a spawned boss through normal, big and fatal hits, then steps the simulation and reads its
 * hit points, bars, damage numbers, sounds and scene objects. SpawnBoss has to come first in a
 * test, because it sets the boss pointer the other helpers use, and BossInfo gives 100 hit points
 * by default. Some tests write the boss's state or flags directly to reach a situation at once.
 * Tests that run until the boss is removed watch it through engine::Ref handles instead of that
 * raw pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/Map.h"
#include "engine/audio/AudioMixer.h"
#include "enemies/boss_fixture.h"

using namespace testing_support;
using State = Boss::BossState;

namespace {

struct BossDamage : BossFixture {
  float OverheadFill() {
    return boss->mBar->transform().Find("enemyBar")->gameObject().GetComponent<engine::Image>()->fillAmount();
  }
  /// A normal hit that lands at once, whatever the reel before it.
  void Hit(int value) {
    // TakeDamage drops a normal hit while this flag is set, so clearing it saves stepping through
    // the reel between two hits.
    boss->isDamage = false;
    boss->TakeDamage(value);
  }
};

TEST_F(BossDamage, TheBarSwitchesToItsSecondHalfAndLightsTheFlameAtHalfHealth) {
  SpawnBoss({3, 0});
  engine::Slider* first = BossBarSlider("bossBar");
  engine::Slider* second = BossBarSlider("bossBar2");
  engine::GameObject* fire = h.scene().FindByPath("UI/BossBar/fire");

  // The hero's blows arrive by name.
  EXPECT_EQ(boss->gameObject().SendMessage("TakeDamage", engine::Arg(30)), 1);
  EXPECT_FLOAT_EQ(boss->hp, 70);
  EXPECT_NEAR(OverheadFill(), 0.7f, 1e-5f);
  // The first slider covers the upper half of the hit points: (70 - 50) / 50 = 0.4.
  EXPECT_NEAR(first->value(), 0.4f, 1e-5f);
  EXPECT_FALSE(boss->isAngly);
  EXPECT_FALSE(fire->activeSelf());

  Hit(30);
  EXPECT_FLOAT_EQ(boss->hp, 40);
  EXPECT_TRUE(boss->isAngly);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_TRUE(second->gameObject().activeSelf());
  // The second slider covers the lower half: 40 / 50 = 0.8, and after 25 more 15 / 50 = 0.3.
  EXPECT_NEAR(second->value(), 0.8f, 1e-5f);
  EXPECT_TRUE(fire->activeSelf());

  Hit(25);
  EXPECT_NEAR(second->value(), 0.3f, 1e-5f);
  EXPECT_TRUE(boss->isAngly);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"-30", "-30", "-25"}));
  EXPECT_EQ(director->hitCount, 3);
}

TEST_F(BossDamage, ExactlyHalfIsTheSecondHalf) {
  SpawnBoss({3, 0});
  Hit(50);
  EXPECT_TRUE(boss->isAngly);
  EXPECT_NEAR(BossBarSlider("bossBar2")->value(), 1.0f, 1e-5f);
}

TEST_F(BossDamage, HitsDuringASkillAreLostAndOnlyOneNormalHitPerReel) {
  SpawnBoss({3, 0});
  boss->state = State::Skill;
  boss->TakeDamage(10);
  boss->TakeBigDamage(10);
  EXPECT_FLOAT_EQ(boss->hp, 100);
  EXPECT_EQ(director->hitCount, 0);
  EXPECT_TRUE(Numbers().empty());

  boss->state = State::Idle;
  // No step runs between these calls, so the first hit's flag is still set when the third arrives;
  // the big hit is not held back by it, which gives 100 - 10 - 10 = 80.
  boss->TakeDamage(10);
  boss->TakeBigDamage(10);
  boss->TakeDamage(10);
  EXPECT_FLOAT_EQ(boss->hp, 80) << "a normal and a big hit both count, a second normal one does not";
  EXPECT_EQ(director->hitCount, 2);
}

TEST_F(BossDamage, AReelingBossBacksAwayFromTheHeroSlowly) {
  SpawnBoss({3, 0});
  boss->SetDrict(-1);
  const float x0 = boss->transform().position().x;
  boss->TakeDamage(5);
  int steps = 0;
  Step(1);
  ASSERT_EQ(boss->state, State::Damage);
  while (boss->state == State::Damage && steps < 100) {
    Step(1);
    ++steps;
  }
  EXPECT_EQ(boss->state, State::Idle);
  EXPECT_FALSE(boss->isDamage);
  EXPECT_EQ(boss->transform().localScale().x, -1) << "faces the hero on its left";
  const float moved = boss->transform().position().x - x0;
  EXPECT_GT(moved, 0);
  // At 0.3 units/s a 0.02 s step moves it 0.006. The step before the loop is added to the count,
  // and the tolerance of two steps leaves room at either end of the reel.
  EXPECT_NEAR(moved, 0.3f * 0.02f * static_cast<float>(steps + 1), 0.3f * 0.02f * 2);
}

TEST_F(BossDamage, ABigHitThrowsItAndItGetsUpHalfASecondAfterLanding) {
  SpawnBoss({3, 0});
  const float ground = boss->transform().position().y;
  boss->TakeBigDamage(5);
  // Height has to be seen first, or the landing check below could pass before the boss has left
  // the ground.
  ASSERT_TRUE(StepUntil([&] { return boss->transform().position().y > ground + 0.5f; }, 30)) << "thrown";
  ASSERT_TRUE(StepUntil([&] { return boss->isFly && boss->transform().position().y <= ground + 1e-4f; }, 100));
  int lying = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        ++lying;
        return boss->state == State::Idle;
      },
      100));
  EXPECT_NEAR(lying * 0.02f, 0.5f, 0.08f);
  EXPECT_FALSE(boss->isFly);
  EXPECT_FALSE(boss->isBigDamage);
  EXPECT_TRUE(boss->canMove);
}

TEST_F(BossDamage, DeathSlowsTimeDarkensTheMapAndRemovesTheBossWhichWinsTheLevel) {
  SpawnBoss({3, 0});
  engine::Ref<engine::GameObject> bossRef(&boss->gameObject()), barRef(&boss->mBar->gameObject());
  const int purse = director->myMoney;
  h.engine.service<engine::AudioMixer>().ClearPlayed();
  // 150 is more than its 100 hit points, so this kills; the normal hit after it must add neither
  // coins nor combo.
  boss->TakeBigDamage(150);
  boss->TakeDamage(10);
  EXPECT_TRUE(boss->isDie);
  EXPECT_EQ(director->myMoney, purse + 100) << "coins once";
  EXPECT_EQ(director->hitCount, 1);

  const int last = static_cast<int>(boss->animaSprites->anima_die.size()) - 1;
  ASSERT_TRUE(StepUntil([&] { return boss->state == State::Die && boss->animator->index == last; }, 200));
  Step(1);
  EXPECT_TRUE(boss->animator->isStop) << "the death frame holds";
  EXPECT_FLOAT_EQ(director->time().timeScale, 0.2f);
  engine::Transform& map = h.scene().Find("Map")->transform();
  ASSERT_GT(map.childCount(), 0);
  EXPECT_EQ(map.GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->color, Map::kDarkened) << "darkened, not black";
  auto played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Sound/boss/2001/die"), 1);

  // Gone 2 s + 3 x 0.2 s of game time after the last frame.
  float gameTime = 0;
  // At a time scale of 0.2 a 0.02 s step would add only 0.004 s, so 2.6 s may take about 650
  // steps; hence the high limit.
  ASSERT_TRUE(StepUntil(
      [&] {
        if (!bossRef) return true;
        gameTime += director->time().deltaTime;
        return false;
      },
      2000));
  EXPECT_NEAR(gameTime, 2.6f, 0.1f);
  EXPECT_FALSE(barRef) << "the overhead bar goes with it";
  EXPECT_EQ(enemies->childCount(), 0);
  EXPECT_TRUE(StepUntil([] { return !GameSetting::isGame; }, 120)) << "the level is won";
}

TEST_F(BossDamage, DyingDuringAHitCrySkipsTheCryAndSlowMotionButStillGoes) {
  SpawnBoss({3, 0});
  engine::Ref<engine::GameObject> bossRef(&boss->gameObject());
  boss->TakeDamage(10);
  Step(2);  // the hit cry sets the sound latch
  ASSERT_TRUE(boss->isSound);
  h.engine.service<engine::AudioMixer>().ClearPlayed();
  // The fatal blow falls while isSound is still set, so neither the death cry nor the slow motion
  // may start.
  boss->TakeBigDamage(200);
  ASSERT_TRUE(StepUntil([&] { return boss->animator->isStop; }, 200));
  Step(1);
  EXPECT_FLOAT_EQ(director->time().timeScale, 1.0f);
  auto played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Sound/boss/2001/die"), 0);
  EXPECT_TRUE(StepUntil([&] { return !bossRef; }, 400));
}

TEST_F(BossDamage, TheSpawnEntryPicksThePortrait) {
  struct Case {
    int id;
    const char* portrait;
  };
  // Neighbouring cases want different portraits, so a spawn that left the icon alone would fail.
  for (const Case& c : {Case{2003, "ui/boss/2003"}, Case{2004, "ui/boss/2004"}, Case{2002, "ui/boss/2002"}}) {
    SpawnBoss({3, 0}, BossInfo(c.id));
    EXPECT_EQ(BossIcon::share->bossIcon->sprite->path, c.portrait) << c.id;
  }
  // The loop ended on 2002, so 2004 is shown again as the known portrait that the unknown ids must
  // leave in place.
  SpawnBoss({3, 0}, BossInfo(2004));
  EnemySpawnData other = BossInfo(2004);
  other.enemyId = 2005;
  boss->SetEnemyInfo(other);
  EXPECT_EQ(BossIcon::share->bossIcon->sprite->path, "ui/boss/2004") << "unknown ids leave it";
  BossIcon::share->SetBossIcon(7);
  EXPECT_EQ(BossIcon::share->bossIcon->sprite->path, "ui/boss/2004") << "no such portrait";
}

}  // namespace
