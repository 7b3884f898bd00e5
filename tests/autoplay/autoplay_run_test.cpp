// The built-in player on the shipped battle scene, with made-up enemy lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "autoplay/Autoplay.h"
#include "core/GameSetting.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"

using autoplay::Sent;

namespace {

struct FightRun {
  std::string line;
  autoplay::FightRecord record;
  std::vector<Sent> sent;
  bool finished = false;
};

// Plays level 1 with `enemies` as its list (EnemyList elements) until the
// player is done or ten minutes of game have gone.
FightRun Play(const std::string& enemies, double skill, uint64_t seed) {
  testing_support::EngineHarness h;
  std::filesystem::create_directories(h.folder.path);
  std::ofstream(h.folder.path + "/EnemyList.xml") << "<Infos><level1>" << enemies << "</level1></Infos>";
  GameSetting::Reset();
  bandbrawl::SetUpGame(h.engine);
  GameSetting::curLevelId = 1;
  std::ostringstream out;
  autoplay::Autoplay player(skill, seed, &out);
  player.hands().record = true;
  h.engine.onPlatformEvents = [&player](engine::Engine& e) { player.Frame(e); };
  h.engine.scenes.LoadNow(GameSetting::level_play);
  for (int f = 0; f < 60 * 600 && !h.engine.quitRequested(); ++f) h.engine.Frame(1.0f / 60.0f);
  FightRun r{out.str(), player.record(), player.hands().sent(), player.finished()};
  GameSetting::Reset();
  return r;
}

std::string Enemy(int id, int hp, int atk, float thinkTime = 2) {
  std::string think = std::to_string(thinkTime);
  think.erase(think.find_last_not_of('0') + 1);
  return "<Info enemyId=\"" + std::to_string(id) + "\" hp=\"" + std::to_string(hp) + "\" atk=\"" +
         std::to_string(atk) + "\" thinkTime=\"" + think + "\" addMoney=\"10\"/>";
}

TEST(AutoplayRun, WinsAOneEnemyLevelAndLosesToEnemiesItCannotBeat) {
  struct Case {
    const char* what;
    std::string enemies;
    bool won;
    const char* how;  // nullptr: any loss (the clock, or death when the advert fails)
    int hurt;  // 1 hurt, 0 unhurt, -1 either
  };
  const Case cases[] = {
      {"one plain thug", Enemy(1001, 40, 5), true, "cleared", -1},
      {"one sturdy thug that hits hard and thinks fast", Enemy(1001, 400, 30, 0.5f), true, "cleared", 1},
      {"three that cannot be hurt enough and hit hard", Enemy(1003, 99999, 150) + Enemy(1003, 99999, 150) +
                                                            Enemy(1003, 99999, 150), false, nullptr, 1},
  };
  for (const Case& c : cases) {
    const FightRun r = Play(c.enemies, 0.6, 1);
    ASSERT_TRUE(r.finished) << c.what;
    EXPECT_EQ(r.record.won, c.won) << c.what << ": " << r.line;
    if (c.how) EXPECT_EQ(r.record.how, c.how) << c.what << ": " << r.line;
    else EXPECT_TRUE(r.record.how == "clock" || r.record.how == "death") << c.what << ": " << r.line;
    EXPECT_EQ(r.record.level, 1) << c.what;
    // The health lost counts every blow, also those a potion or a revive
    // made good, so it is never below what the bar shows missing at the end.
    if (c.hurt >= 0) {
      EXPECT_EQ(r.record.hpLostTotal > 0, c.hurt == 1) << c.what << ": " << r.line;
    }
    EXPECT_GE(r.record.hpLostTotal, r.record.hpStart - r.record.hp) << c.what << ": " << r.line;
    if (r.record.deaths > 0) {
      EXPECT_GE(r.record.hpLostTotal, r.record.hpStart) << c.what << ": " << r.line;
    }
    EXPECT_EQ(std::count(r.line.begin(), r.line.end(), '\n'), 1) << c.what << ": one line per fight";
  }
}

// A new installation's level 0 opens with the tutorial: the player follows
// its boxes by touch until the knapsack closes, then wins the fight.
TEST(AutoplayRun, PlaysThroughTheTutorialOfANewInstallation) {
  testing_support::EngineHarness h;
  GameSetting::Reset();
  bandbrawl::SetUpGame(h.engine);
  GameSetting::curLevelId = 0;
  std::ostringstream out;
  autoplay::Autoplay player(0.6, 4, &out);
  h.engine.onPlatformEvents = [&player](engine::Engine& e) { player.Frame(e); };
  h.engine.scenes.LoadNow(GameSetting::level_play);
  for (int f = 0; f < 60 * 600 && !h.engine.quitRequested(); ++f) h.engine.Frame(1.0f / 60.0f);
  ASSERT_TRUE(player.finished()) << "the tutorial never ended";
  EXPECT_TRUE(player.record().won) << out.str();
  EXPECT_EQ(player.record().level, 0);
  GameSetting::Reset();
}

TEST(AutoplayRun, OneSeedGivesTheSameLineTwiceAndTheOneThugIsPaidFor) {
  const std::string list = Enemy(1001, 60, 8) + Enemy(1002, 60, 8);
  const FightRun a = Play(list, 0.5, 9), b = Play(list, 0.5, 9);
  EXPECT_EQ(a.line, b.line);
  EXPECT_EQ(a.record.coinsEarned, 20) << a.line;
  EXPECT_GT(a.record.seconds, 1.0) << a.line;
  EXPECT_GT(a.record.bestCombo, 0) << a.line;
}

// Everything the hands sent could come from one person with a pad and a
// pointer: the stick within its square and resting on the way from up to
// down, only the attack button, only the skill buttons' keys, and one
// pointer that goes down and up in turn, on the screen.
TEST(AutoplayRun, SendsOnlyInputsAPersonCouldMake) {
  const FightRun r = Play(Enemy(1001, 60, 10) + Enemy(1004, 60, 10) + Enemy(1002, 60, 10), 0.9, 3);
  ASSERT_TRUE(r.finished);
  ASSERT_FALSE(r.sent.empty());
  float lastY = 0;
  bool pointerDown = false;
  bool padDown = false;
  int keysDown = 0;
  for (const Sent& s : r.sent) {
    switch (s.kind) {
      case Sent::Kind::Stick:
        EXPECT_LE(std::abs(s.value.x), 1.0f);
        EXPECT_LE(std::abs(s.value.y), 1.0f);
        EXPECT_GE(s.value.y * lastY, 0.0f) << "frame " << s.frame << ": up to down without resting";
        lastY = s.value.y;
        break;
      case Sent::Kind::PadDown:
        EXPECT_EQ(s.button, engine::PadButton::South);
        EXPECT_FALSE(padDown) << "frame " << s.frame << ": pressed while held";
        padDown = true;
        break;
      case Sent::Kind::PadUp: padDown = false; break;
      case Sent::Kind::KeyDown:
        EXPECT_TRUE(s.key == engine::Key::Num1 || s.key == engine::Key::Num2 || s.key == engine::Key::Num3);
        ++keysDown;
        break;
      case Sent::Kind::KeyUp: --keysDown; break;
      case Sent::Kind::PointerMove:
        EXPECT_TRUE(pointerDown) << "frame " << s.frame << ": a move with no finger down";
        break;
      case Sent::Kind::PointerDown:
      case Sent::Kind::PointerUp:
        EXPECT_EQ(pointerDown, s.kind == Sent::Kind::PointerUp) << "frame " << s.frame;
        pointerDown = s.kind == Sent::Kind::PointerDown;
        EXPECT_TRUE(s.value.x >= 0 && s.value.x <= 854 && s.value.y >= 0 && s.value.y <= 480) << "frame " << s.frame;
        break;
    }
    EXPECT_GE(keysDown, 0);
    EXPECT_LE(keysDown, 1);
  }
}

}  // namespace
