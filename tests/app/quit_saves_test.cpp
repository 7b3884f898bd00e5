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

// The real program, stopped from outside while it fights.
struct StoppedFromOutside : ::testing::Test {
  TempDir tmp;
  fs::path data = tmp.path / "data";
  fs::path dump = tmp.path / "dump.json";
  pid_t pid = -1;

  void SetUp() override {
    fs::create_directories(data);
    // Walk in and strike again and again: enemies fall and pay.
    std::ofstream script(tmp.path / "fight.txt");
    script << "0 key down D\n3 key up D\n";
    for (int f = 20; f < 30000; f += 10) script << "f" << f << " key tap J\n";
  }
  void Start() {
    const std::string bin = BB_BINARY;
    std::vector<std::string> args = {bin, "--headless", "--scene", "3", "--level", "1", "--seconds", "3600",
                                     "--input", (tmp.path / "fight.txt").string(), "--data-dir", data.string(),
                                     "--dump", dump.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  }
  /// Waits up to 20 s; the exit code, or -1 killed by a signal / still running.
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

TEST_F(StoppedFromOutside, AQuitSignalMidFightKeepsTheCoinsTheFightEarned) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    fs::remove_all(data);
    fs::create_directories(data);
    Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    kill(pid, sig);
    ASSERT_EQ(Wait(), 0) << "quits cleanly";
    const std::string state = ReadAll(dump);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(state, m, std::regex("\"myMoney\":(\\d+)")));
    const int earned = std::stoi(m[1]);
    EXPECT_GT(earned, 400) << "the fight had paid by then";
    EXPECT_EQ(MoneyIn(data / "HeroInfo.xml"), earned);
    EXPECT_EQ(Count(state, "\"sceneName\":\"Battle\""), 1) << "stopped in the fight";
    EXPECT_EQ(Count(state, "\"frame\":216000,"), 0) << "stopped before its end";
  }
}

TEST_F(StoppedFromOutside, AKillAtAnyMomentLeavesEveryDocumentWhole) {
  for (int ms : {150, 400, 900, 1600}) {
    SCOPED_TRACE(ms);
    Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    kill(pid, SIGKILL);
    Wait();
    for (const auto& entry : fs::directory_iterator(data)) {
      pugi::xml_document doc;
      EXPECT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
    }
  }
}

}  // namespace
