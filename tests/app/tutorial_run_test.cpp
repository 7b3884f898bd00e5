/*
 * Runs the real program on level 0 and reads the outcome from its dump and from the XML documents
 * it leaves behind. Both tests run it twice over the same data folder: first with the touch
 * script, for long enough to finish the tutorial or cut short halfway, then without input for one
 * second to see what was remembered. The fixture gives each test a new temporary folder, so the
 * first run always starts without saved documents.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/RunGame.h"

using namespace testing_support;

namespace {

const std::string kScript = BB_TEST_DATA_DIR "/scripts/tutorial.txt";

// Level 0 on a new installation, played with the tutorial's script of
// touches, in one data folder across runs.
struct TutorialRun : ::testing::Test {
  TempDir tmp;
  fs::path data() const { return tmp.path / "data"; }
  // The tag names the dump, so runs in one test do not overwrite each other's, while the data
  // folder is shared. The exit code is checked with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  std::string Run(const std::string& tag, const std::string& script, double seconds) {
    const fs::path dump = tmp.path / (tag + ".json");
    EXPECT_EQ(RunGame("--scene 3 --level 0 --seconds " + std::to_string(seconds) + " --data-dir '" + data().string() +
                      "' --dump '" + dump.string() + "'" + (script.empty() ? "" : " --input '" + script + "'")),
              0);
    return ReadAll(dump);
  }
  std::string Doc(const char* name) const { return ReadAll(data() / (std::string(name) + ".xml")); }
};

TEST_F(TutorialRun, EveryStepByTouchThenTheFightRunsAndTheNextRunIsAnOrdinaryFight) {
  const std::string done = Run("done", kScript, 25);
  EXPECT_EQ(done.find("\"type\":\"Course2D\""), std::string::npos) << "the overlay is gone";
  EXPECT_NE(done.find("\"isGame\":true"), std::string::npos);
  EXPECT_NE(done.find("\"isCourse\":true"), std::string::npos) << "still the tutorial's scene";
  // The comma ends the number, so a clock at 120.5 would not match.
  EXPECT_EQ(done.find("\"timerTime\":120,"), std::string::npos) << "the clock counts";
  EXPECT_GE(Count(done, "\"path\":\"Enemies/100"), 1) << "enemies spawn";
  EXPECT_NE(done.find("\"_hp\":201"), std::string::npos) << "the health point bought, the potion drunk at full health";
  const std::string maps = Doc("MapInfo");
  EXPECT_EQ(Count(maps, "course=\"1\""), 0);
  // All twelve course marks must be cleared, not just the one of the level played.
  EXPECT_EQ(Count(maps, "course=\"0\""), 12) << maps;

  const std::string next = Run("next", "", 1);
  EXPECT_NE(next.find("\"isCourse\":false"), std::string::npos);
  EXPECT_NE(next.find("\"isGame\":true"), std::string::npos);
  const size_t overlay = next.find("\"path\":\"Course\",");
  ASSERT_NE(overlay, std::string::npos);
  // Compares which value comes first after the overlay's path. If no false follows, find returns
  // npos, the largest size, and the check fails.
  EXPECT_LT(next.find("\"active\":false", overlay), next.find("\"active\":true", overlay)) << "the overlay stays hidden";
}

TEST_F(TutorialRun, LeftHalfwayItStartsAgainFromStepZeroAndKeepsWhatWasBought) {
  // The same script as in the full run, stopped at 16 seconds instead of 25.
  const std::string first = Run("first", kScript, 16);
  EXPECT_NE(first.find("\"step\":12"), std::string::npos) << "the pack tab was the last step played";
  EXPECT_NE(first.find("\"isGame\":false"), std::string::npos);
  EXPECT_NE(first.find("\"timerTime\":120,"), std::string::npos) << "the clock stood still";
  EXPECT_EQ(Count(first, "\"path\":\"Enemies/"), 0) << "nobody spawned";
  EXPECT_NE(Doc("SkillInfo").find("id=\"2002\" BS=\"1\" LS=\"1\""), std::string::npos) << "bought and loaded at once";
  EXPECT_NE(Doc("HeroInfo").find("money=\"97\""), std::string::npos) << "400 - 300 for the skill - 3 for health";
  EXPECT_EQ(Count(Doc("MapInfo"), "course=\"1\""), 1) << "the tutorial is not over";

  const std::string again = Run("again", "", 1);
  EXPECT_NE(again.find("\"step\":0,"), std::string::npos) << "from step 0";
  EXPECT_NE(again.find("\"myMoney\":97"), std::string::npos) << "the purchase stays paid";
  EXPECT_NE(Doc("SkillInfo").find("id=\"2002\" BS=\"1\" LS=\"1\""), std::string::npos);
  // The potion must be absent here, since the restarted tutorial hands it out again.
  EXPECT_EQ(Count(Doc("KnapsackInfo"), "childId=\"3001\""), 0) << "the tutorial's potion is not saved, so never doubled";
}

}  // namespace
