// The desktop beyond the fight screen, played through the shipped scenes with
// keys and a game controller only: the menu to a level, the knapsack by pad,
// the pause keys, the revive window and the results by keys, and a key bound
// on the settings screen, saved, and used after a restart.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "support/RunGame.h"

using namespace testing_support;

namespace {

std::string Squeeze(std::string d) {
  d.erase(std::remove_if(d.begin(), d.end(), [](unsigned char c) { return std::isspace(c); }), d.end());
  return d;
}

// The "fields" object of the component `type` on the object at `path` in a
// squeezed dump, or "" when there is none.
std::string Fields(const std::string& dump, const std::string& path, const std::string& type) {
  const size_t at = dump.find("\"path\":\"" + path + "\"");
  if (at == std::string::npos) return "";
  const size_t c = dump.find("{\"type\":\"" + type + "\"", at);
  const size_t f = c == std::string::npos ? c : dump.find("\"fields\":{", c);
  if (f == std::string::npos) return "";
  int depth = 0;
  for (size_t i = f + 9; i < dump.size(); ++i) {
    depth += dump[i] == '{' ? 1 : dump[i] == '}' ? -1 : 0;
    if (depth == 0) return dump.substr(f + 9, i - f - 8);
  }
  return "";
}

bool Has(const std::string& text, const std::string& needle) { return text.find(needle) != std::string::npos; }

struct KeysAndPad : ::testing::Test {
  TempDir tmp;
  int runs = 0;

