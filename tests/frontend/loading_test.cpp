/*
 * Checks the loading screen at three levels: the bar's arithmetic through StepBar alone, the
 * running scene that fills its bar and then moves to GameSetting::NextSceneId, and the list of art
 * that LevelArt draws from the enemy list. NextSceneId has to be set before the loading scene is
 * loaded. The scenes it leads to are empty stubs, so their loads are ready at once and the bar
 * alone decides how long the screen stays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "engine/ui/Canvas.h"
#include "frontend/Loading.h"
#include "scenes/GameSetup.h"
#include "scenes/LoadingScene.h"
#include "support/EngineHarness.h"

namespace {

TEST(LoadingBar, RisesOnePercentAFrameAndNeverPassesTheLoad) {
  struct Case {
    float progress;
    int frames;
    unsigned int shown;
    bool full;
  };
  // A load of 0.9 counts as complete and lets the bar reach 100, while 0.899 stops it at 89, the
  // whole part of 89.9. One step is one percent, so 0.9 shows 99 and is not full after 99 steps,
  // and is full on the 100th.
  for (const Case c : {Case{0.5f, 80, 50, false}, Case{0.0f, 10, 0, false}, Case{0.899f, 200, 89, false},
                       Case{0.9f, 99, 99, false}, Case{0.9f, 100, 100, true}, Case{1.0f, 150, 100, true}}) {
    SCOPED_TRACE("progress " + std::to_string(c.progress) + ", frames " + std::to_string(c.frames));
    Loading bar;
    engine::Image fill;
    bar.processBar = &fill;
    bool full = false;
    for (int i = 0; i < c.frames; ++i) full = bar.StepBar(c.progress);
    EXPECT_EQ(bar._nowprocess, c.shown);
    EXPECT_EQ(full, c.full);
  }
}

struct LoadingScreen : ::testing::Test {
  testing_support::EngineHarness h;
  void SetUp() override {
    // Index 0 is the main menu and 3 the battle; both need an entry for the switch to succeed.
    h.engine.scenes.Register(0, {"Menu", [](engine::Scene&) {}, {}});
    h.engine.scenes.Register(3, {"Battle", [](engine::Scene&) {}, {}});
  }
  void TearDown() override { GameSetting::Reset(); }
  Loading* loading() { return h.scene().FindObjectOfType<Loading>(); }
  // Frames until the scene is no longer the loading scene (at most `limit`).
  int FramesToLeave(int limit) {
    // The limit keeps a scene that never leaves from hanging the test. A result equal to the limit
    // does not tell whether it left, so callers check the index as well.
    int n = 0;
    while (h.engine.scenes.currentIndex() == GameSetting::level_loading && n < limit) {
      h.Frames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(LoadingScreen, AReadyLoadStillFillsTheBarBeforeTheSwitch) {
  GameSetting::NextSceneId = GameSetting::level_play;
  h.engine.scenes.Register(2, bandbrawl::LoadingScene());
  h.engine.scenes.LoadNow(2);
  // One frame short of a full bar: the load is long ready, but the scene must still be here.
  h.Frames(99);
  ASSERT_EQ(h.engine.scenes.currentIndex(), 2) << "not before the bar is full";
  EXPECT_LT(loading()->processBar->fillAmount(), 1.0f);
  EXPECT_GT(loading()->processBar->fillAmount(), 0.95f);
  EXPECT_LE(FramesToLeave(5), 3);
  EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_play);
}

TEST_F(LoadingScreen, TheTextCyclesEverySecond) {
  GameSetting::NextSceneId = GameSetting::level_play;
  h.engine.scenes.Register(2, bandbrawl::LoadingScene());
  h.engine.scenes.LoadNow(2);
  struct Step {
    int frames;  // 60 a second
    const char* text;
  };
  // The steps add up to frames 9, 21, 39 and 69, or 0.15, 0.35, 0.65 and 1.15 s. The last falls
  // just past one second, where the text has started over.
  for (const Step st : {Step{9, "Loading."}, Step{12, "Loading.."}, Step{18, "Loading..."}, Step{30, "Loading."}}) {
    h.Frames(st.frames);
    EXPECT_EQ(loading()->loadingText->text, st.text) << "at frame " << h.engine.time.frameCount;
  }
}

TEST_F(LoadingScreen, WithoutATextAndBackToLevelSelect) {
  h.engine.scenes.Register(1, {"Select", [](engine::Scene&) {}, {}});
  GameSetting::NextSceneId = GameSetting::level_select;
  // Built by hand with only processBar set, so the scene must run and leave without a loadingText.
  h.Load(
      [](engine::Scene& s) {
        auto* bar = engine::CreateUIObject(s, "bar", &engine::CreateCanvas(s, "UI")->transform())->gameObject().AddComponent<engine::Image>();
        s.CreateObject("Loading")->AddComponent<Loading>()->processBar = bar;
      },
      2);
  // A hundred frames for the bar and up to two for the switch; the limit of 110 leaves room for a
  // late switch to show as a failure.
  EXPECT_LE(FramesToLeave(110), 102);
  EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_select);
}

TEST_F(LoadingScreen, ANextSceneThatCannotBeLoadedLeadsToTheMainMenu) {
  // 42 has no scene registered, and the loading scene as its own target would never end.
  for (int next : {42, GameSetting::level_loading}) {
    SCOPED_TRACE(next);
    GameSetting::NextSceneId = next;
    h.engine.scenes.Register(2, bandbrawl::LoadingScene());
    h.engine.scenes.LoadNow(2);
    EXPECT_LE(FramesToLeave(110), 102);
    EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_mainMenu);
  }
}

// Before a battle the loading scene reads ahead the art of what the level's
// list fields: each enemy kind and boss once, in the order first named.
TEST(LoadingArt, TheLevelsEnemiesAndBossOnceEachInTheOrderNamed) {
  testing_support::EngineHarness h;
  // The folder must exist before the stream can create the file in it, and the list is in place
  // before LevelArt is asked for it.
  std::filesystem::create_directories(h.folder.path);
  std::ofstream(h.folder.path + "/EnemyList.xml")
      << "<Infos><level3><Info enemyId=\"1001\"/><Info enemyId=\"1003\"/><Info enemyId=\"1001\"/>"
         "<Info enemyId=\"2002\"/></level3><level4/></Infos>";
  GameSetting::Reset();
  bandbrawl::SetUpGame(h.engine);
  // The second 1001 is dropped, and 2002 comes out under "boss/" rather than "enemy/". A level
  // with no entries and a level that is absent both give an empty list.
  EXPECT_EQ(Loading::LevelArt(3), (std::vector<std::string>{"enemy/1001", "enemy/1003", "boss/2002"}));
  EXPECT_TRUE(Loading::LevelArt(4).empty());
  EXPECT_TRUE(Loading::LevelArt(9).empty()) << "a level the list does not have";
  GameSetting::Reset();
}

}  // namespace
