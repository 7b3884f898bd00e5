// How a fight ends, as the player sees it in the shipped battle: the panel's
// title says how it was lost ("TIME UP" when the clock ran out, it said only
// "DEFEAT"), a win marks the level on the map, and the last level's win
// ends the campaign with a card and the credits before the map.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "battle/CampaignEnding.h"
#include "battle/GameManager2D.h"
#include "battle/ShowVedioWindow.h"
#include "core/GameSetting.h"
#include "data/XmlManager.h"
#include "engine/ui/Image.h"
#include "support/ShippedFight.h"

namespace {

enum class End { Won, ClockOut, Died };

struct FightEndings : testing_support::ShippedFight {
  void Seconds(float t) { h.Frames(static_cast<int>(t * 60 + 0.5f)); }
  void Tap(const std::string& path) {
    ASSERT_TRUE(Find(path).activeInHierarchy()) << path << " is not on screen";
    Events e;
    Press(e, Hand::Touch, path, 0, 2);
    Play(4, e);
  }
  void Key(engine::Key k) {
    Events e;
    Press(e, Hand::Key, "UI/Fight/atk", 0, 2, k);
    Play(4, e);
  }
  /// The level's clock set to `seconds` in the player's "MapInfo".
  void Clock(int level, int seconds) {
    std::ifstream in(std::string(BB_DEFAULT_RESOURCE_DIR) + "/xml/MapInfo.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::regex entry("levelId=\"" + std::to_string(level) + "\" time=\"[0-9]+\"");
    Document("MapInfo", std::regex_replace(text.str(), entry,
                                           "levelId=\"" + std::to_string(level) + "\" time=\"" + std::to_string(seconds) + "\""));
  }
  /// Plays `level` to the end `how`, by the player's keys and taps.
  void PlayTo(int level, End how) {
    if (how == End::ClockOut) Clock(level, 6);
    OneIdleThug(how == End::Won ? 5 : 99999, level);
    EnterWithThug(level);
    if (how == End::Won) {
      PlaceThug(1.0f);
      for (int i = 0; i < 40 && GameSetting::isGame; ++i) {
        Key(engine::Key::J);
        h.Frames(12);
      }
    } else if (how == End::ClockOut) {
      ThugAway();
      Seconds(6);
    } else {
      // Struck down twice: the development key's blow, the revive between.
      GameSetting::isDev = true;
      Key(engine::Key::R);
      Seconds(3);
      h.engine.CallFromHost("ShowVedioWindow", "ReliveFromJava", "true");
      h.Frames(2);
      Tap("UI/ShowVedioWindow/box/revive");
      Seconds(1);
      Key(engine::Key::R);
      Seconds(3);
    }
    Seconds(1);  // the panel grows in
  }
  std::string Title() const {
    const engine::Sprite* s = GameManager2D::share->GameResultTitle->sprite;
    return s ? s->path : "";
  }
  std::string LevelAttr(int id, const char* attr) const {
    for (const pugi::xml_node& n : XmlManager::GetXml("levelLock", "/Infos/Info"))
      if (n.attribute("id").as_int() == id) return n.attribute(attr).value();
    return "none";
  }
};

TEST_F(FightEndings, ThePanelSaysHowTheFightEndedAndOnlyTheLastWinEndsTheCampaign) {
  struct Case {
    const char* name;
    int level;
    End how;
    const char* title;
    bool ending;
  } cases[] = {
      {"the last level won", 11, End::Won, "ui/result/win", true},
      {"a boss level before it won", 8, End::Won, "ui/result/win", false},
      {"the last level lost to the clock", 11, End::ClockOut, "ui/result/timeup", false},
      {"a level lost by a second death", 1, End::Died, "ui/result/lose", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Again();
    std::filesystem::remove_all(h.folder.path);  // a new player each time
    PlayTo(c.level, c.how);
    ASSERT_FALSE(GameSetting::isGame) << "the fight is over";
    EXPECT_EQ(Title(), c.title);
    const bool won = c.how == End::Won;
    EXPECT_EQ(LevelAttr(c.level, "clear"), won ? "1" : "") << "the map's mark of a level won";
    if (c.level < 11) {
      EXPECT_EQ(LevelAttr(c.level + 1, "lock"), won ? "1" : "0");
    }

    Tap("UI/ResultPanel/continue");
    h.Frames(2);
    if (!c.ending) {
      EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_loading) << "straight on to the map";
      EXPECT_EQ(GameSetting::NextSceneId, GameSetting::level_select);
      continue;
    }
    EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_play) << "the ending first";
    ASSERT_NE(CampaignEnding::share, nullptr);
    EXPECT_EQ(CampaignEnding::share->stage(), CampaignEnding::Stage::Card);
    EXPECT_FALSE(Find("UI/ResultPanel").activeSelf()) << "the card takes the panel's place";
    Tap("Ending/card/continue");
    EXPECT_EQ(CampaignEnding::share->stage(), CampaignEnding::Stage::Credits);
    const float start = CampaignEnding::share->roll->anchoredPosition().y;
    Seconds(2);
    EXPECT_NEAR(CampaignEnding::share->roll->anchoredPosition().y - start, 2 * CampaignEnding::share->rollSpeed, 3)
        << "the credits rise";
    std::string tour = CampaignEnding::share->tourText->text;
    EXPECT_NE(tour.find("Garage Gig"), std::string::npos) << tour;
    EXPECT_NE(tour.find("Grand Arena"), std::string::npos) << tour;
    Tap("Ending/credits/strip/continue");  // before the roll's end: it skips the rest
    h.Frames(2);
    EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_loading) << "then the map";
    EXPECT_EQ(GameSetting::NextSceneId, GameSetting::level_select);
  }
}