  fs::path Folder(const std::string& name) {
    const fs::path data = tmp.path / name;
    fs::create_directories(data);
    return data;
  }
  // Runs the game headless with `script`; returns the squeezed dump.
  std::string Play(const fs::path& data, const std::string& args, const std::string& script, double seconds,
                   const std::string& extra = "") {
    const fs::path input = tmp.path / ("script" + std::to_string(++runs) + ".txt");
    std::ofstream(input) << script;
    const fs::path dump = tmp.path / ("dump" + std::to_string(runs) + ".json");
    EXPECT_EQ(RunGame(args + " --data-dir '" + data.string() + "' --input '" + input.string() + "' --seconds " +
                      std::to_string(seconds) + " --dump '" + dump.string() + "'" + extra),
              0);
    return Squeeze(ReadAll(dump));
  }
};

// Levels 0 to 4 open, so the level select starts on 4 and 3 lies above it.
void OpenFiveLevels(const fs::path& data) {
  std::string text = ReadAll(BB_SOURCE_DIR "/xml/levelLock.xml");
  for (int id = 1; id <= 4; ++id) {
    const std::string from = "id=\"" + std::to_string(id) + "\"";
    const size_t at = text.find(from);
    const size_t lock = text.find("lock=\"0\"", at);
    text.replace(lock, 8, "lock=\"1\"");
  }
  std::ofstream(data / "levelLock.xml") << text;
}

TEST_F(KeysAndPad, FromTheMenuToALevelByKeysOrPad) {
  struct Case {
    const char* what;
    bool fiveOpen;
    const char* script;
    int level;
  };
  const Case cases[] = {
      {"Return twice: START, then the one open level", false, "0.5 key tap Return\n1.8 key tap Space\n", 0},
      {"the newest open level, then the one above it", true, "0.5 key tap Return\n1.8 key tap Up\n2.0 key tap Return\n", 3},
      {"the same by pad", true,
       "0.1 pad connect\n0.5 pad down South\n0.55 pad up South\n1.8 pad down DPadUp\n1.85 pad up DPadUp\n"
       "2.0 pad down South\n2.05 pad up South\n",
       3},
      {"Escape on the level select goes back to the menu, where START starts again", true,
       "0.5 key tap Return\n1.8 key tap Escape\n2.6 key tap Return\n3.9 key tap Left\n4.1 key tap Left\n4.3 key tap Return\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = Folder("menu" + std::to_string(runs));
    if (c.fiveOpen) OpenFiveLevels(data);
    const std::string d = Play(data, "--scene 0", c.script, 7.5);
    EXPECT_TRUE(Has(d, "\"sceneName\":\"Battle\"")) << d.substr(0, 200);
    EXPECT_TRUE(Has(d, "\"curLevelId\":" + std::to_string(c.level)));
  }
}

// Open the knapsack with Back, buy Wave Slash on the shop tab, close the
// notice, raise health on the hero tab and confirm, close with East: all by pad.
TEST_F(KeysAndPad, TheKnapsackByPad) {
  auto press = [](double t, const char* b) {
    return std::to_string(t) + " pad down " + b + "\n" + std::to_string(t + 0.05) + " pad up " + b + "\n";
  };
  std::string script = "0.1 pad connect\n" + press(3.0, "Back") + press(3.4, "DPadLeft") + press(3.6, "South") +
                       press(3.8, "DPadDown") + press(4.0, "DPadDown") + press(4.2, "South") +  // BUY Wave Slash
                       press(4.6, "South") +                                                    // the notice
                       press(5.0, "DPadUp") + press(5.2, "DPadUp") + press(5.4, "DPadLeft") +  // up to the hero tab
                       press(5.6, "South") + press(5.8, "DPadDown") + press(6.0, "South") +     // health +
                       press(6.2, "DPadDown") + press(6.4, "DPadDown") + press(6.6, "DPadDown") +
                       press(6.8, "DPadDown") + press(7.0, "South") +  // OK
                       press(7.4, "East");
  const fs::path data = Folder("knapsack");
  const std::string d = Play(data, "--scene 3 --level 1", script, 7.8);
  EXPECT_TRUE(Has(Fields(d, "UI/Knapsack", "Knapsack"), "\"open\":false")) << Fields(d, "UI/Knapsack", "Knapsack");
  EXPECT_TRUE(Has(d, "\"timeScale\":1,")) << "the fight runs again";
  EXPECT_TRUE(Has(Fields(d, "Hero", "Hero2D"), "\"heroState\":\"IDLE\"")) << "no South of the knapsack struck a blow";

  pugi::xml_document hero, skills;
  ASSERT_TRUE(hero.load_file((data / "HeroInfo.xml").c_str()));
  EXPECT_EQ(hero.select_node("/Infos/Info").node().attribute("money").as_int(), 400 - 300 - 3);
  EXPECT_EQ(hero.select_node("/Infos/Info").node().attribute("hp").as_int(), 201);
  ASSERT_TRUE(skills.load_file((data / "SkillInfo.xml").c_str()));
  EXPECT_EQ(skills.select_node("/Infos/skill[@id='2002']").node().attribute("BS").as_int(), 1);
}

// Escape, P and the pad's Start each pause; the same key, or Escape, resumes;
// between, W A S D walk the hero as ever.
TEST_F(KeysAndPad, ThePauseKeysOpenAndCloseThePausePanel) {
  struct Case {
    const char* pause;
    const char* resume;
  };
  const Case cases[] = {{"key tap Escape", "key tap Escape"},
                        {"key tap P", "key tap P"},
                        {"pad down Start\n3.05 pad up Start", "pad down Start\n4.05 pad up Start"},
                        {"key tap Escape", "key tap Return"}};  // RESUME has the focus
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pause);
    const fs::path data = Folder("pause" + std::to_string(runs));
    const fs::path events = tmp.path / ("events" + std::to_string(runs) + ".jsonl");
    const std::string script = std::string("0.1 pad connect\n3.0 ") + c.pause + "\n4.0 " + c.resume +
                               "\n4.5 key down D\n5.5 key up D\n";
    const std::string d = Play(data, "--scene 3 --level 1", script, 5.4, " --host-events '" + events.string() + "'");
    const std::string log = ReadAll(events);
    EXPECT_EQ(Count(log, "\"event\":\"pause\""), 1) << log;
    EXPECT_EQ(Count(log, "\"event\":\"resume\""), 1) << log;
    EXPECT_TRUE(Has(d, "\"timeScale\":1,"));
    EXPECT_TRUE(Has(Fields(d, "Hero", "Hero2D"), "\"heroState\":\"WALK\"")) << "the walk after the pause";
  }
}

