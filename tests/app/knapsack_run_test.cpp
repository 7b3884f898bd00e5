// The knapsack run of the README: kill a thug that drops a potion, pick it
// up, open the knapsack with its button, look at the pack, buy and confirm
// a point of health. Then the same run killed at many moments.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "support/RunGame.h"

// POSIX leaves this declaration to the program; posix_spawn is handed it below so that the child
// inherits the environment.
extern char** environ;

using namespace testing_support;

namespace {

const std::string kScript = BB_TEST_DATA_DIR "/scripts/pick_and_upgrade.txt";

// Shared steps of the runs: Data() prepares a folder with the scripted enemies, Args() builds the
// command line around it, and Dump() plays a script there and returns the final state without
// whitespace.
struct KnapsackRun : ::testing::Test {
  TempDir tmp;
  // The tag must be new within a test, as copying onto an existing EnemyList.xml is an error.
  fs::path Data(const std::string& tag) {
    const fs::path data = tmp.path / tag;
    fs::create_directories(data);
    fs::copy_file(BB_TEST_DATA_DIR "/scripts/pick_and_upgrade/EnemyList.xml", data / "EnemyList.xml");
    return data;
  }
  std::string Args(const fs::path& data, const std::string& script = kScript) {
    // The seed is fixed because the drop and the damage taken have to come out the same each time
    // for the expected items and health to hold.
    return "--scene 3 --level 1 --seed 240 --data-dir '" + data.string() + "' --input '" + script + "'";
  }
  std::string Dump(const fs::path& data, const std::string& script, const std::string& extra) {
    const fs::path dump = data / "dump.json";
    EXPECT_EQ(RunGame(Args(data, script) + extra + " --dump '" + dump.string() + "'"), 0);
    std::string d = ReadAll(dump);
    // The character is taken as unsigned, because isspace is undefined for the negative values
    // that bytes of non-ASCII text can have as plain char.
    d.erase(std::remove_if(d.begin(), d.end(), [](unsigned char c) { return std::isspace(c); }), d.end());
    return d;
  }
};

TEST_F(KnapsackRun, ThePickedUpPotionAndTheBoughtHealthAreShownAndSaved) {
  const fs::path data = Data("run");
  const fs::path dump = tmp.path / "run.json";
  ASSERT_EQ(RunGame(Args(data) + " --dump '" + dump.string() + "'"), 0);
  std::string d = ReadAll(dump);
  d.erase(std::remove_if(d.begin(), d.end(), [](unsigned char c) { return std::isspace(c); }), d.end());
  EXPECT_NE(d.find("{\"type\":\"PackGrid\",\"enabled\":true,\"fields\":{\"id\":1,\"childId\":3001,\"isNull\":false,\"itemCount\":1}}"),
            std::string::npos);
  EXPECT_NE(d.find("\"_hp\":\"201\""), std::string::npos);
  EXPECT_NE(d.find("\"tab\":\"attributes\",\"open\":true"), std::string::npos);

  // The dump showed the state in memory; the saved documents are now parsed to see that the same
  // potion and the same 201 health reached the disk.
  pugi::xml_document pack, hero;
  ASSERT_TRUE(pack.load_file((data / "KnapsackInfo.xml").c_str()));
  const pugi::xml_node first = pack.select_node("/Infos/grid[@id='1']").node();
  EXPECT_EQ(first.attribute("childId").as_int(), 3001);
  EXPECT_EQ(first.attribute("count").as_int(), 1);
  ASSERT_TRUE(hero.load_file((data / "HeroInfo.xml").c_str()));
  EXPECT_EQ(hero.select_node("/Infos/Info").node().attribute("hp").as_int(), 201);
}

// Builds a grid's fields as the stripped dump prints them. A child of 0 stands for an empty slot,
// so Slot(1, 0, 0) expects isNull true and a count of 0.
std::string Slot(int id, int child, int count) {
  return "\"fields\":{\"id\":" + std::to_string(id) + ",\"childId\":" + std::to_string(child) + ",\"isNull\":" +
         (child ? "false" : "true") + ",\"itemCount\":" + std::to_string(count) + "}";
}

// The second run: the picked-up potion dragged from the pack onto the bar by
// touch, then drunk there with a tap.
TEST_F(KnapsackRun, APickedUpPotionIsDraggedOntoTheBarAndDrunkThere) {
  const std::string script = BB_TEST_DATA_DIR "/scripts/pick_and_drink.txt";
  // The time limit stops the script after the drag and before the tap, so the potion is still seen
  // lying on the bar.
  const std::string onBar = Dump(Data("bar"), script, " --seconds 15.8");
  EXPECT_NE(onBar.find(Slot(101, 3001, 1)), std::string::npos) << "on the bar";
  EXPECT_NE(onBar.find(Slot(1, 0, 0)), std::string::npos) << "out of the pack";
  EXPECT_NE(onBar.find("\"tab\":\"pack\",\"open\":false"), std::string::npos) << "the drag closed the knapsack";
  EXPECT_NE(onBar.find("\"_hp\":140"), std::string::npos);

  // The whole script is played again in a new folder, so the potion saved by the shorter run is
  // not there at the start. Health then goes from 140 to 140 + 50 = 190.
  const fs::path data = Data("drink");
  const std::string drunk = Dump(data, script, "");
  EXPECT_NE(drunk.find(Slot(101, 0, 0)), std::string::npos);
  EXPECT_NE(drunk.find("\"_hp\":190"), std::string::npos) << "a small health potion gives 50";
  pugi::xml_document pack;
  ASSERT_TRUE(pack.load_file((data / "KnapsackInfo.xml").c_str()));
  EXPECT_EQ(pack.select_node("/Infos/grid[@id='101']").node().attribute("count").as_int(), 0);
}

// Killed at any moment, the run leaves every document whole: old or new, never half.
TEST_F(KnapsackRun, KilledAtAnyMomentEveryDocumentStillParses) {
  const std::string binary = BB_BINARY;
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const fs::path data = Data("kill" + std::to_string(i));
    // With exec the shell becomes the game, so the pid from the spawn is the game's own. Otherwise
    // the kill could hit only the shell and leave the game running and writing.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec '" + binary + "' --headless " + Args(data) +
                            " 2>/dev/null";
    const char* argv[] = {"/bin/sh", "-c", cmd.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    // The delays run from 0 to 600 ms in steps of 40, to hit start-up as well as later moments.
    std::this_thread::sleep_for(std::chrono::milliseconds(40 * i));
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting makes sure that the process has ended and writes nothing more before its files are
    // read; it also reaps the child.
    waitpid(pid, &status, 0);
    for (const auto& f : fs::directory_iterator(data)) {
      // Only the documents themselves are held to the rule; files with another extension are
      // passed over.
      if (f.path().extension() != ".xml") continue;
      pugi::xml_document doc;
      EXPECT_TRUE(doc.load_file(f.path().c_str())) << f.path();
    }
  }
}

}  // namespace
