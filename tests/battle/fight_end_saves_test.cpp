/*
 * Checks what the end of a fight saves, what the player is told when saving fails, and how a level
 * with unusable documents is turned away. SetUp puts a hook into IOUntility that counts writes
 * and, while full is set, makes them fail as on a full disk. Open builds the battle together with
 * its windows, so that notices have a dialogue to appear in, and runs one frame. Tests then end
 * the fight directly and read the documents back through Attr.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

#include "battle/Dialogue.h"
#include "battle/LevelCheck.h"
#include "data/IOUntility.h"
#include "engine/ui/Canvas.h"
#include "scenes/BattleWindows.h"
#include "support/BattleFixture.h"

using testing_support::LogCapture;

namespace {

class FightEndSaves : public testing_support::BattleFixture {
 protected:
  int writes = 0;
  bool full = false;
  void SetUp() override {
    BattleFixture::SetUp();
    // The hook returns an errno value: ENOSPC fails the write and 0 lets it go on.
    IOUntility::writeFault = [this](const std::string&) {
      ++writes;
      return full ? ENOSPC : 0;
    };
  }
  void TearDown() override {
    // The hook is static and captures this fixture, so it must be taken out before the fixture is
    // gone.
    IOUntility::writeFault = nullptr;
    BattleFixture::TearDown();
  }
  void Open(int level) {
    Build(level, [&](GameManager2D& d) {
      engine::Scene& s = d.gameObject().scene();
      bandbrawl::BuildBattleWindows(s, d, &engine::CreateCanvas(s, "UI")->transform());
    });
    h.Frames(1);
  }
  std::string Attr(const char* doc, size_t i, const char* a) {
    return XmlManager::GetXml(doc, "/Infos/Info")[i].attribute(a).value();
  }
};

TEST_F(FightEndSaves, AWinIsOneCommitOfUnlockCoinsAndProfile) {
  Open(1);
  Attr("levelLock", 0, "lock");  // seeded before the count
  int commits = 0;
  IOUntility::beforeReplace = [&] { ++commits; };
  director->AddMoney(55);
  director->OnGameWin();
  EXPECT_EQ(Attr("levelLock", 2, "lock"), "1");
  // The hero starts with 400 coins, and the 55 added make 455.
  EXPECT_EQ(Attr("HeroInfo", 0, "money"), "455");
  // The unlock goes to levelLock and the coins to HeroInfo, which makes one rename for each
  // document.
  EXPECT_EQ(commits, 2) << "two renames under one record, not five separate saves";
}

TEST_F(FightEndSaves, AFullDiskStillEndsTheFightOnceAndTellsThePlayer) {
  Open(1);
  // Set only after Open, so that building the battle can still write what it needs.
  full = true;
  LogCapture log;
  director->OnGameWin();
  EXPECT_FALSE(GameSetting::isGame);
  EXPECT_EQ(Dialogue::share->tips->text, GameManager2D::kUnsavedNotice);
  const int afterWin = writes;
  // Ten seconds of frames with the disk still full, in which at most five further writes may be
  // tried.
  h.Frames(600);
  EXPECT_LE(writes - afterWin, 5) << "the save is retried now and then, not every frame";
  EXPECT_EQ(Attr("HeroInfo", 0, "money"), "400") << "nothing half-saved on disk";
  int lines = 0;
  for (auto& l : log.lines) lines += l.find("cannot save") != std::string::npos;
  // The retries fail as well, but the failure is logged once and not again for each attempt.
  EXPECT_EQ(lines, 1);
}

TEST_F(FightEndSaves, CoinsAndTheLastLevelSaturateInsteadOfWrapping) {
  shipped["xml/MapInfo"] = "<Infos><Info levelId=\"2147483647\" time=\"60\" mapId=\"0\" music=\"0\"/></Infos>";
  Open(INT_MAX);
  // Adding 10 to INT_MAX - 5 would overflow, so the sum has to stop at INT_MAX; the cost below
  // does the same at INT_MIN.
  director->myMoney = INT_MAX - 5;
  director->AddMoney(10);
  EXPECT_EQ(director->myMoney, INT_MAX);
  director->myMoney = INT_MIN + 5;
  director->CostMoney(10);
  EXPECT_EQ(director->myMoney, INT_MIN);
  // A win opens the level after the one played, and INT_MAX + 1 does not fit in an int.
  director->OnGameWin();
  EXPECT_FALSE(GameSetting::isGame);
}

TEST_F(FightEndSaves, ALevelTheDocumentsCannotDescribeIsRefusedAndLeftForTheLevelSelect) {
  struct Case {
    const char* map;
    const char* enemies;
    // A part of the text that levelProblem() must contain. The rows with a bad map entry have no
    // enemies either, and still the fault in MapInfo has to be named.
    const char* problem;
  } cases[] = {
      {"<Info levelId=\"1\" time=\"95\" mapId=\"9\" music=\"0\"/>", "", "mapId 9 is not one of 0..2"},
      {"<Info levelId=\"1\" time=\"95\" mapId=\"0\" music=\"4\"/>", "", "music 4 is not one of 0..0"},
      {"<Info levelId=\"1\" time=\"nan\" mapId=\"0\" music=\"0\"/>", "", "attribute time"},
      {"<Info levelId=\"1\" time=\"0\" mapId=\"0\" music=\"0\"/>", "", "time 0 is not 1..86400"},
      {"<Info levelId=\"2\" time=\"95\" mapId=\"0\" music=\"0\"/>", "", "MapInfo has no entry with levelId 1"},
      {"<Info levelId=\"1\" time=\"95\" mapId=\"0\" music=\"0\"/>", "<Info enemyId=\"x\"/>", "attribute enemyId"},
      {"<Info levelId=\"1\" time=\"95\" mapId=\"0\" music=\"0\"/>",
       "<Info enemyId=\"1001\" hp=\"-3\" atk=\"1\" thinkTime=\"1\" addMoney=\"1\"/>", "EnemyList hp -3 is negative"},
      {"<Info levelId=\"1\" time=\"95\" mapId=\"0\" music=\"0\"/>",
       "<Info enemyId=\"1001\" hp=\"3\" atk=\"1\" thinkTime=\"1\" addMoney=\"-500\"/>", "EnemyList addMoney -500 is negative"},
      // Nobody to fight would be a win at once, opening the next level.
      {"<Info levelId=\"1\" time=\"95\" mapId=\"0\" music=\"0\"/>", "", "EnemyList has no enemy for level1"},
      {"<Info levelId=\"1\" time=\"95\" mapId=\"0\" music=\"0\"/>",
       "<Info enemyId=\"1005\" hp=\"3\" atk=\"1\" thinkTime=\"1\" addMoney=\"1\"/>", "no enemy or boss the game knows"},
      // Numbers a blow's whole-number arithmetic cannot hold.
      {"<Info levelId=\"1\" time=\"95\" mapId=\"0\" music=\"0\"/>",
       "<Info enemyId=\"1001\" hp=\"3\" atk=\"3e38\" thinkTime=\"1\" addMoney=\"1\"/>", "atk 3e38 is not within 0..10000000"},
      {"<Info levelId=\"1\" time=\"95\" mapId=\"0\" music=\"0\"/>",
       "<Info enemyId=\"1001\" hp=\"1e30\" atk=\"1\" thinkTime=\"1\" addMoney=\"1\"/>", "hp 1e30 is not within"},
      {"<Info levelId=\"1\" time=\"95\" mapId=\"0\" music=\"0\"/>",
       "<Info enemyId=\"1001\" hp=\"3\" atk=\"1\" thinkTime=\"1e9\" addMoney=\"1\"/>", "thinkTime 1e9 is not within 0..10000000"},
      {"<Info levelId=\"1\" time=\"95\" mapId=\"0\" music=\"0\"/>",
       "<Info enemyId=\"1001\" hp=\"3\" atk=\"1\" thinkTime=\"1\" addMoney=\"2000000000\"/>", "addMoney 2000000000 is not within"},
  };
  for (const Case& c : cases) {
    // The player's copies from the case before would be read in place of the new shipped texts, so
    // they are removed first.
    std::filesystem::remove(XmlManager::CopyPath("MapInfo"));
    std::filesystem::remove(XmlManager::CopyPath("EnemyList"));
    shipped["xml/MapInfo"] = std::string("<Infos>") + c.map + "</Infos>";
    shipped["xml/EnemyList"] = std::string("<Infos><level1>") + c.enemies + "</level1></Infos>";
    LogCapture log;
    Open(1);
    EXPECT_NE(director->levelProblem().find(c.problem), std::string::npos) << director->levelProblem();
    EXPECT_TRUE(log.Contains("cannot play level 1")) << c.problem;
    EXPECT_FALSE(GameSetting::isGame);
    EXPECT_EQ(Dialogue::share->tips->text, GameManager2D::kUnplayableNotice);
    // An empty scene stands in for the level select, so that the director has somewhere to go when
    // the notice has been shown.
    h.engine.scenes.Register(GameSetting::level_select, {"Level select", [](engine::Scene&) {}, {}});
    // 200 frames are about 3.3 s, by which time the scene must have changed without any tap.
    h.Frames(200);  // the notice's few seconds
    EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_select) << c.problem;
    EXPECT_EQ(Attr("levelLock", 2, "lock"), "0") << c.problem << ": nothing is opened";
  }
}

}  // namespace