// The bruiser beats the hero down; Return on REVIVE, the intermission, Return on OK.
TEST_F(KeysAndPad, TheReviveWindowByKeys) {
  const fs::path data = Folder("revive");
  fs::copy_file(BB_TEST_DATA_DIR "/scripts/watch_and_revive/EnemyList.xml", data / "EnemyList.xml");
  const fs::path events = tmp.path / "revive.jsonl";
  const std::string script =
      "0.5 key down D\n1.5 key up D\n2.0 key tap Escape\n3.0 key tap Escape\n3.2 key down D\n4.2 key up D\n"
      "8.2 key tap Return\n13.5 key tap Return\n";
  const std::string d = Play(data, "--scene 3 --level 1", script, 14, " --host-events '" + events.string() + "'");
  const std::string log = ReadAll(events);
  EXPECT_TRUE(Has(log, "\"event\":\"playVedio\"")) << log;
  EXPECT_TRUE(Has(log, "\"answer\":\"ShowVedioWindow.ReliveFromJava\",\"arg\":\"true\"")) << log;
  EXPECT_TRUE(Has(Fields(d, "Hero", "Hero2D"), "\"_hp\":200")) << "revived";
  EXPECT_TRUE(Has(d, "\"isGame\":true"));
}

// A weak thug, walked up to and beaten with J: the results come up about
// 4.3 s in. Return as they come up is ignored (it was meant for the fight);
// the next one takes NEXT to the map.
TEST_F(KeysAndPad, TheResultsByKeysAfterTheyHaveSettled) {
  std::string fight = "0.5 key down D\n1.6 key up D\n";
  for (double t = 1.8; t < 5.2; t += 0.3) fight += std::to_string(t) + " key tap J\n";
  auto weak = [&](const std::string& name) {
    const fs::path data = Folder(name);
    std::ofstream(data / "EnemyList.xml")
        << "<Infos><level1><Info enemyId=\"1001\" hp=\"10\" atk=\"1\" thinkTime=\"3\" addMoney=\"10\"/></level1></Infos>\n";
    return data;
  };
  const std::string shown = Play(weak("when"), "--scene 3 --level 1", fight, 4.4);
  ASSERT_TRUE(Has(Fields(shown, "Focus", "FocusNavigator"), "\"scope\":\"UI/ResultPanel\""))
      << Fields(shown, "Focus", "FocusNavigator");
  const std::string early = Play(weak("early"), "--scene 3 --level 1", fight + "4.45 key tap Return\n", 4.7);
  EXPECT_TRUE(Has(early, "\"sceneName\":\"Battle\"")) << "a press at once is not taken";
  const std::string later =
      Play(weak("later"), "--scene 3 --level 1", fight + "4.45 key tap Return\n5.4 key tap Return\n", 5.6);
  EXPECT_TRUE(Has(later, "\"sceneName\":\"Loading\""));
  EXPECT_TRUE(Has(later, "\"NextSceneId\":1"));
}

// A new player on the keyboard: the tutorial's walk, attack, skill and
// knapsack steps go by the keys as they go by the buttons.
TEST_F(KeysAndPad, TheTutorialsFirstStepsByKeys) {
  const std::string d = Play(Folder("tutorial"), "--scene 3 --level 0",
                             "1.0 key down D\n1.6 key up D\n2.2 key tap J\n3.0 key tap U\n4.5 key tap K\n", 5.0);
  EXPECT_TRUE(Has(Fields(d, "Course", "Course2D"), "\"step\":4")) << Fields(d, "Course", "Course2D");
  EXPECT_TRUE(Has(Fields(d, "UI/Knapsack", "Knapsack"), "\"open\":true"));
}

