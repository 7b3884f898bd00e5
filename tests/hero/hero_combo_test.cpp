/*
 * Plays the hero's three-blow combo in a small scene and checks which targets are struck, by which
 * blow, on which frame and with which sounds. A press sets a latch on the hero, the steps after it
 * turn the latch into blows, and receivers placed around him record the messages they get. Each
 * test builds the hero first, then presses, steps until the attack is over and reads the records.
 * A blow is told by its first sprite, so the checks follow the sprite tables and not a blow
 * number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/HeroFixture.h"

using testing_support::DamageReceiver;

namespace {

class HeroCombo : public testing_support::HeroFixture {
 protected:
  // The latch is a flag and not a count: two presses with no step between them are one press.
  void Press() { hero->btnAtkPressed = true; }
  // Steps until the combo has ended, noting every blow that played.
  std::vector<const engine::Sprite*> RunCombo() {
    std::vector<const engine::Sprite*> blows;
    // Waits for the attack to begin, since the end condition below already holds while the hero
    // stands idle and would stop the run before the first blow.
    StepUntil([&] { return hero->isAtk; });
    StepUntil([&] {
      // The same first sprite on successive frames is one blow, so a blow is noted once however
      // many frames it plays.
      if (!hero->curSprites.empty() && (blows.empty() || blows.back() != hero->curSprites.front()))
        blows.push_back(hero->curSprites.front());
      return !hero->isAtk && hero->atksList.empty();
    });
    return blows;
  }
};

TEST_F(HeroCombo, ABlowStrikesOnlyEnemiesInFrontWithinReach) {
  struct Case {
    float x;
    const char* tag;
    bool struck;
  } cases[] = {
      {1.0f, "Enemy", true},      // in front, in reach
      {1.7f, "Enemy", true},      // just inside 1.8
      {2.2f, "Enemy", false},     // beyond the reach
      {-1.0f, "Enemy", false},    // behind
      {0.0f, "Enemy", false},     // level with the hero
      {1.0f, "Untagged", false},  // not an enemy
  };
  for (int facing : {1, -1}) {
    std::vector<DamageReceiver*> targets;
    BuildHero([&](engine::Scene& s) {
      // Mirrored with the facing: 1.7 becomes -1.7 for a hero turned left, so a target in front
      // stays in front and one table serves both ways.
      for (const Case& c : cases) targets.push_back(Receiver(s, {c.x * static_cast<float>(facing), 0}, c.tag));
    });
    hero->transform().SetLocalScale({static_cast<float>(facing), 1, 1});
    Press();
    RunCombo();
    for (size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(testing::Message() << "facing " << facing << ", target at " << cases[i].x << " " << cases[i].tag);
      if (cases[i].struck) {
        ASSERT_EQ(targets[i]->got.size(), 1u);
        EXPECT_EQ(targets[i]->got[0].message, "TakeDamage");
        EXPECT_EQ(targets[i]->got[0].value, 10);
        EXPECT_EQ(targets[i]->got[0].blow, frames->anima_atk1.front());
        EXPECT_EQ(targets[i]->got[0].index, 3);
      } else {
        EXPECT_TRUE(targets[i]->got.empty());
      }
    }
    EXPECT_EQ(hero->heroState, HeroState::IDLE);
    EXPECT_EQ(Count("swing(Clone)"), 1);
    // One swing for the whole blow, but a spark for each of the two targets struck, at 1.0 and
    // 1.7.
    EXPECT_EQ(Count("spark(Clone)"), 2);
  }
}

TEST_F(HeroCombo, ASecondPressWaitsForHalfOfBlowOneThenStrikesOnItsOwn) {
  DamageReceiver* enemy = nullptr;
  BuildHero([&](engine::Scene& s) { enemy = Receiver(s, {1, 0}); });
  Press();
  ASSERT_TRUE(StepUntil([&] { return !enemy->got.empty(); }));
  Press();
  // Stays -1 if blow 1 is not seen playing after the second press, which fails the check on it
  // below.
  int lastIndexOfBlow1 = -1;
  bool blow2Seen = false;
  StepUntil([&] {
    if (Playing(frames->anima_atk1)) lastIndexOfBlow1 = index();
    blow2Seen |= Playing(frames->anima_atk2);
    return !hero->isAtk;
  });
  ASSERT_TRUE(blow2Seen);
  EXPECT_GE(lastIndexOfBlow1, 3) << "blow 2 must wait until blow 1 is half played";
  ASSERT_EQ(enemy->got.size(), 2u);
  EXPECT_EQ(enemy->got[1].blow, frames->anima_atk2.front());
  EXPECT_EQ(enemy->got[1].index, 4);
}

// Presses made faster than the blows go wait for the blows in turn: none is
// skipped, each strikes once, and the fourth press makes blow 3 the knock-down.
TEST_F(HeroCombo, PressesFasterThanTheBlowsWaitForTheirBlowsInTurn) {
  // Seven presses give the same as four: presses past the fourth neither add a strike nor start
  // another combo.
  struct Case {
    int presses;
    std::vector<std::string> messages;
  } cases[] = {{2, {"TakeDamage", "TakeDamage"}},
               {3, {"TakeDamage", "TakeDamage", "TakeDamage"}},
               {4, {"TakeDamage", "TakeDamage", "TakeBigDamage"}},
               {7, {"TakeDamage", "TakeDamage", "TakeBigDamage"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.presses << " presses before blow 1 strikes");
    DamageReceiver* enemy = nullptr;
    BuildHero([&](engine::Scene& s) { enemy = Receiver(s, {1, 0}); });
    std::vector<const engine::Sprite*> blows;
    auto note = [&] {
      if (hero->isAtk && (blows.empty() || blows.back() != hero->curSprites.front())) blows.push_back(hero->curSprites.front());
    };
    // One press to a step, or the presses would merge in the latch. The blows are noted here too,
    // because the first one begins during this loop.
    for (int i = 0; i < c.presses; ++i) {
      Press();
      Step(1);
      note();
    }
    StepUntil([&] { return note(), !hero->isAtk; });
    EXPECT_EQ(enemy->messages(), c.messages);
    const std::vector<const engine::Sprite*> inTurn(
        {frames->anima_atk1.front(), frames->anima_atk2.front(), frames->anima_atk3.front()});
    // Two presses expect blows 1 and 2; four or seven are capped at the three there are.
    EXPECT_EQ(blows, std::vector<const engine::Sprite*>(inTurn.begin(), inTurn.begin() + std::min(c.presses, 3)));
    for (size_t i = 0; i < enemy->got.size(); ++i) EXPECT_EQ(enemy->got[i].blow, inTurn[i]) << "strike " << i;
    EXPECT_EQ(Count("heavy(Clone)"), c.presses >= 4 ? 1 : 0);
  }
}

// The first blow lands within 150 ms of the press, on its own strike frame,
// and each blow played through lasts as long as at its table rate.
TEST_F(HeroCombo, TheFirstBlowLandsSoonAfterThePressAndTheBlowKeepsItsLength) {
  DamageReceiver* enemy = nullptr;
  BuildHero([&](engine::Scene& s) { enemy = Receiver(s, {1, 0}); });
  Press();
  int steps = 0;  // frames of 20 ms each
  ASSERT_TRUE(StepUntil([&] { return ++steps, !enemy->got.empty(); }));
  // In whole steps of 20 ms the limit is seven, 140 ms; an eighth would make 160.
  EXPECT_LE(steps * 20, 150) << steps << " frames from the press to the hit";
  EXPECT_EQ(enemy->got[0].index, 3) << "still the strike frame of blow 1";

  int rest = 0;
  ASSERT_TRUE(StepUntil([&] { return ++rest, !hero->isAtk; }));
  // Counted from the press to the end, so time saved before the strike has to be given back after
  // it. A blow of n sprites has n - 1 changes of sprite: 8 sprites would last 0.7 s at 10 a
  // second. The tolerance is four steps.
  const float length = static_cast<float>(steps + rest) * 0.02f;
  EXPECT_NEAR(length, static_cast<float>(frames->anima_atk1.size() - 1) / 10, 0.08f) << "blow 1 as long as at 10 frames/s";
}

TEST_F(HeroCombo, TheFourthPressKnocksDownWithTheLongerReach) {
  DamageReceiver *near = nullptr, *far = nullptr;
  BuildHero([&](engine::Scene& s) {
    near = Receiver(s, {1, 0});
    // Beyond the 1.8 of an ordinary blow, so the first two strikes miss this one and a hit on it
    // shows the longer reach.
    far = Receiver(s, {2.5f, 0});
  });
  // Each press waits for the strike before it, so no presses queue up and the fourth can be timed
  // by hand.
  for (size_t strikes = 1; strikes <= 2; ++strikes) {
    Press();
    ASSERT_TRUE(StepUntil([&] { return near->got.size() == strikes; })) << "strike " << strikes;
  }
  Press();
  ASSERT_TRUE(StepUntil([&] { return Playing(frames->anima_atk3); }));
  // Blow 3 strikes on frame 6, so the fourth press has to come before that to turn the strike into
  // a knock-down.
  ASSERT_LT(index(), 6);
  EXPECT_EQ(hero->anima_speed, 18);
  Press();
  StepUntil([&] { return !hero->isAtk; });
  EXPECT_EQ(near->messages(), (std::vector<std::string>{"TakeDamage", "TakeDamage", "TakeBigDamage"}));
  ASSERT_EQ(far->got.size(), 1u);
  EXPECT_EQ(far->got[0].message, "TakeBigDamage");
  EXPECT_EQ(far->got[0].value, 10);
  EXPECT_EQ(far->got[0].index, 6);
  EXPECT_EQ(Count("heavy(Clone)"), 1);
}

TEST_F(HeroCombo, AFractionalAttackReachesEnemiesTruncated) {
  DamageReceiver* enemy = nullptr;
  BuildHero([&](engine::Scene& s) { enemy = Receiver(s, {1, 0}); });
  // A value that tells truncating from rounding, which would give 13.
  hero->heroInfo->atk = 12.9f;
  Press();
  RunCombo();
  ASSERT_EQ(enemy->got.size(), 1u);
  EXPECT_EQ(enemy->got[0].value, 12);
}

TEST_F(HeroCombo, TheSoundGatePlaysEachSoundOncePerPhase) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    BuildHero();
    GameSetting::isSound = soundOn;
    // Drops whatever was played while the scene was built, so the list holds the sounds of this
    // blow alone.
    h.engine.service<engine::AudioMixer>().ClearPlayed();
    Press();
    bool gateEverSet = false;
    StepUntil([&] { return hero->isAtk; });
    StepUntil([&] {
      // Gathered on every step, as the gate need not still be set when the blow is over.
      gateEverSet |= hero->isSound;
      return !hero->isAtk && hero->atksList.empty();
    });
    if (soundOn)
      EXPECT_EQ(Played(), (std::vector<std::string>{"he0", "huijian"}));
    else
      EXPECT_TRUE(Played().empty());
    EXPECT_EQ(gateEverSet, soundOn);
  }
}

}  // namespace
