/*
 * Plays the tutorial overlay through its steps and checks which boxes are shown, which are
 * destroyed and when the fight is let go. Open builds the battle for a level and gives the
 * director an overlay with sixteen boxes, plus lists of the objects the tutorial hides. Tests then
 * report step numbers through CourseSteps, or release the joystick, and read the outcome back as
 * lists of indices. A frame runs between the last report and the count of boxes, so that removals
 * have been carried out. Opening and closing the knapsack ends the tutorial.
 */
#include <gtest/gtest.h>

#include "battle/Course2D.h"
#include "battle/CourseSteps.h"
#include "data/XmlManager.h"
#include "engine/ui/Canvas.h"
#include "support/BattleFixture.h"

namespace {

using testing_support::BattleFixture;

// The director fixture with a small overlay: sixteen boxes, three hidden
// controls, two other objects, and the joystick whose release is step 0.
class Course : public BattleFixture {
 protected:
  Course2D* course = nullptr;
  engine::Joystick* stick = nullptr;
  std::vector<engine::Ref<engine::GameObject>> boxes, controls, others;
  engine::Ref<engine::GameObject> overlay;

  void SetUp() override {
    BattleFixture::SetUp();
    // The tutorial level has two enemies to spawn, so an empty enemies node during the tutorial
    // means that spawning is held back, not that there is nothing to spawn.
    shipped["xml/EnemyList"] =
        "<Infos><level0>" + Entries({1001, 1001}) + "</level0><level1>" + Entries({1001}) + "</level1></Infos>";
  }
  // May be called again within a test to leave the scene and enter it anew. The lists are emptied
  // first; otherwise the new boxes would be added after the old sixteen and an index would no
  // longer match its step.
  void Open(int level) {
    boxes.clear();
    controls.clear();
    others.clear();
    Build(level, [&](GameManager2D& d) {
      engine::Scene& s = d.gameObject().scene();
      engine::Canvas* ui = engine::CreateCanvas(s, "Screen");
      stick = engine::CreateJoystick(s, "stick", &ui->transform(), {0, 0}, {130, 120}, nullptr, nullptr);
      d.myJoystick = stick;
      overlay = s.CreateObject("course");
      d.courseWindow = overlay.get();
      course = overlay->AddComponent<Course2D>();
      for (int i = 0; i <= 15; ++i) boxes.push_back(s.CreateObject("tip" + std::to_string(i), &overlay->transform()));
      for (const char* n : {"atk", "skills", "knapsack"}) controls.push_back(s.CreateObject(n, &ui->transform()));
      for (const char* n : {"hud", "pause"}) others.push_back(s.CreateObject(n, &ui->transform()));
      // The component gets the same lists the test keeps, so an index names the same object on
      // both sides.
      course->_tipBoxs = boxes;
      course->_courseObj = controls;
      course->_otherObj = others;
    });
    h.Frames(1);
  }
  // Gives the indices of objects that exist and are active. A Ref to a destroyed object tests
  // false, so removed boxes are skipped before activeSelf is called.
  std::vector<int> Shown(const std::vector<engine::Ref<engine::GameObject>>& list) const {
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  // Counts hidden boxes too, which Shown does not, and so tells a destroyed box from one that is
  // merely inactive.
  std::vector<int> Left() const {
    std::vector<int> out;
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i]) out.push_back(static_cast<int>(i));
    return out;
  }
};

TEST_F(Course, ATutorialLevelStartsAtTheFirstBoxWithTheControlsAndTheRestHidden) {
  Open(0);
  EXPECT_TRUE(director->isCourse);
  EXPECT_EQ(Shown(boxes), std::vector<int>{0});
  EXPECT_TRUE(Shown(controls).empty());
  EXPECT_TRUE(Shown(others).empty());
  EXPECT_EQ(course->currentStep(), 0);
}

struct ReportCase {
  const char* name;
  // Reported in this order, with a frame after each one.
  std::vector<int> reports;
  std::vector<int> boxesShown;
  std::vector<int> boxesLeftFrom;  // first box still there, then every one after it is left too
  std::vector<int> controlsShown;
};