// On the settings screen by keys: the attack's first key becomes K (the
// knapsack's K goes to J in exchange) and its pad button West (the first
// skill's). Saved; after a restart K and West strike and J opens the knapsack.
TEST_F(KeysAndPad, AKeyBoundOnTheSettingsScreenIsSavedAndUsedAfterARestart) {
  const fs::path data = Folder("bind");
  // Up shows the focus on START, Left goes to the cog.
  const std::string bind =
      "0.3 key tap Up\n0.6 key tap Left\n0.7 key tap Return\n"  // the settings
      "1.0 key tap Down\n1.1 key tap Down\n1.2 key tap Down\n1.3 key tap Return\n"  // CONTROLS
      "1.6 key tap Down\n1.7 key tap Down\n1.8 key tap Down\n1.9 key tap Down\n2.0 key tap Return\n"  // Attack's key
      "2.3 key tap K\n"
      "2.5 key tap Right\n2.6 key tap Right\n2.7 key tap Return\n2.8 pad connect\n2.9 pad down West\n2.95 pad up West\n"  // its pad button
      "3.2 key tap Escape\n3.4 key tap Escape\n";
  const std::string menu = Play(data, "--scene 0", bind, 3.6);
  EXPECT_TRUE(Has(Fields(menu, "UI/Settings", "SettingsWindow"), "\"open\":false"));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((data / "Settings.xml").c_str()));
  EXPECT_STREQ(doc.select_node("/Settings/binding[@action='attack']").node().attribute("key1").value(), "14");
  EXPECT_STREQ(doc.select_node("/Settings/binding[@action='knapsack']").node().attribute("key1").value(), "13");
  EXPECT_STREQ(doc.select_node("/Settings/binding[@action='attack']").node().attribute("pad").value(), "West");
  EXPECT_STREQ(doc.select_node("/Settings/binding[@action='skill1']").node().attribute("pad").value(), "South");

  const std::string strike = Play(data, "--scene 3 --level 1", "3.0 key tap K\n", 3.1);
  EXPECT_TRUE(Has(Fields(strike, "Hero", "Hero2D"), "\"heroState\":\"Atk\"")) << Fields(strike, "Hero", "Hero2D");
  const std::string padStrike =
      Play(data, "--scene 3 --level 1", "0.1 pad connect\n3.0 pad down West\n3.05 pad up West\n", 3.1);
  EXPECT_TRUE(Has(Fields(padStrike, "Hero", "Hero2D"), "\"heroState\":\"Atk\"")) << "West strikes now";
  const std::string open = Play(data, "--scene 3 --level 1", "3.0 key tap J\n", 3.5);
  EXPECT_TRUE(Has(Fields(open, "UI/Knapsack", "Knapsack"), "\"open\":true"));
  EXPECT_TRUE(Has(Fields(open, "Hero", "Hero2D"), "\"heroState\":\"IDLE\"")) << "J strikes no more";
}

// A session played with the attack on K replays the same in a fresh folder:
// the recording carries the settings as it carries the other documents.
TEST_F(KeysAndPad, ASessionWithReboundKeysReplaysTheSame) {
  const fs::path data = Folder("rebound");
  std::string settings = ReadAll(BB_SOURCE_DIR "/xml/Settings.xml");
  const auto swap = [&](const std::string& from, const std::string& to) { settings.replace(settings.find(from), from.size(), to); };
  swap("action=\"attack\" key1=\"13\"", "action=\"attack\" key1=\"14\"");
  swap("action=\"knapsack\" key1=\"14\"", "action=\"knapsack\" key1=\"13\"");
  std::ofstream(data / "Settings.xml") << settings;
  const fs::path rec = tmp.path / "rebound.txt", again = tmp.path / "again.json";
  const std::string live = Play(data, "--scene 3 --level 1", "3.0 key tap K\n", 3.1, " --record '" + rec.string() + "'");
  ASSERT_TRUE(Has(Fields(live, "Hero", "Hero2D"), "\"heroState\":\"Atk\""));
  EXPECT_TRUE(Has(ReadAll(rec), "document Settings.xml"));
  ASSERT_EQ(RunGame("--replay '" + rec.string() + "' --dump '" + again.string() + "'"), 0);
  EXPECT_TRUE(Has(Fields(Squeeze(ReadAll(again)), "Hero", "Hero2D"), "\"heroState\":\"Atk\"")) << "K attacked in the replay too";
}

}  // namespace
