/*
 * Checks what blows, healing and costs do to the hero's health and mana, and how death and revival
 * run. Most tests call the hero's methods directly and read the result at once from its fields,
 * the floating texts and the list of played sounds. Only reactions, flights and the end of the
 * fight need steps. The death test also goes through the director, which shows the window, stops
 * the fight and brings the hero back.
 */
#include <gtest/gtest.h>

#include "battle/GameManager2D.h"
#include "engine/ui/Text.h"
#include "support/HeroFixture.h"

namespace {

class HeroDamage : public testing_support::HeroFixture {
 protected:
  // The hero's floating texts, oldest first.
  std::vector<engine::Text*> HeroTips() {
    // Oldest first holds as long as the scene lists its objects in the order they were created.
    std::vector<engine::Text*> out;
    for (engine::GameObject* o : h.scene().objects())
      if (o->name == "tips_hero(Clone)") out.push_back(o->GetComponent<engine::Text>());
    return out;
  }
  int Plays(const std::string& clip) {
    auto p = Played();
    return static_cast<int>(std::count(p.begin(), p.end(), clip));
  }
};

TEST_F(HeroDamage, DefenceTakesItsPercentOffAndABlowBelowOneMisses) {
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  struct Case {
    float defend, hp;
    float blow;
    float hpAfter;
    const char* text;
    engine::Color color;
  } cases[] = {
      {20, 200, 10, 192, "-8", red},
      {50, 200, 1, 200, "Miss", green},
      {0, 200, 12.9f, 188, "-12", red},  // an ordinary blow truncates first
      {0, 5, 30, 0, "-30", red},         // health stops at 0
  };
  // With 20 defence a blow of 10 becomes 10 * 0.8 = 8 and leaves 192. With 50, a blow of 1 becomes
  // 0.5, which is below 1 and counts as a miss. The last blow shows its full 30 although only 5
  // health was left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    BuildHero();
    h.engine.service<engine::AudioMixer>().ClearPlayed();
    hero->heroInfo->defend = c.defend;
    hero->_hp = c.hp;
    hero->TakeDamage(c.blow);
    EXPECT_FLOAT_EQ(hero->_hp, c.hpAfter);
    EXPECT_TRUE(hero->isDamage) << "the reaction plays for a miss too";
    auto tips = HeroTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->text, c.text);
    EXPECT_EQ(tips[0]->color, c.color);
    EXPECT_EQ(Plays("hurt"), 1);
    EXPECT_EQ(hero->isDie, c.hpAfter == 0);
    EXPECT_EQ(Plays("die"), c.hpAfter == 0 ? 1 : 0);
  }
}

TEST_F(HeroDamage, OneLightBlowPerReactionButEveryHeavyBlowCounts) {
  BuildHero();
  hero->TakeDamage(10);
  hero->TakeDamage(10);
  // The second light blow falls into the reaction to the first and is dropped, so 10 is lost and
  // not 20.
  EXPECT_FLOAT_EQ(hero->_hp, 190);
  Step(1);
  EXPECT_EQ(hero->heroState, HeroState::DAMAGE);
  ASSERT_TRUE(StepUntil([&] { return !hero->isDamage; }));
  EXPECT_EQ(hero->heroState, HeroState::IDLE);

  int launches = 0;
  hero->TakeBigDamage(10);
  hero->TakeBigDamage(10);
  // Both heavy blows count, 190 - 20 = 170, though no step runs between them.
  EXPECT_FLOAT_EQ(hero->_hp, 170);
  bool wasFlying = false;
  StepUntil([&] {
    // Counts only the change from ground to air, so a flight lasting many steps is one launch.
    if (hero->isFly && !wasFlying) ++launches;
    wasFlying = hero->isFly;
    return !hero->isBossDamage && hero->canControl;
  });
  EXPECT_EQ(launches, 1);
}

TEST_F(HeroDamage, ACastingOrDeadHeroTakesNothing) {
  BuildHero();
  hero->isSkill2 = true;
  hero->TakeDamage(50);
  hero->TakeBigDamage(50);
  EXPECT_FLOAT_EQ(hero->_hp, 200);
  EXPECT_FALSE(hero->isDamage || hero->isBossDamage);
  hero->isSkill2 = false;
  hero->_hp = 0;
  h.engine.service<engine::AudioMixer>().ClearPlayed();
  // Called directly, without TakeDamage in front, to show that a hero at 0 health is turned away
  // here as well.
  hero->CheckHP(10);
  EXPECT_FLOAT_EQ(hero->_hp, 0);
  EXPECT_TRUE(Played().empty());
  // Covers the two blows during the cast too, as no text from them may be left in the scene.
  EXPECT_TRUE(HeroTips().empty());
}

