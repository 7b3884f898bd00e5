/*
 * Checks the battle's notice box: how it opens, swaps its text, closes by tap or by itself, and
 * whether a list of notice texts fits inside it. The fixture tests build the battle windows, take
 * the box from Dialogue::share, run frames and read the box's local scale, where 0 is shut and 1
 * is fully open. Closing on the tutorial level also reaches the test through
 * CourseSteps::receiver. The last test stands outside the fixture, because it needs a window's
 * painter to measure text, so it sets up and clears the game state itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "battle/CourseSteps.h"
#include "battle/Dialogue.h"
#include "battle/GameManager2D.h"
#include "core/GameSetting.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowFactory.h"
#include "engine/render/SdlPainter.h"
#include "scenes/GameSetup.h"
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
    CourseSteps::receiver = [this](int step) { steps.push_back(step); };
    h.Frames(1);
  }
  void TearDown() override {
    // The receiver outlives the test and its lambda holds this fixture's address, so it is cleared
    // before the fixture goes away.
    CourseSteps::receiver = nullptr;
    BattleFixture::TearDown();
  }
  float Scale() const { return notice->transform().localScale().x; }
  // Turns seconds into whole frames at 60 a second, rounding to the nearest: 0.12 s is 7.2 frames,
  // 7.7 with the half added, cut to 7.
  void Seconds(float t) { h.Frames(static_cast<int>(t * 60.0f + 0.5f)); }
};

struct ShowCase {
  const char* name;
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
  // With game time stopped, the box can grow only if its tween runs on real time.
  h.engine.time.timeScale = 0;
  if (c.coloured) {
    notice->Show({1, 0, 0, 1}, c.text);
  } else {
    notice->Show(c.text);
  }
  EXPECT_EQ(notice->tips->text, c.text);
  EXPECT_EQ(notice->tips->color, c.expected);
  // Six frames are half of the fifth of a second; the wide band from 0.2 to 0.8 leaves room for an
  // easing curve.
  Seconds(0.1f);
  EXPECT_GT(Scale(), 0.2f);
  EXPECT_LT(Scale(), 0.8f);
  // Seven more frames make 13, one past the 12 that a fifth of a second takes.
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
  notice->Show("Puchase Successful!");
  // Long enough to catch a restart: a box growing again from 0 would still be short of full size
  // after 0.1 s.
  Seconds(0.1f);
  EXPECT_EQ(notice->tips->text, "Puchase Successful!");
  // Show without a colour must set white again, or the red of the earlier notice would stay.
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

// A notice left up hid the tab under it until the player found that it
// takes a tap; it goes by itself after a few seconds of real time (the fight
// stands still meanwhile), counted again from a newer notice.
TEST_F(NoticeBox, ANoticeLeftUpClosesItselfAfterItsSecondsCountedFromTheLastShow) {
  Open(1);
  h.engine.time.timeScale = 0;
  notice->Show({1, 0, 0, 1}, "Coins Shortage!");
  Seconds(notice->showSeconds - 1);
  EXPECT_TRUE(notice->isOpen());
  notice->Show("Puchase Successful!");
  // Well past the first notice's own end: with a showSeconds of 4 this would be 6.5 s after the
  // first Show but 3.5 s after the second.
  Seconds(notice->showSeconds - 0.5f);
  EXPECT_TRUE(notice->isOpen()) << "counted from the newer notice";
  EXPECT_FLOAT_EQ(Scale(), 1);
  Seconds(0.6f);
  EXPECT_FALSE(notice->isOpen());
  // isOpen turns false when closing begins, so the shrinking still needs its own time before the
  // scale is 0.
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(Scale(), 0);
  Seconds(notice->showSeconds);
  EXPECT_FLOAT_EQ(Scale(), 0) << "a closed notice stays closed";
}

TEST_F(NoticeBox, EachCloseOnATutorialLevelReportsStepFive) {
  Open(0);
  notice->Show("Coins Shortage!");
  notice->Hide();
  // Hide reports even when the box is already closed, which is why two calls give two fives;
  // HideIfOpen below stays silent in that state.
  notice->Hide();
  EXPECT_EQ(steps, (std::vector<int>{5, 5}));
  notice->Show("DEF Points Max");
  Seconds(notice->showSeconds + 0.1f);
  EXPECT_EQ(steps, (std::vector<int>{5, 5, 5})) << "closing by itself is a close too";
  notice->HideIfOpen();
  EXPECT_EQ(steps, (std::vector<int>{5, 5, 5})) << "nothing was up to close";
}

}  // namespace

namespace {

// Every notice the game shows, in the shipped box, measured with the real
// font: red "This item have been puchased" ran over the box's rim.
TEST(NoticeText, EveryNoticeTheGameShowsFitsOneLineInsideTheRim) {
  // Must come before the window is created, since SDL picks its video driver when video starts;
  // the dummy driver needs no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto o = testing_support::HeadlessOptions();
  o.headless = false;
  std::filesystem::create_directories(o.dataDir);
  engine::Engine engine(o);
  std::string error;
  auto w = engine::CreateWindow(engine, {.title = "test", .width = 854, .height = 480}, error);
  ASSERT_TRUE(w) << error;
  // The raw pointer is taken before the move below, which hands ownership to the engine; it is
  // used later for the painter.
  auto* window = dynamic_cast<engine::SdlWindow*>(w.get());
  ASSERT_NE(window, nullptr);
  engine.SetWindow(std::move(w));
  bandbrawl::SetUpGame(engine);
  GameSetting::curLevelId = 1;
  engine.scenes.LoadNow(GameSetting::level_play);
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  Dialogue* notice = Dialogue::share;
  ASSERT_NE(notice, nullptr);
  notice->Show("DEF Points Max");
  // Half a second lets the box finish growing, so the rectangles below are measured at full scale.
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);

  const engine::Rect box = notice->GetComponent<engine::RectTransform>()->worldRect();
  const engine::Rect text = notice->tips->rectTransform().worldRect();
  const float rim = 14;  // the gold rim lies 12 px in from the picture's edge
  EXPECT_GE(text.x, box.x + rim);
  EXPECT_LE(text.x + text.width, box.x + box.width - rim);
  // Vertically the text area may come 4 px closer to the edge, 10 px in instead of 14.
  EXPECT_GE(text.y, box.y + rim - 4);
  EXPECT_LE(text.y + text.height, box.y + box.height - rim + 4);

  const char* const texts[] = {"Coins Shortage!",     "DEF Points Max",         "This item have been puchased",
                               "Puchase Successful!", "Skill Buttons Full!",    GameManager2D::kUnsavedNotice,
                               GameManager2D::kUnplayableNotice};
  engine::SdlPainter& painter = window->painter();
  ASSERT_NE(notice->tips->font, nullptr);
  for (const char* t : texts) {
    const auto lines = engine::Text::Lines(painter, *notice->tips->font, notice->tips->fontSize, t, text.width, true);
    EXPECT_EQ(lines.size(), 1u) << t;
    // The line count alone would not reveal one line that is wider than the text area, so the
    // width is measured too.
    EXPECT_LE(painter.MeasureText(*notice->tips->font, notice->tips->fontSize, t).x, text.width) << t;
  }
  engine.scenes.Unload();
  // The chosen level is static state and would otherwise carry over into later tests.
  GameSetting::Reset();
}

}  // namespace
