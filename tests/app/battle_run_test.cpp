/*
 * Runs the built game as a separate process on the battle scene and judges it from outside, by its
 * exit code and the files it leaves. Dump starts level 1 with a fixed seed for twenty seconds and
 * returns the JSON dump as text, which the wave test searches and compares.
 */
#include <gtest/gtest.h>

#include "support/RunGame.h"

using namespace testing_support;

namespace {

struct BattleRun : ::testing::Test {
  TempDir tmp;
  std::string Dump(const std::string& tag, const std::string& extra) {
    // A folder per tag, so that nothing one run saves can reach the next.
    const fs::path data = tmp.path / ("data-" + tag);
    fs::create_directories(data);
    // With an empty `extra` no EnemyList.xml is written and the run starts from an empty folder.
    if (!extra.empty()) std::ofstream(data / "EnemyList.xml") << extra;
    const fs::path dump = tmp.path / (tag + ".json");
    EXPECT_EQ(RunGame("--scene 3 --level 1 --seed 3 --seconds 20 --data-dir '" + data.string() + "' --dump '" +
                      dump.string() + "'"),
              0);
    return ReadAll(dump);
  }
};

TEST_F(BattleRun, WavesSpawnUnderTheEnemyParentAndTheRunIsRepeatable) {
  const std::string a = Dump("a", "");
  EXPECT_GE(Count(a, "\"path\":\"Enemies/100"), 5) << "five alive after twenty seconds";
  EXPECT_NE(a.find("\"mSpawnDataList\":4"), std::string::npos) << "the list shrinks as they come (nine on level 1)";
  EXPECT_EQ(a, Dump("b", "")) << "same seed, same data: the same dump";
}

// Nobody to fight is no win: the level is refused (exit 2) and opens nothing.
TEST_F(BattleRun, ALevelWithoutEnemiesIsRefusedAndOpensNothing) {
  const fs::path data = tmp.path / "data-empty";
  fs::create_directories(data);
  std::ofstream(data / "EnemyList.xml") << "<Infos><level1/></Infos>";
  EXPECT_EQ(RunGame("--scene 3 --level 1 --seconds 20 --data-dir '" + data.string() + "'"), 2);
  const std::string locks = ReadAll(data / "levelLock.xml");
  EXPECT_EQ(locks.find("id=\"2\" name=\"Rooftop Stage\" lock=\"1\""), std::string::npos) << locks;
}

}  // namespace
