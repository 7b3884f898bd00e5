// A level the documents cannot play, entered as a player enters it on a new
// installation (level 0, with the tutorial): only the notice shows,
// then the level select. The tutorial's first box stood under the notice.
#include <filesystem>
#include <fstream>

#include "battle/GameManager2D.h"
#include "data/XmlManager.h"
#include "support/ShippedBattle.h"

namespace {

struct UnplayableLevel : testing_support::ShippedBattle {};

TEST_F(UnplayableLevel, OnANewInstallationOnlyTheNoticeShowsNotTheTutorial) {
  std::filesystem::create_directories(XmlManager::storageFolder());
  std::ofstream(XmlManager::CopyPath("EnemyList")) << "<Infos><level0/></Infos>";
  GameSetting::curLevelId = 0;  // the only level a new installation opens
  h.engine.scenes.LoadNow(GameSetting::level_play);
  h.Frames(2);
  GameManager2D& director = *GameManager2D::share;
  ASSERT_FALSE(director.levelProblem().empty());
  EXPECT_FALSE(director.isCourse);
  ASSERT_NE(director.courseWindow, nullptr);
  EXPECT_FALSE(director.courseWindow->activeInHierarchy()) << "no tutorial box under the notice";
  EXPECT_FALSE(GameSetting::isGame);
}

}  // namespace