// The win's mark goes into the same commit as the unlock, after the copy of
// the level locks was repaired: a copy that had lost levels keeps them.
TEST_F(FightEndings, AWinMarksItsLevelOnACopyThatLostItsLaterLevels) {
  Document("levelLock", "<Infos><Info id=\"0\" name=\"Garage Gig\" lock=\"1\"/>"
                        "<Info id=\"1\" name=\"Back Alley\" lock=\"1\"/></Infos>");
  PlayTo(1, End::Won);
  EXPECT_EQ(Title(), "ui/result/win");
  EXPECT_EQ(LevelAttr(1, "clear"), "1");
  EXPECT_EQ(LevelAttr(2, "lock"), "1");
  EXPECT_EQ(LevelAttr(11, "lock"), "0") << "the lost levels are back";
}

// Left to run, the roll stops with its last line in the middle of the screen.
TEST_F(FightEndings, TheCreditsRollStopsWithTheirLastLineInTheMiddle) {
  PlayTo(11, End::Won);
  Tap("UI/ResultPanel/continue");
  Tap("Ending/card/continue");
  CampaignEnding& ending = *CampaignEnding::share;
  const float height = ending.roll->size().y;
  Seconds((height + 480) / ending.rollSpeed + 2);
  EXPECT_NEAR(ending.roll->anchoredPosition().y, height + 240, 0.5f);
  engine::GameObject& thanks = Find("Ending/credits/roll/thanks");
  const engine::Rect r = thanks.GetComponent<engine::RectTransform>()->worldRect();
  EXPECT_GT(r.y + r.height, 240);
  EXPECT_LT(r.y, 240 + 10);
  EXPECT_EQ(ending.stage(), CampaignEnding::Stage::Credits) << "it waits for the player";
}

// The keyboard drives the ending as a finger does: Return on the results,
// Return on the card once it has settled, Escape out of the credits.
TEST_F(FightEndings, TheEndingGoesOnByKeys) {
  PlayTo(11, End::Won);
  Key(engine::Key::Return);
  ASSERT_NE(CampaignEnding::share, nullptr);
  ASSERT_EQ(CampaignEnding::share->stage(), CampaignEnding::Stage::Card);
  Seconds(1);  // the card waits a moment before it takes a key
  Key(engine::Key::Return);
  EXPECT_EQ(CampaignEnding::share->stage(), CampaignEnding::Stage::Credits);
  Key(engine::Key::Escape);
  h.Frames(2);
  EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_loading) << "then the map";
}

}  // namespace