TEST_F(HeroDamage, HealingShowsTheAmountAskedForAndStopsAtTheMaximum) {
  BuildHero();
  hero->startHp = 100;
  hero->_hp = 90;
  hero->AddHP(50);
  // Health stops at startHp, a gain of 10, while the text still shows the 50 asked for.
  EXPECT_FLOAT_EQ(hero->_hp, 100);
  hero->startMp = 100;
  hero->_mp = 10;
  hero->AddMP(20);
  EXPECT_FLOAT_EQ(hero->_mp, 30);
  auto tips = HeroTips();
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0]->text, "+50");
  EXPECT_EQ(tips[1]->text, "+20");
  hero->CostHP(500);
  hero->CostMP(500);
  EXPECT_FLOAT_EQ(hero->_hp, 0);
  EXPECT_FLOAT_EQ(hero->_mp, 0);
  EXPECT_FALSE(hero->isDie) << "costs are no blows";
}

TEST_F(HeroDamage, DeathStopsTheFightAndTheReviveSetsTheHeroBackBesideTheCamera) {
  engine::GameObject* window = nullptr;
  BuildHero([&](engine::Scene& s) {
    window = s.CreateObject("ShowVedioWindow");
    window->SetActive(false);
    director->showVedioWindow = window;
  });
  // Nearly empty, so that the 100 checked after the revival can only come from a refill.
  hero->_mp = 3;
  hero->TakeDamage(500);
  ASSERT_TRUE(StepUntil([&] { return !GameSetting::isGame; }));
  EXPECT_TRUE(window->activeSelf());
  EXPECT_FALSE(hero->canControl);
  Step(1);
  EXPECT_EQ(hero->heroState, HeroState::IDLE);
  EXPECT_TRUE(hero->animator->isStop);
  EXPECT_TRUE(hero->isFly) << "the death frame comes before the landing";
  // The fight has stopped, but the body still comes down to rest.
  const float takeOff = hero->originalPosY;
  // The landing must not depend on isGame, which is already false here.
  ASSERT_TRUE(StepUntil([&] { return !hero->isFly; }));
  EXPECT_FLOAT_EQ(hero->transform().position().y, takeOff);

  cameraT->SetLocalPosition({6, cameraT->localPosition().y, cameraT->localPosition().z});
  director->timerTime = 20;
  director->OnReliveClick();
  // Standing on open ground near the middle of the view, not at its edge.
  EXPECT_NEAR(hero->transform().position().x, 6, 2.01f);
  EXPECT_FLOAT_EQ(hero->transform().position().y, -1.25f);
  EXPECT_FALSE(hero->isFly);
  EXPECT_FLOAT_EQ(hero->_hp, 200);
  EXPECT_FLOAT_EQ(hero->_mp, 100);
  EXPECT_FALSE(hero->isDie || hero->isDamage || hero->isBossDamage);
  EXPECT_TRUE(hero->canControl);
  EXPECT_FALSE(hero->animator->isStop);
  EXPECT_TRUE(GameSetting::isGame);
  EXPECT_FALSE(window->activeSelf());
  // 95 / 2 is an integer division and gives 47, so the timer goes from 20 to 67.
  EXPECT_FLOAT_EQ(director->timerTime, 20 + 95 / 2);
  EXPECT_TRUE(director->isVedio);
  // One more step shows that nothing is left over from the flight to lift the hero again.
  Step(1);
  EXPECT_FALSE(hero->isFly);
  EXPECT_FLOAT_EQ(hero->transform().position().y, -1.25f);
  EXPECT_TRUE(hero->isGround);

  hero->TakeDamage(500);  // the second death is final
  ASSERT_TRUE(StepUntil([&] { return !GameSetting::isGame; }));
  // The revival has been used, so this death ends the fight without offering the window again.
  EXPECT_FALSE(window->activeSelf());
  Step(50);
  EXPECT_FALSE(GameSetting::isGame) << "nothing may restart a fight after the last death";
}

}  // namespace
