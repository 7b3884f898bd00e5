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

// The shipped fight with a player's moves: the program's own quitting path, in one process.
struct LeavingAFight : ::testing::Test {
  EngineHarness h;
  fs::path heroInfo = fs::path(h.folder.path) / "HeroInfo.xml";
  void SetUp() override {
    GameSetting::Reset();
    bandbrawl::SetUpGame(h.engine);
    GameSetting::curLevelId = 1;
    h.engine.scenes.LoadNow(GameSetting::level_play);
    h.Frames(120);
    ASSERT_TRUE(GameSetting::isGame);
    GameManager2D::share->myMoney += 25;  // what a kill pays
  }
  void TearDown() override { GameSetting::Reset(); }
};

TEST_F(LeavingAFight, GoingToTheBackgroundSavesThePursesAndPausesTheFight) {
  const int earned = GameManager2D::share->myMoney;
  h.engine.Feed({.kind = K::FocusLost});
  h.Frames(1);
  EXPECT_EQ(MoneyIn(heroInfo), earned);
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
  EXPECT_EQ(h.engine.scene(), nullptr) << "the scene was left";
}

// The real program, stopped from outside while it fights: the knapsack run's
// thug is beaten (10 coins) and its potion picked up, then the fight idles on.
struct StoppedFromOutside : ::testing::Test {
  TempDir tmp;
  fs::path data = tmp.path / "data";
  fs::path dump = tmp.path / "dump.json";
  fs::path script = tmp.path / "pick.txt";
  pid_t pid = -1;

  void SetUp() override {
    std::ifstream in(BB_TEST_DATA_DIR "/scripts/pick_and_upgrade.txt");
    std::ofstream out(script);
    // Up to the pick-up; the knapsack stays shut.
    for (std::string line; std::getline(in, line) && line.rfind("7.5", 0) != 0;) out << line << "\n";
  }
  void Start() {
    fs::remove_all(data);
    fs::create_directories(data);
    fs::copy_file(BB_TEST_DATA_DIR "/scripts/pick_and_upgrade/EnemyList.xml", data / "EnemyList.xml");
    const std::string bin = BB_BINARY;
    std::vector<std::string> args = {bin, "--headless", "--scene", "3", "--level", "1", "--seed", "13",
                                     "--seconds", "3600", "--input", script.string(), "--data-dir", data.string(),
                                     "--dump", dump.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv.data(), environ), 0);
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
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    kill(pid, sig);
    ASSERT_EQ(Wait(), 0) << "quits cleanly";
    const std::string state = ReadAll(dump);
    EXPECT_EQ(Count(state, "\"sceneName\":\"Battle\""), 1) << "stopped in the fight";
    EXPECT_EQ(Count(state, "\"frame\":216000,"), 0) << "stopped before its end";

    pugi::xml_document pack;
    ASSERT_TRUE(pack.load_file((data / "KnapsackInfo.xml").c_str()));
    const pugi::xml_node first = pack.select_node("/Infos/grid[@id='1']").node();
    EXPECT_EQ(first.attribute("childId").as_int(), 3001);
    EXPECT_EQ(first.attribute("count").as_int(), 1);
    EXPECT_EQ(MoneyIn(data / "HeroInfo.xml"), 410) << "the thug's 10 coins";
  }
}

}  // namespace
