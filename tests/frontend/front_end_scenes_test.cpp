/*
 * Runs the game's own menu, level-select and loading scenes on a harness engine and checks what
 * they build. The fixture sets the game up before each test; a test then loads a scene with
 * LoadNow and lets at least one frame pass before it looks for SelectManager or measures anything.
 * The tests cover log output, the buttons and labels of level select, a pointer press carried
 * through to the loading scene, and the layout in three window sizes. GameSetting is static state
 * that outlives the engine, so it is reset after each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/GameSetting.h"
#include "data/LevelStages.h"
#include "data/XmlManager.h"
#include "engine/ui/Text.h"
#include "frontend/Loading.h"
#include "frontend/SelectManager.h"
#include "frontend/StartScene.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"
#include "support/SizedWindow.h"
#include "frontend/LevelEvent.h"
#include "engine/ui/RectTransform.h"

using testing_support::EngineHarness;
using testing_support::LogCapture;

namespace {

struct FrontEndScenes : ::testing::Test {
  EngineHarness h;
  void SetUp() override { bandbrawl::SetUpGame(h.engine); }
  void TearDown() override { GameSetting::Reset(); }
};

TEST_F(FrontEndScenes, EachBuildsAndRunsWithoutAMissingResource) {
  for (int index : {GameSetting::level_mainMenu, GameSetting::level_select, GameSetting::level_loading}) {
    // A new capture for each scene, made before the load, so that messages from building the scene
    // count too and each is reported under the right index.
    LogCapture log;
    h.engine.scenes.LoadNow(index);
    // Half a second of frames, so that work done after the build is covered. The loading bar needs
    // about 100 frames to fill, so 30 leave that scene current.
    for (int i = 0; i < 30; ++i) h.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(h.engine.scenes.currentIndex(), index);
    for (const std::string& line : log.lines) ADD_FAILURE() << "scene " << index << ": " << line;
  }
}

TEST_F(FrontEndScenes, LevelSelectHasAButtonForEveryShippedLevelAndAStageForEachThree) {
  h.engine.scenes.LoadNow(GameSetting::level_select);
  h.engine.Frame(1.0f / 60.0f);
  auto* sm = h.scene().FindObjectOfType<SelectManager>();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(sm->_maps.size(), sm->levelList.size());
  EXPECT_EQ(sm->_stageBtn.size(), static_cast<size_t>(kStageCount));
  // Ties the two lists together: with 3 levels to a stage, 12 level buttons need 4 stage buttons.
  EXPECT_EQ(sm->_stageBtn.size() * kLevelsPerStage, sm->_maps.size());
  EXPECT_EQ(sm->_fightBtn.size(), sm->_stageBtn.size());
  for (engine::GameObject* f : sm->_fightBtn) EXPECT_NE(f->transform().Find("Image"), nullptr);
}

// Levels read 1 to 12 with their names, the third of each stage marked as
// its boss; a stage's fight button plays its newest open level.
TEST_F(FrontEndScenes, LevelSelectNumbersAndNamesEveryLevelAndItsFightButtonsPlay) {
  // Written before the scene loads, because the locks are read as it is built. Level 0 is open
  // anyway, so the newest open level is 3, the first of the second stage.
  for (int id : {1, 2, 3}) XmlManager::SetXml("levelLock", "/Infos/Info", id, "lock", "1");
  std::optional<engine::Vector2> press, lift;
  // Feeds the pointer from inside a frame. The exchange empties the optional as it is used, so
  // each press or lift is sent once however many frames follow.
  h.engine.onPlatformEvents = [&](engine::Engine& e) {
    if (press) e.input.PointerDown(*std::exchange(press, std::nullopt));
    if (lift) e.input.PointerUp(*std::exchange(lift, std::nullopt));
  };
  h.engine.scenes.LoadNow(GameSetting::level_select);
  h.Frames(2);
  auto* sm = h.scene().FindObjectOfType<SelectManager>();
  ASSERT_NE(sm, nullptr);
  ASSERT_EQ(sm->_maps.size(), static_cast<size_t>(kLevelCount));
  for (size_t i = 0; i < sm->_maps.size(); ++i) {
    engine::Transform& b = sm->_maps[i]->transform();
    ASSERT_NE(b.Find("number"), nullptr) << i;
    EXPECT_EQ(b.Find("number")->gameObject().GetComponent<engine::Text>()->text, std::to_string(i + 1));
    EXPECT_EQ(b.Find("name")->gameObject().GetComponent<engine::Text>()->text, sm->levelList[i].Name);
    EXPECT_EQ(b.Find("boss") != nullptr, i % 3 == 2) << i;
  }
  EXPECT_EQ(sm->levelList[0].Name, "Garage Gig");

  // Stage 2 holds levels 3 to 5, only 3 of them open; stage 3's button is hidden.
  EXPECT_FALSE(sm->_fightBtn[2]->activeSelf());
  // Index 1 is the second stage. The rectangle is read after two frames, when the layout has
  // placed the button, and the press goes to its centre.
  const engine::Rect r = sm->_fightBtn[1]->GetComponent<engine::RectTransform>()->worldRect();
  const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
  press = at;
  h.Frames(1);
  // Press and lift fall in separate frames; the lift completes the click, and the scene has
  // changed by the end of the two frames after it.
  lift = at;
  h.Frames(2);
  EXPECT_EQ(GameSetting::curLevelId, 3);
  EXPECT_EQ(GameSetting::NextSceneId, GameSetting::level_play);
  EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_loading);
}

// The level names sit inside the map's frame, clear of every level button,
// at every window shape: the last column's names ran off the frame.
TEST_F(FrontEndScenes, LevelNamesStayInsideTheMapClearOfTheButtons) {
  for (engine::Vector2 size : {engine::Vector2{854, 480}, engine::Vector2{1024, 768}, engine::Vector2{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    // The window is replaced before the load, so the scene is laid out for this size from its
    // first frame.
    h.engine.SetWindow(std::make_unique<testing_support::SizedWindow>(size));
    h.engine.scenes.LoadNow(GameSetting::level_select);
    h.Frames(2);
    auto* sm = h.scene().FindObjectOfType<SelectManager>();
    ASSERT_NE(sm, nullptr);
    engine::Rect map = h.scene().FindByPath("UI/Tour")->GetComponent<engine::RectTransform>()->worldRect();
    // The border scales with the map: 20 wide on a map of 854, 40 on one of 1708. It is then taken
    // off all four sides, which leaves 814 of the 854.
    const float frame = 20 * map.width / 854;  // the drawn border
    map = {map.x + frame, map.y + frame, map.width - 2 * frame, map.height - 2 * frame};
    auto inside = [](const engine::Rect& in, const engine::Rect& r) {
      return r.x >= in.x && r.y >= in.y && r.x + r.width <= in.x + in.width && r.y + r.height <= in.y + in.height;
    };
    // Strict comparisons, so rectangles that only touch do not overlap: one from 0 to 10 and one
    // starting at 10 pass. The test above likewise accepts a label that touches the frame.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
      return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (size_t i = 0; i < sm->_maps.size(); ++i) {
      for (const char* part : {"name", "boss"}) {
        engine::Transform* t = sm->_maps[i]->transform().Find(part);
        // Only the third level of a stage has a "boss" child, so for the others there is nothing
        // to measure.
        if (!t) continue;
        const engine::Rect r = t->gameObject().GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_TRUE(inside(map, r)) << part << " of level " << i + 1;
        // The list includes the level's own button, so a label may not cover that one either.
        for (LevelEvent* other : sm->_maps)
          EXPECT_FALSE(overlap(r, other->GetComponent<engine::RectTransform>()->worldRect()))
              << part << " of level " << i + 1 << " covers a button";
      }
    }
  }
}

}  // namespace
