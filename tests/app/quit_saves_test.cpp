#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <pugixml.hpp>
#include <regex>
#include <thread>

#include "battle/GameManager2D.h"
#include "battle/MessageToJava.h"
#include "core/GameSetting.h"
#include "knapsack/PackWindow.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"
#include "support/RunGame.h"

extern char** environ;

using namespace testing_support;

namespace {

using K = engine::PlatformEvent::Kind;

int MoneyIn(const fs::path& heroInfo) {
  pugi::xml_document doc;
  if (!doc.load_file(heroInfo.c_str())) return -1;
  return doc.select_node("/Infos/Info").node().attribute("money").as_int(-1);
}

/// "childId x count" of a saved slot; "" when the document is not there.
std::string SlotIn(const fs::path& knapsackInfo, int slot) {
  pugi::xml_document doc;
  if (!doc.load_file(knapsackInfo.c_str())) return "";
  const pugi::xml_node n = doc.select_node(("/Infos/grid[@id='" + std::to_string(slot) + "']").c_str()).node();
  return n.attribute("childId").as_string() + std::string(" x ") + n.attribute("count").as_string();
}

// The shipped fight with a player's moves: the program's own quitting path, in one process.
struct LeavingAFight : ::testing::Test {
  EngineHarness h;
  fs::path heroInfo = fs::path(h.folder.path) / "HeroInfo.xml";
  fs::path knapsackInfo = fs::path(h.folder.path) / "KnapsackInfo.xml";
  void SetUp() override {
    GameSetting::Reset();
    bandbrawl::SetUpGame(h.engine);
    Fight(1);
  }
  void Fight(int level) {
    GameSetting::curLevelId = level;
    h.engine.scenes.LoadNow(GameSetting::level_play);
    h.Frames(120);
    GameManager2D::share->myMoney += 25;  // what a kill pays
    ASSERT_TRUE(PackWindow::share()->PickItem(3001, 1));  // what walking into a drop stores
  }
  void TearDown() override { GameSetting::Reset(); }
};

TEST_F(LeavingAFight, GoingToTheBackgroundSavesThePackAndThePurseAndPausesTheFight) {
  ASSERT_TRUE(GameSetting::isGame);
  const int earned = GameManager2D::share->myMoney;
  h.engine.Feed({.kind = K::FocusLost});
  h.Frames(1);
  EXPECT_EQ(MoneyIn(heroInfo), earned);
  EXPECT_EQ(SlotIn(knapsackInfo, 1), "3001 x 1");
  EXPECT_EQ(h.engine.time.timeScale, 0.0f);
  ASSERT_NE(h.scene().Find("PausePanel"), nullptr) << "the pause panel is up";
  // Coming back leaves it paused until the player resumes.
  h.engine.Feed({.kind = K::FocusGained});
  h.Frames(1);
  EXPECT_EQ(h.engine.time.timeScale, 0.0f);
}

TEST_F(LeavingAFight, ClosingTheWindowRunsTheSavesOfLeaving) {
  const int earned = GameManager2D::share->myMoney;
  h.engine.Feed({.kind = K::Close});
  h.Frames(1);
  EXPECT_TRUE(h.engine.quitRequested());
  EXPECT_NE(MoneyIn(heroInfo), earned) << "nothing is saved before the program quits";
  h.engine.Shutdown();
  EXPECT_EQ(MoneyIn(heroInfo), earned);
  EXPECT_EQ(SlotIn(knapsackInfo, 1), "3001 x 1");
  EXPECT_EQ(h.engine.scene(), nullptr) << "the scene was left";
}

// The tutorial keeps nothing of its pack, whichever way it is left.
TEST_F(LeavingAFight, TheTutorialsPackIsNotSavedOnGoingToTheBackgroundNorOnQuitting) {
  h.engine.scenes.Unload();
  fs::remove(knapsackInfo);
  Fight(0);
  ASSERT_TRUE(GameManager2D::share->isCourse);
  h.engine.Feed({.kind = K::FocusLost});
  h.Frames(1);
  h.engine.Shutdown();
  EXPECT_EQ(SlotIn(knapsackInfo, 1), "0 x 0") << "the picked-up potion is not kept";
}

// The real program, stopped from outside while it fights: the knapsack run's
// thug is beaten (10 coins) and its potion picked up; the player pauses and
// resumes (the sign, in the event log, that the pick-up is behind), and the
// fight goes on. A headless run outpaces the clock by far, so this hero has
// the health and the level the time to last the fight through any signal.
struct StoppedFromOutside : ::testing::Test {
  TempDir tmp;
  fs::path data = tmp.path / "data";
  fs::path dump = tmp.path / "dump.json";
  fs::path events = tmp.path / "events.jsonl";
  fs::path script = tmp.path / "pick.txt";
  pid_t pid = -1;

