#include <gtest/gtest.h>

#include "battle/Course2D.h"
#include "battle/CourseSteps.h"
#include "battle/CourseTip.h"
#include "battle/Dialogue.h"
#include "core/GameSetting.h"
#include "data/XmlManager.h"
#include "engine/platform/Window.h"
#include "hero/Hero2D.h"
#include "knapsack/Knapsack.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "scenes/BattleCourse.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"
#include "support/SizedWindow.h"

namespace {

using SizedWindow = testing_support::SizedWindow;

bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Inside(engine::Rect a, engine::Vector2 screen) {
  return a.x >= 0 && a.y >= 0 && a.x + a.width <= screen.x && a.y + a.height <= screen.y;
}

struct Shape {
  const char* name;
  engine::Vector2 size;
};

// The shipped battle scene, level 0 on a new installation, at one window shape.
class CourseOverlay : public ::testing::TestWithParam<Shape> {
 protected:
  testing_support::EngineHarness h;
  std::vector<int> unpointed;
  void SetUp() override {
    bandbrawl::SetUpGame(h.engine);
    h.engine.SetWindow(std::make_unique<SizedWindow>(GetParam().size));
    GameSetting::curLevelId = 0;
    h.engine.scenes.LoadNow(3);
    h.Frames(2);
  }
  void TearDown() override { GameSetting::Reset(); }

  // A click on the control box `step` points at, if it is a button.
  void Press(int step) {
    CourseTip* tip = Course2D::share->_tipBoxs.at(static_cast<size_t>(step))->GetComponent<CourseTip>();
    engine::GameObject* control = tip->target ? tip->target() : nullptr;
    if (auto* button = control ? control->GetComponent<engine::Button>() : nullptr) button->onClick.Invoke();
  }
  // The box shown now must sit on the screen beside its control, and its arrow
  // too, neither over the control.
  void ExpectBesideItsControl(int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const engine::Vector2 screen = GetParam().size;
    engine::GameObject* box = Course2D::share->_tipBoxs.at(static_cast<size_t>(step)).get();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->activeInHierarchy());
    auto* tip = box->GetComponent<CourseTip>();
    const engine::Rect own = box->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_TRUE(Inside(own, screen)) << own.x << "," << own.y << " " << own.width << "x" << own.height;
    engine::GameObject* control = tip->target ? tip->target() : nullptr;
    if (!CourseTip::OnScreen(control, screen)) {  // nothing to point at yet: the box waits at the top
      unpointed.push_back(step);
      return;
    }
    ASSERT_NE(tip->side(), CourseTip::Side::None) << "no room beside " << control->name;
    const engine::Rect c = control->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_FALSE(Overlap(own, c)) << "the box covers " << control->name;
    const engine::Rect arrow = tip->arrow->worldRect();
    EXPECT_FALSE(Overlap(arrow, c)) << "the arrow covers " << control->name;
    EXPECT_TRUE(Inside(arrow, screen));
    // On the fight screen the hero stays in sight: the first box stood over it.
    engine::Rect hero;
    if (Knapsack::share() && !Knapsack::share()->isOpen() && bandbrawl::HeroOnScreen(h.scene(), hero)) {
      EXPECT_FALSE(Overlap(own, hero)) << "the box covers the hero";
    }
  }
};

// Each box is checked, then what it points at is pressed as a player would
// (its button's click); a step whose control cannot answer yet is reported.
TEST_P(CourseOverlay, EveryBoxSitsBesideItsControlAndNeverCoversIt) {
  ASSERT_NE(Course2D::share, nullptr);
  for (int step = 0; step <= 15; ++step) {
    h.Frames(30);  // windows and tabs finish their motion
    ExpectBesideItsControl(step);
    if (step == 5) {  // buying raises the notice, and the box turns to it
      Press(step);
      h.Frames(30);
      if (Dialogue::share->transform().localScale().x < 1) Dialogue::share->Show("Coins Shortage!");
      h.Frames(30);
      ExpectBesideItsControl(5);
      CourseTip* tip = Course2D::share->_tipBoxs[5]->GetComponent<CourseTip>();
      EXPECT_EQ(tip->target(), &Dialogue::share->gameObject());
      EXPECT_EQ(tip->text->text, "Tap the notice to close it.");
    }
    if (step == 15) {
      EXPECT_EQ(Course2D::share->_tipBoxs[15]->GetComponent<CourseTip>()->text->text,
                "Well done! Close the knapsack to start the fight.")
          << "the knapsack is open: its close button is the control";
      break;
    }
    Press(step);
    h.Frames(1);
    if (Course2D::share->_tipBoxs[static_cast<size_t>(step)]) CourseSteps::Report(step);
    h.Frames(1);
  }
  EXPECT_EQ(unpointed, (std::vector<int>{14})) << "every other box had its control on screen";
}

