#include <gtest/gtest.h>

#include "core/GameSetting.h"
#include "frontend/Loading.h"
#include "frontend/SelectManager.h"
#include "frontend/StartScene.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"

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
    LogCapture log;
    h.engine.scenes.LoadNow(index);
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
  EXPECT_EQ(sm->_stageBtn.size() * 3, sm->_maps.size());
  EXPECT_EQ(sm->_fightBtn.size(), sm->_stageBtn.size());
  for (engine::GameObject* f : sm->_fightBtn) EXPECT_NE(f->transform().Find("Image"), nullptr);
}

}  // namespace
