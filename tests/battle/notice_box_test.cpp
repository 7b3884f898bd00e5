/*
 * Exercises the battle's own notice box, built by the same window code as the game, from opening
 * to closing. Open builds the level, finds the box through its static share pointer and records
 * tutorial steps in a list. The tests then call Show or Hide, let time pass and read the text,
 * colour and scale.
 */
#include <gtest/gtest.h>

#include "battle/CourseSteps.h"
#include "battle/Dialogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/BattleWindows.h"
#include "support/BattleFixture.h"

namespace {

// The battle's real notice box over the director fixture; level 0 is a
// tutorial level, level 1 an ordinary one.
class NoticeBox : public testing_support::BattleFixture {
 protected:
  Dialogue* notice = nullptr;
  std::vector<int> steps;

  void Open(int level) {
    Build(level, [&](GameManager2D& d) {
      engine::Scene& s = d.gameObject().scene();
      bandbrawl::BuildBattleWindows(s, d, &engine::CreateCanvas(s, "UI")->transform());
    });
    notice = Dialogue::share;
    ASSERT_NE(notice, nullptr);
    // The receiver is static and captures this fixture, so TearDown has to clear it before the
    // fixture is destroyed.
    CourseSteps::receiver = [this](int step) { steps.push_back(step); };
    h.Frames(1);
  }
  void TearDown() override {
    CourseSteps::receiver = nullptr;
    BattleFixture::TearDown();
  }
  float Scale() const { return notice->transform().localScale().x; }
  // Rounds to the nearest whole frame: 0.12 s is 7.2 frames and runs 7.
  void Seconds(float t) { h.Frames(static_cast<int>(t * 60.0f + 0.5f)); }
};

struct ShowCase {
  const char* name;
  // Chooses the overload of Show; the one without a colour must give white.
  bool coloured;
  const char* text;
  engine::Color expected;
};

class NoticeShow : public NoticeBox, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(NoticeShow, ShowsTheTextInItsColourAndGrowsInAFifthOfASecondWhilePaused) {
  const ShowCase& c = GetParam();
  Open(1);
  ASSERT_NE(notice->tips, nullptr);
  EXPECT_FLOAT_EQ(Scale(), 0) << "the box rests shrunk";
  // With time stopped, the box can grow only if its tween ignores the time scale.
  h.engine.time.timeScale = 0;
  if (c.coloured) {
    notice->Show({1, 0, 0, 1}, c.text);
  } else {
    notice->Show(c.text);
  }
  EXPECT_EQ(notice->tips->text, c.text);
  EXPECT_EQ(notice->tips->color, c.expected);
  // Six of the twelve frames have run; the wide bounds leave room for easing. Seven more pass the
  // end.
  Seconds(0.1f);
  EXPECT_GT(Scale(), 0.2f);
  EXPECT_LT(Scale(), 0.8f);
  Seconds(0.12f);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, NoticeShow,
                         ::testing::Values(ShowCase{"TextAlone", false, "DEF Points Max", engine::Color::white()},
                                           ShowCase{"Red", true, "Coins Shortage!", {1, 0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoticeBox, ASecondShowReplacesTheTextAndHideShrinksItBackForTheNextOne) {
  Open(1);
  engine::tween::TweenScale* tween = notice->tweener;
  notice->Show({1, 0, 0, 1}, "This item have been puchased");
  Seconds(0.3f);
  // The red of the first message must not stick to the second, and the open box must not shrink
  // and grow again.
  notice->Show("Puchase Successful!");
  Seconds(0.1f);
  EXPECT_EQ(notice->tips->text, "Puchase Successful!");
  EXPECT_EQ(notice->tips->color, engine::Color::white());
  EXPECT_FLOAT_EQ(Scale(), 1) << "an open box stays open";

  notice->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(Scale(), 0);
  notice->Show("Coins Shortage!");
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_EQ(notice->tweener, tween);
  EXPECT_EQ(notice->gameObject().GetComponents<engine::tween::TweenScale>().size(), 1u) << "never rebuilt";
  EXPECT_TRUE(steps.empty()) << "an ordinary level has no tutorial to tell";
}

TEST_F(NoticeBox, EachCloseOnATutorialLevelReportsStepFive) {
  Open(0);
  notice->Show("Coins Shortage!");
  notice->Hide();
  // Hiding a box that is already closing still reports, so two calls give two steps.
  notice->Hide();
  EXPECT_EQ(steps, (std::vector<int>{5, 5}));
}

}  // namespace