// A tutorial started again after its purchase and load: Wave Slash reads
// "Owned" and "UnLoad", and the boxes say how to go on from there.
TEST(CourseOverlayAgain, TheBoxesSayWhatToPressWhenTheSkillIsOwnedAndLoadedAlready) {
  testing_support::EngineHarness h;
  bandbrawl::SetUpGame(h.engine);
  h.engine.SetWindow(std::make_unique<SizedWindow>(engine::Vector2{854, 480}));
  XmlManager::SetXml("SkillInfo", "/Infos/skill", 2002, "BS", "1");
  XmlManager::SetXml("SkillInfo", "/Infos/skill", 2002, "LS", "1");
  GameSetting::curLevelId = 0;
  h.engine.scenes.LoadNow(3);
  h.Frames(2);
  auto tip = [](int step) { return Course2D::share->_tipBoxs.at(static_cast<size_t>(step))->GetComponent<CourseTip>(); };
  auto press = [&](int step) {
    engine::GameObject* control = tip(step)->target();
    ASSERT_NE(control, nullptr) << "step " << step;
    control->GetComponent<engine::Button>()->onClick.Invoke();
    h.Frames(30);
  };
  for (int step = 0; step <= 2; ++step) CourseSteps::Report(step);
  h.Frames(1);
  press(3);  // the knapsack
  press(4);  // the shop tab
  EXPECT_EQ(tip(5)->text->text, "You own Wave Slash already. Tap Owned.");
  press(5);
  EXPECT_EQ(tip(5)->text->text, "Tap the notice to close it.");
  press(5);
  press(6);  // the skills tab
  ASSERT_EQ(Course2D::share->currentStep(), 7);
  EXPECT_EQ(tip(7)->text->text, "Tap UnLoad, then Load, to put Wave Slash on a skill button.");
  press(7);
  EXPECT_EQ(Course2D::share->currentStep(), 7) << "unloading is not step 7";
  EXPECT_EQ(tip(7)->text->text, "Tap Load to put Wave Slash on a skill button.");
  press(7);
  EXPECT_EQ(Course2D::share->currentStep(), 8);
  GameSetting::Reset();
}

// A box whose control lies in a tab not shown points at that tab, and with
// the knapsack shut at the knapsack button; it showed no arrow and no hint.
TEST(CourseOverlayTabs, ABoxWaitingForAControlOnAnotherTabPointsAtTheTabToOpenFirst) {
  testing_support::EngineHarness h;
  bandbrawl::SetUpGame(h.engine);
  h.engine.SetWindow(std::make_unique<SizedWindow>(engine::Vector2{854, 480}));
  GameSetting::curLevelId = 0;
  h.engine.scenes.LoadNow(3);
  h.Frames(2);
  auto tip = [](int step) { return Course2D::share->_tipBoxs.at(static_cast<size_t>(step))->GetComponent<CourseTip>(); };
  auto press = [&](const std::string& path) {
    h.scene().FindByPath(path)->GetComponent<engine::Button>()->onClick.Invoke();
    h.Frames(30);
  };
  const std::string w = "UI/Knapsack/frame/window/";
  for (int step = 0; step <= 2; ++step) CourseSteps::Report(step);
  h.Frames(1);
  press("UI/Fight/btn_Shop");
  press(w + "tab_shop");
  ASSERT_EQ(Course2D::share->currentStep(), 5);
  press(w + "tab_attr");  // away from the shop before buying
  CourseTip* buy = tip(5);
  ASSERT_NE(buy->target(), nullptr);
  EXPECT_EQ(buy->target()->name, "tab_shop");
  EXPECT_EQ(buy->text->text, "Open the Shop tab first.");
  EXPECT_NE(buy->side(), CourseTip::Side::None) << "with its arrow";
  press(w + "tab_shop");
  EXPECT_EQ(buy->text->text, "Buy Wave Slash.") << "back on the tab, the box says what to do there";

  // The knapsack closed by the drag out of the pack, the health step waiting.
  for (int step = 5; step <= 8; ++step) CourseSteps::Report(step);
  Knapsack::share()->CloseKnapsack();
  h.Frames(30);
  ASSERT_EQ(Course2D::share->currentStep(), 9);
  EXPECT_EQ(tip(9)->target()->name, "btn_Shop");
  EXPECT_EQ(tip(9)->text->text, "Open the knapsack first.");
  GameSetting::Reset();
}

INSTANTIATE_TEST_SUITE_P(Shapes, CourseOverlay,
                         ::testing::Values(Shape{"FourToThree", {1024, 768}}, Shape{"Design", {854, 480}},
                                           Shape{"Phone", {2340, 1080}}, Shape{"TwentyOneToNine", {2520, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