  void SetUp() override {
    std::ifstream in(BB_TEST_DATA_DIR "/scripts/pick_and_upgrade.txt");
    std::ofstream out(script);
    // Up to the pick-up; the knapsack stays shut.
    for (std::string line; std::getline(in, line) && line.rfind("7.5", 0) != 0;) out << line << "\n";
    out << "7.0 pointer down 824 27\n7.05 pointer up 824 27\n"     // pause
        << "7.5 pointer down 427 210\n7.55 pointer up 427 210\n";  // resume
  }
  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  void Start() {
    fs::remove_all(data);
    fs::create_directories(data);
    fs::copy_file(BB_TEST_DATA_DIR "/scripts/pick_and_upgrade/EnemyList.xml", data / "EnemyList.xml");
    std::string hero = ReadAll(BB_SOURCE_DIR "/xml/HeroInfo.xml"), map = ReadAll(BB_SOURCE_DIR "/xml/MapInfo.xml");
    Replace(hero, "hp=\"200\"", "hp=\"1000000\"");
    Replace(map, "levelId=\"1\" time=\"108\"", "levelId=\"1\" time=\"36000\"");
    std::ofstream(data / "HeroInfo.xml") << hero;
    std::ofstream(data / "MapInfo.xml") << map;
    fs::remove(events);

    const std::string bin = BB_BINARY;
    std::vector<std::string> args = {bin, "--headless", "--scene", "3", "--level", "1", "--seed", "240",
                                     "--seconds", "36000", "--input", script.string(), "--data-dir", data.string(),
                                     "--dump", dump.string(), "--host-events", events.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  }
  /// Waits up to 20 s for the fight to be resumed after the pick-up.
  bool Resumed() {
    for (int i = 0; i < 2000; ++i) {
      if (ReadAll(events).find("\"event\":\"resume\"") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  /// Waits up to 20 s; the exit code, or -1 when killed by a signal or still running.
  int Wait() {
    for (int i = 0; i < 2000; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
};

TEST_F(StoppedFromOutside, AQuitSignalMidFightKeepsThePickedUpPotionAndTheCoins) {
  // Closing the terminal (SIGHUP) or Ctrl+\\ (SIGQUIT) asks as politely.
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(sig);
    Start();
    ASSERT_TRUE(Resumed());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, sig);
    ASSERT_EQ(Wait(), 0) << "quits cleanly";
    const std::string state = ReadAll(dump);
    EXPECT_EQ(Count(state, "\"sceneName\":\"Battle\""), 1);
    EXPECT_EQ(Count(state, "\"isGame\":true"), 1) << "stopped while the fight ran";
    EXPECT_EQ(Count(state, "\"timeScale\":1,"), 1) << "not paused";

    pugi::xml_document pack;
    ASSERT_TRUE(pack.load_file((data / "KnapsackInfo.xml").c_str()));
    const pugi::xml_node first = pack.select_node("/Infos/grid[@id='1']").node();
    EXPECT_EQ(first.attribute("childId").as_int(), 3001);
    EXPECT_EQ(first.attribute("count").as_int(), 1);
    EXPECT_EQ(MoneyIn(data / "HeroInfo.xml"), 410) << "the thug's 10 coins";
  }
}

// A second signal does not wait for the saves: the program is gone at once.
// (Two of one kind may arrive as one, so the second is of the other kind.)
TEST_F(StoppedFromOutside, ASecondSignalQuitsAtOnce) {
  Start();
  ASSERT_TRUE(Resumed());
  kill(pid, SIGTERM);
  kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(WEXITSTATUS(status) == 128 + SIGINT || WEXITSTATUS(status) == 128 + SIGTERM) << WEXITSTATUS(status);
  EXPECT_FALSE(fs::exists(dump)) << "it did not stay to write its dump";
}

}  // namespace
