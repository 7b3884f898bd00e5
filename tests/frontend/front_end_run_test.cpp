/*
 * Runs the game from the main menu with scripted input and checks the state it dumps at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/RunGame.h"

using namespace testing_support;

namespace {

TEST(FrontEndRun, StartThenAnOpenLevelReachesItsBattle) {
  TempDir tmp;
  // Levels 0 and 1 open; the script presses start, then the second level.
  std::ofstream(tmp.path / "levelLock.xml") << "<Infos><Info id=\"0\" lock=\"1\"/><Info id=\"1\" lock=\"1\"/>"
                                               "<Info id=\"2\" lock=\"0\"/></Infos>";
  // The stream above is a temporary, closed at its semicolon, so the lock file is complete before
  // the game starts.
  const fs::path dump = tmp.path / "dump.json";
  // Single quotes keep paths with spaces in one piece.
  ASSERT_EQ(RunGame("--scene 0 --seconds 4 --data-dir '" + tmp.path.string() + "' --input '" BB_TEST_DATA_DIR
                    "/scripts/menu_to_battle.txt' --dump '" + dump.string() + "'"),
            0);
  const std::string d = ReadAll(dump);
  EXPECT_NE(d.find("\"scene\":3"), std::string::npos) << d.substr(0, 300);
  EXPECT_NE(d.find("\"curLevelId\":1"), std::string::npos);
  EXPECT_NE(d.find("\"NextSceneId\":3"), std::string::npos);
}

}  // namespace
