/*
 * Drives the hero by skill buttons, hot keys, the pad and latches set by hand, and checks what is
 * cast, what it costs and how he moves. A click or hot key that a button accepts starts its
 * cooldown and sets a latch on the hero; a following step takes the latch, casts the skill and
 * pays the mana. That is why the tests step between a click and a look at the mana. The stick
 * feeds the direction latches in the same way, and at rest it clears them.
 */
#include <gtest/gtest.h>

#include "hero/HeroControl2D.h"
#include "hero/SkillShortcut2D.h"
#include "support/HeroFixture.h"

using engine::Key;

namespace {

class HeroControls : public testing_support::HeroFixture {
 protected:
  HeroControl2D* control = nullptr;
  std::vector<SkillShortcut2D*> buttons;

  // Three empty skill buttons with hot keys 1, 2, 3.
  void BuildWithButtons() {
    BuildHero([&](engine::Scene& s) {
      engine::GameObject* bar = s.CreateObject("HeroControl");
      control = bar->AddComponent<HeroControl2D>();
      for (int i = 0; i < 3; ++i) {
        engine::GameObject* b = s.CreateObject("skill" + std::to_string(i + 1), &bar->transform());
        b->AddComponent<engine::Image>();
        auto* mask = s.CreateObject("mask", &b->transform())->AddComponent<engine::Image>();
        mask->type = engine::Image::Type::Filled;
        mask->fillMethod = engine::Image::FillMethod::Radial360;
        auto* shortcut = b->AddComponent<SkillShortcut2D>();
        // Counts up from Num1, which needs the codes of the keys 1, 2 and 3 to follow one another.
        shortcut->hotKey = static_cast<Key>(static_cast<int>(Key::Num1) + i);
        control->skillShortcuts.push_back(shortcut);
      }
    });
    // Kept in the order of creation, which is also the order in which skills fill empty buttons.
    buttons = control->skillShortcuts;
  }
  // 0 is an open button and 1 a covered one; while it cools, the value is the share of the
  // cooldown left.
  float mask(int i) const { return buttons[static_cast<size_t>(i)]->mask->fillAmount(); }
};

TEST_F(HeroControls, ASkillButtonNeedsTheWholeCostInMana) {
  BuildWithButtons();
  control->SetSkillToShortcut(2002, true);  // costs 30
  // The short case goes first: an accepted click starts the cooldown, and a click after it would
  // be refused for that and not for the mana.
  struct Case {
    float mp;
    bool requested;
  } cases[] = {{29.9f, false}, {30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mp);
    hero->_mp = c.mp;
    // The mana was written straight into the field, so the masks follow only once this is called.
    hero->UpdateInfo();
    EXPECT_EQ(mask(0), c.requested ? 0 : 1);
    buttons[0]->OnClick();
    // Covered either way: for want of mana in the first case, by the cooldown just begun in the
    // second.
    EXPECT_EQ(mask(0), 1);
    EXPECT_EQ(buttons[0]->isOn, c.requested);
    EXPECT_EQ(hero->btnSkill2Pressed, c.requested);
  }
  Step(1);
  EXPECT_TRUE(hero->isSkill2);
  EXPECT_FLOAT_EQ(hero->_mp, 0);
}

TEST_F(HeroControls, ACoolingButtonIgnoresItsHotKeyUntilTheCooldownEnds) {
  BuildWithButtons();
  control->SetSkillToShortcut(2001, true);  // 20 mana, 5 s
  Tap(Key::Num1);
  ASSERT_TRUE(buttons[0]->isOn);
  Step(1);  // cast: 80 mana left
  ASSERT_TRUE(hero->isSkill1);
  Step(60);
  const float left = buttons[0]->timer;
  // 62 frames have counted down, the 61 stepped here and one within the tap: 5 - 1.24 leaves 3.76
  // s, and a mask of 0.752.
  EXPECT_NEAR(left, 5 - 62 * 0.02f, 1e-3);
  EXPECT_NEAR(mask(0), left / 5, 1e-4);
  Tap(Key::Num1);
  EXPECT_LT(buttons[0]->timer, left) << "the countdown goes on";
  ASSERT_TRUE(StepUntil([&] { return !buttons[0]->isOn; }, 400));
  // A loaded button ends its cooldown with the timer back at the full 5 s, not at 0.
  EXPECT_FLOAT_EQ(buttons[0]->timer, 5);
  EXPECT_FLOAT_EQ(hero->_mp, 80) << "the press during the cooldown cast nothing";
  Tap(Key::Num1);
  EXPECT_TRUE(buttons[0]->isOn);
}

TEST_F(HeroControls, SkillsLoadOntoTheFirstEmptyButtonAndUnloadFromEveryButton) {
  BuildWithButtons();
  control->SetSkillToShortcut(2001, true);
  control->SetSkillToShortcut(2002, true);
  // The same skill again is not refused: it takes the next empty button.
  control->SetSkillToShortcut(2002, true);
  EXPECT_FALSE(control->SetSkillToShortcut(2003, true)) << "no empty button left: dropped";
  EXPECT_EQ(buttons[0]->id, 2001);
  EXPECT_EQ(buttons[1]->id, 2002);
  EXPECT_EQ(buttons[2]->id, 2002);
  EXPECT_FLOAT_EQ(buttons[1]->CdRate, 8);
  EXPECT_FLOAT_EQ(buttons[1]->costMp, 30);
  EXPECT_EQ(buttons[1]->skillIcon->sprite->path, "button/2002");

  // Unloading goes by skill id, so both copies of 2002 go and 2001 stays. The next load then takes
  // the first gap, the second button.
  control->SetSkillToShortcut(2002, false);
  EXPECT_FALSE(buttons[0]->isEmpty);
  for (int i : {1, 2}) {
    EXPECT_TRUE(buttons[static_cast<size_t>(i)]->isEmpty);
    EXPECT_EQ(buttons[static_cast<size_t>(i)]->skillIcon->sprite->path, "button/null");
  }
  EXPECT_TRUE(control->SetSkillToShortcut(2003, true));
  EXPECT_EQ(buttons[1]->id, 2003);
}

TEST_F(HeroControls, ASkillLoadedWhileManaIsShortIsCoveredAtOnce) {
  BuildWithButtons();
  hero->_mp = 25;
  control->SetSkillToShortcut(2001, true);  // 20: enough
  control->SetSkillToShortcut(2002, true);  // 30: not enough
  // No step lies between, so the load itself sets the masks. Each cost is held against the 25 on
  // its own, as loading spends nothing.
  EXPECT_EQ(mask(0), 0);
  EXPECT_EQ(mask(1), 1);
}

TEST_F(HeroControls, UnloadingACoolingButtonLetsTheCountdownRunOutWithAnOpenMask) {
  BuildWithButtons();
  control->SetSkillToShortcut(2001, true);
  buttons[0]->OnClick();
  Step(10);
  control->SetSkillToShortcut(2001, false);
  Step(1);
  EXPECT_TRUE(buttons[0]->isOn);
  EXPECT_EQ(mask(0), 0);
  // The countdown outlives the skill, but with the button emptied it ends at 0 and not at a full
  // cooldown. 300 frames are 6 s, more than is left of the 5.
  ASSERT_TRUE(StepUntil([&] { return !buttons[0]->isOn; }, 300));
  EXPECT_EQ(buttons[0]->timer, 0);
  EXPECT_EQ(mask(0), 0);
}

TEST_F(HeroControls, ButtonsRefuseAnUncontrollableOrEmptyHero) {
  BuildWithButtons();
  buttons[0]->OnClick();
  EXPECT_FALSE(buttons[0]->isOn) << "empty";
  control->SetSkillToShortcut(2001, true);
  hero->canControl = false;
  buttons[0]->OnClick();
  // Control is given back before the jump, so the last click can be refused for the jump alone.
  hero->canControl = true;
  hero->heroState = HeroState::JUMP;
  buttons[0]->OnClick();
  EXPECT_FALSE(buttons[0]->isOn);
  EXPECT_FALSE(hero->btnSkill1Pressed);
}

TEST_F(HeroControls, ASkillLatchWaitsForManaAndAttackPressesDuringASkillAreLost) {
  BuildWithButtons();
  hero->_mp = 10;
  // Set on the hero directly, past the button's own check of the mana, so the latch can be seen
  // waiting for it.
  hero->btnSkill1Pressed = true;
  Step(5);
  EXPECT_TRUE(hero->btnSkill1Pressed);
  EXPECT_FALSE(hero->isSkill1);
  hero->_mp = 20;
  Step(1);
  EXPECT_TRUE(hero->isSkill1);
  EXPECT_FALSE(hero->btnSkill1Pressed);
  EXPECT_FLOAT_EQ(hero->_mp, 0);
  hero->btnAtkPressed = true;
  ASSERT_TRUE(StepUntil([&] { return !hero->isSkill1; }));
  // Time enough for a press that had been kept to start a blow.
  Step(2);
  EXPECT_FALSE(hero->isAtk);
}

TEST_F(HeroControls, SkillOneKnocksDownAllRoundAndStrikesOncePerCast) {
  testing_support::DamageReceiver *front = nullptr, *behind = nullptr, *outside = nullptr;
  BuildHero([&](engine::Scene& s) {
    front = Receiver(s, {2, 0});
    // Struck at 4 behind the hero while the one at 5 is not, so the reach lies between the two.
    behind = Receiver(s, {-4, 0});
    outside = Receiver(s, {5, 0});
  });
  hero->btnSkill1Pressed = true;
  // Without this wait the next one would end at once, as the skill has not begun yet.
  StepUntil([&] { return hero->isSkill1; });
  StepUntil([&] { return !hero->isSkill1; });
  EXPECT_EQ(front->messages(), (std::vector<std::string>{"TakeBigDamage", "TakeDamage"}));
  EXPECT_EQ(front->got[0].value, 20);
  EXPECT_EQ(behind->messages(), (std::vector<std::string>{"TakeBigDamage"}));
  EXPECT_TRUE(outside->got.empty());
  EXPECT_EQ(Count("swing(Clone)"), 0);
}

TEST_F(HeroControls, TheJoystickAtRestClearsTheHorizontalLatchesButKeepsAKnockDownsDrift) {
  BuildHero();
  hero->btnRightPressed = hero->btnLeftPressed = true;
  // A drift set by hand. The resting stick would write 0 over it but for isBossDamage, as the
  // second step shows.
  hero->horizonDistance = 5;
  hero->isBossDamage = true;
  hero->canControl = false;
  Step(1);
  EXPECT_FALSE(hero->btnRightPressed || hero->btnLeftPressed);
  EXPECT_EQ(hero->horizonDistance, 5);
  hero->isBossDamage = false;
  Step(1);
  EXPECT_EQ(hero->horizonDistance, 0);
}

TEST_F(HeroControls, ThePadDrivesTheSameLatchesAsTheKeys) {
  BuildHero();
  auto& in = h.engine.input;
  in.SetPadConnected(true);
  in.SetPadStick({0.1f, 0.05f});  // resting off centre: no walk
  Step(1);
  EXPECT_FALSE(hero->btnRightPressed || hero->btnLeftPressed || hero->btnUpPressed || hero->btnDownPressed);
  nextFrameInput.push_back([](engine::Input& pad) {
    pad.SetPadStick({-1, 0.5f});
    pad.SetPadButton(engine::PadButton::South, true);
  });
  Step(1);
  EXPECT_TRUE(hero->btnLeftPressed);
  EXPECT_TRUE(hero->btnUpPressed);
  EXPECT_EQ(hero->horizonDistance, -4);
  EXPECT_TRUE(hero->btnAtkPressed);  // the skills' buttons go through the skill buttons (keys_and_pad_test)
}

// Found by the built-in player: a stick swept from up straight to down (or
// back) kept the first latch, so the two cancelled and the hero stood still
// on the band until the stick was let go.
TEST_F(HeroControls, AStickSweptFromUpToDownTurnsTheHero) {
  struct Case {
    engine::Vector2 from, to;
  } cases[] = {
      {{0, 1}, {0, -1}},
      {{0, -1}, {0, 1}},
      {{1, 0.8f}, {1, -0.8f}},
      {{-0.5f, -0.6f}, {-0.5f, 0.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.y << " to " << c.to.y);
    BuildHero();
    h.engine.input.SetPadConnected(true);
    h.engine.input.SetPadStick(c.from);
    // Lets the first push set its latch; without that there would be nothing for the opposite push
    // to clear.
    Step(3);
    h.engine.input.SetPadStick(c.to);
    Step(1);  // the new push reaches the latches at the end of this frame
    const float before = hero->transform().position().y;
    Step(5);
    const bool down = c.to.y < 0;
    EXPECT_EQ(hero->btnDownPressed, down);
    EXPECT_EQ(hero->btnUpPressed, !down);
    // Five frames of 20 ms at 4 * 0.8 units a second make 0.32 up or down. A push of 0.6 has to
    // cover as much as a full one, so the tilt does not scale the walk.
    EXPECT_NEAR(hero->transform().position().y - before, (down ? -5 : 5) * 4 * 0.8f * 0.02f, 1e-4);
    h.engine.input.SetPadStick({});
    Step(1);
    EXPECT_FALSE(hero->btnUpPressed || hero->btnDownPressed);
  }
}

}  // namespace