class CourseReports : public Course, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(CourseReports, EachStepHidesItsBoxShowsTheNextAndRevealsItsControl) {
  const ReportCase& c = GetParam();
  Open(0);
  for (int step : c.reports) {
    CourseSteps::Report(step);
    h.Frames(1);
  }
  EXPECT_EQ(Shown(boxes), c.boxesShown);
  EXPECT_EQ(Left(), c.boxesLeftFrom);
  EXPECT_EQ(Shown(controls), c.controlsShown);
  EXPECT_EQ(overlay->transform().childCount(), static_cast<int>(c.boxesLeftFrom.size()))
      << "destroyed boxes leave the overlay";
}

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// Finished boxes are destroyed at once, even out of turn, but the box on show moves only when its
// own step is done. After steps 0 to 6, 12 and 13, box 7 is shown and boxes 12 and 13 are already
// gone; once 7 to 11 are done as well, the display goes from 11 straight to 14.
INSTANTIATE_TEST_SUITE_P(
    Table, CourseReports,
    ::testing::Values(
        ReportCase{"JoystickThenAttack", {0, 1}, {2}, Range(2, 15), {0, 1}},
        ReportCase{"StepOneTwice", {0, 1, 1}, {2}, Range(2, 15), {0, 1}},
        ReportCase{"AllInOrder", Range(0, 14), {15}, {15}, {0, 1, 2}},
        ReportCase{"AGoneStepAboveTwoTwice", {0, 1, 2, 3, 4, 4}, {5}, Range(5, 15), {0, 1, 2}},
        ReportCase{"OutOfRangeSteps", {-1, 16, 99}, {0}, Range(0, 15), {}},
        // Steps done before their turn count, but the box shown is still the
        // first one not done: one box at a time.
        ReportCase{"ATabBeforeItsTurn", {0, 1, 2, 3, 6}, {4}, {4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {0, 1, 2}},
        ReportCase{"TheBarBeforeItsTurn", {0, 1, 2, 3, 4, 5, 6, 12, 13}, {7}, {7, 8, 9, 10, 11, 14, 15}, {0, 1, 2}},
        ReportCase{"TheTurnComesPastTheStepsDone", {0, 1, 2, 3, 4, 5, 6, 12, 13, 7, 8, 9, 10, 11}, {14}, {14, 15}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Course, AStepReportedAgainOnlyShowsItsControlAgain) {
  Open(0);
  CourseSteps::Report(0);
  CourseSteps::Report(1);
  h.Frames(1);
  // Hidden by hand, so that only the repeated report can bring it back.
  controls[1]->SetActive(false);
  CourseSteps::Report(1);
  h.Frames(1);
  EXPECT_TRUE(controls[1]->activeSelf());
  EXPECT_EQ(Shown(boxes), std::vector<int>{2}) << "box 2 stays the one shown";
  controls[2]->SetActive(false);
  // The second 3 completes nothing further, so the box shown is 4 and not 5.
  for (int step : {2, 3, 3}) CourseSteps::Report(step);
  h.Frames(1);
  EXPECT_EQ(Shown(boxes), std::vector<int>{4});
}

TEST_F(Course, LettingGoOfTheJoystickAfterAMoveIsStepZeroOnce) {
  Open(0);
  stick->onMoveEnd.Invoke(*stick);
  h.Frames(1);
  EXPECT_EQ(Shown(boxes), std::vector<int>{1});
  EXPECT_EQ(Shown(controls), std::vector<int>{0});
  // Hidden again, so a second release that still counted as step 0 would give itself away by
  // showing it.
  controls[0]->SetActive(false);
  stick->onMoveEnd.Invoke(*stick);
  EXPECT_FALSE(controls[0]->activeSelf()) << "the tutorial stopped listening after the first release";
  EXPECT_EQ(stick->onMoveEnd.size(), 0u);
}

TEST_F(Course, OnAnOrdinaryLevelReportsDoNothingAndTheOverlayIsHidden) {
  Open(1);
  EXPECT_FALSE(director->isCourse);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(Shown(controls), (std::vector<int>{0, 1, 2})) << "nothing hidden";
  // The overlay is already hidden here, but its boxes still exist, so a report that was acted on
  // would leave fewer than sixteen.
  CourseSteps::Report(1);
  h.Frames(1);
  EXPECT_EQ(Left().size(), 16u);
}

TEST_F(Course, TheClockAndSpawningStayStillUntilTheKnapsackClosesThenTheFightRuns) {
  Open(0);
  for (int step = 0; step <= 14; ++step) {
    CourseSteps::Report(step);
    // Fifteen steps of 60 frames make about 15 seconds, long enough for a running clock or spawner
    // to show.
    h.Frames(60);
  }
  EXPECT_FALSE(GameSetting::isGame);
  EXPECT_FLOAT_EQ(director->timerTime, 60.0f);
  EXPECT_EQ(enemies->childCount(), 0);
  EXPECT_FALSE(director->IsInvoking("PlayReadyGo"));

  // Reporting step 14 leaves box 15 on show and the fight still held. Closing the knapsack is what
  // removes the overlay and starts the fight.
  director->OnOpenKnapsackClick();
  director->OnCloseKnapsackClick();
  h.Frames(1);
  EXPECT_FALSE(overlay) << "the overlay is gone";
  EXPECT_EQ(Shown(others), (std::vector<int>{0, 1})) << "the hidden display is back";
  EXPECT_EQ(Course2D::share, nullptr);
  h.Frames(120);
  EXPECT_TRUE(GameSetting::isGame);
  EXPECT_LT(director->timerTime, 60.0f);
  EXPECT_GE(enemies->childCount(), 1);
  // The end of the tutorial is recorded in MapInfo by course being 0 in its entries, and a level
  // entered later with that value is an ordinary fight.
  for (auto& node : XmlManager::GetXml("MapInfo", "/Infos/Info")) EXPECT_STREQ(node.attribute("course").value(), "0");
}

TEST_F(Course, ATutorialLeftHalfwayStartsAgainFromStepZeroAndAFinishedOneNeverAgain) {
  Open(0);
  for (int step : {0, 1, 2, 3, 4, 5}) CourseSteps::Report(step);
  h.Frames(1);
  // The current step is the first one not done: 0 to 5 were reported, which gives 6. This progress
  // is not kept, so entering the level again starts from 0.
  EXPECT_EQ(course->currentStep(), 6);

  Open(0);  // the scene is left and entered again
  EXPECT_TRUE(director->isCourse);
  EXPECT_EQ(course->currentStep(), 0);
  EXPECT_EQ(Shown(boxes), std::vector<int>{0});
  EXPECT_TRUE(Shown(controls).empty());

  // No step has been reported in this second visit, yet closing the knapsack is enough to finish
  // the tutorial for good.
  director->OnOpenKnapsackClick();
  director->OnCloseKnapsackClick();
  h.Frames(1);
  Open(0);
  EXPECT_FALSE(director->isCourse);
  EXPECT_TRUE(GameSetting::isGame);
  EXPECT_FALSE(overlay->activeSelf());
}

struct DrinkCase {
  const char* name;
  int level;
  int stepsDone;  // steps 0.. completed before the drink
  bool waits;
};

class CourseDrink : public Course, public ::testing::WithParamInterface<DrinkCase> {};

// Step 14 counts the overlay's children: a drink waits until only the last two boxes are left.
TEST_P(CourseDrink, ADrinkWaitsWhileTheOverlayHoldsThreeOrMoreChildren) {
  const DrinkCase& c = GetParam();
  Open(c.level);
  // Runs steps 0 to stepsDone - 1. With 13 done, boxes 13, 14 and 15 remain, three children, and a
  // drink waits; with 14 done, only 14 and 15 remain and it does not.
  for (int step = 0; step < c.stepsDone; ++step) CourseSteps::Report(step);
  h.Frames(1);
  EXPECT_EQ(CourseSteps::DrinkWaits(), c.waits) << overlay->transform().childCount() << " children";
}

// The ordinary level keeps all sixteen boxes in its hidden overlay and still does not make a drink
// wait, so the count of children matters only during a tutorial.
INSTANTIATE_TEST_SUITE_P(Table, CourseDrink,
                         ::testing::Values(DrinkCase{"AtTheStart", 0, 0, true},
                                           DrinkCase{"ThreeBoxesLeft", 0, 13, true},
                                           DrinkCase{"TwoBoxesLeft", 0, 14, false},
                                           DrinkCase{"OrdinaryLevel", 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Course, AfterTheTutorialADrinkNeverWaits) {
  Open(0);
  director->OnOpenKnapsackClick();
  director->OnCloseKnapsackClick();
  h.Frames(1);
  // isCourse stays true for the rest of this fight, so the answer below cannot rest on that flag
  // alone; the overlay is gone by now.
  EXPECT_TRUE(director->isCourse);
  EXPECT_FALSE(CourseSteps::DrinkWaits());
}

}  // namespace
