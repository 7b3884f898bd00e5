/*
 * Simulated pointer presses play the battle scene and follow a skill from the shop to its button,
 * through a scene reload and into a cast that costs mana. The fixture tests drive a live engine
 * and read results from shared instances such as `Hero2D::share` and `ShopWindow2D::share`. The
 * last test instead runs the whole game with an input script, then inspects the dump and the XML
 * left in its data directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <cctype>

#include "battle/Dialogue.h"
#include "core/GameSetting.h"
#include "data/XmlManager.h"
#include "engine/ui/RectTransform.h"
#include "hero/Hero2D.h"
#include "hero/SkillShortcut2D.h"
#include "knapsack/ShopItem2D.h"
#include "knapsack/ShopWindow2D.h"
#include "knapsack/SkillItem2D.h"
#include "knapsack/SkillWindow2D.h"
#include "scenes/GameSetup.h"
#include "support/ShippedBattle.h"
#include "support/RunGame.h"

namespace {

// The shipped battle scene, played by pointer.
class SkillsInBattle : public testing_support::ShippedBattle {
 protected:
  // Slots count from 0 but the objects are named from 1: slot 1 is "UI/Fight/skill2".
  SkillShortcut2D& Button(int slot) {
    return *Find("UI/Fight/skill" + std::to_string(slot + 1)).GetComponent<SkillShortcut2D>();
  }
  void Tap(engine::GameObject& o) {
    const engine::Rect r = o.GetComponent<engine::RectTransform>()->worldRect();
    const engine::Vector2 p{r.x + r.width / 2, r.y + r.height / 2};
    // The point is captured by value, so the hook doesn't touch `o`, which the press itself may
    // destroy, as a restart does. Down and up go out in separate frames.
    h.engine.onPlatformEvents = [p](engine::Engine& e) { e.input.PointerDown(p); };
    h.Frames(1);
    h.engine.onPlatformEvents = [p](engine::Engine& e) { e.input.PointerUp(p); };
    h.Frames(1);
    // Left in place, the hook would send PointerUp again during the frames below.
    h.engine.onPlatformEvents = nullptr;
    h.Frames(20);  // tweens of the window and the notice
  }
  // Presses the skill button and lets the hero cast: the mana it cost.
  float CastCost(int slot) {
    // The difference spans the whole Tap, 22 frames, so any other change of mana in that time
    // counts too.
    const float before = Hero2D::share->_mp;
    Tap(Button(slot).gameObject());
    return before - Hero2D::share->_mp;
  }
  template <class Row>
  Row* RowOf(engine::Transform* rect, int id) {
    for (int i = 0; i < rect->childCount(); ++i) {
      Row* r = rect->GetChild(i)->gameObject().template GetComponent<Row>();
      // A shop row holds its id directly; a skill row reaches it through `_skillInfo`, and a row
      // where that is null is skipped.
      if constexpr (std::is_same_v<Row, ShopItem2D>) {
        if (r->skillId == id) return r;
      } else if (r->_skillInfo && r->_skillInfo->id == id) {
        return r;
      }
    }
    // Throwing instead of returning null lets callers chain straight into the row's button.
    throw std::runtime_error("no row for " + std::to_string(id));
  }
};

TEST_F(SkillsInBattle, TheShippedProfilesSkillIsOnAButtonFromTheFirstFightAndAPressCastsIt) {
  EnterBattle();
  EXPECT_FALSE(Button(0).isEmpty);
  EXPECT_EQ(Button(0).id, 2001);
  EXPECT_EQ(Button(0).skillIcon->sprite->path, "button/2001");
  EXPECT_TRUE(Button(1).isEmpty);
  EXPECT_EQ(Button(1).skillIcon->sprite->path, "button/null");
  EXPECT_FLOAT_EQ(CastCost(0), 20);
  EXPECT_TRUE(Button(0).isOn) << "cooling down";
}

TEST_F(SkillsInBattle, ASkillBoughtAndLoadedInTheKnapsackIsOnItsButtonInTheNextFight) {
  std::filesystem::create_directories(h.engine.options().dataDir);
  // The temporary stream closes at the end of this statement, so the file is complete before
  // EnterBattle loads the hero.
  std::ofstream(XmlManager::CopyPath("HeroInfo"))
      << "<Infos><Info hp=\"200\" mp=\"100\" atk=\"10\" def=\"0\" CHM=\"3\" CMM=\"4\" CAM=\"20\" CDM=\"30\" "
         "money=\"5000\"/></Infos>";
  EnterBattle();
  const std::string window = "UI/Knapsack/frame/window/";
  Tap(Find("UI/Fight/btn_Shop"));
  Tap(Find(window + "tab_shop"));
  Tap(RowOf<ShopItem2D>(ShopWindow2D::share->rect, 2002)->buyButton->gameObject());
  ASSERT_EQ(Dialogue::share->tips->text, "Puchase Successful!");
  Tap(Dialogue::share->gameObject());  // the notice closes on a press
  Tap(Find(window + "tab_skill"));
  Tap(RowOf<SkillItem2D>(SkillWindow2D::share->rect, 2002)->button->gameObject());
  Tap(Find(window + "close"));
  EXPECT_EQ(Button(1).id, 2002) << "loaded at once";
  EXPECT_EQ(h.engine.time.timeScale, 1);

  // Leave through the pause panel's restart and fight again.
  Tap(Find("UI/Fight/pause"));
  // The marker belongs to the current scene. Its absence after the restart proves a new scene was
  // built; otherwise the checks below could pass on the old buttons.
  h.scene().CreateObject("first visit");
  Tap(Find("UI/PausePanel/box/restart"));
  ASSERT_EQ(h.scene().Find("first visit"), nullptr) << "the battle was loaded again";
  AwaitFight();
  EXPECT_EQ(Button(0).id, 2001);
  EXPECT_FALSE(Button(1).isEmpty);
  EXPECT_EQ(Button(1).id, 2002);
  EXPECT_EQ(Button(1).skillIcon->sprite->path, "button/2002");
  EXPECT_EQ(RowOf<SkillItem2D>(SkillWindow2D::share->rect, 2002)->btn_text->text, "UnLoad");
  EXPECT_FLOAT_EQ(CastCost(1), 30);
}

// The run the README shows: a rich hero buys and loads 2002 by touch and
// casts it from its button.
TEST(SkillsScript, BuyLoadAndCastByTouch) {
  using namespace testing_support;
  TempDir tmp;
  // The run saves into this copy, so the script's own data stays unchanged.
  std::filesystem::copy(BB_TEST_DATA_DIR "/scripts/buy_and_load_skill", tmp.path / "data");
  const fs::path dump = tmp.path / "out.json";
  ASSERT_EQ(RunGame("--scene 3 --level 1 --seconds 5.3 --input '" BB_TEST_DATA_DIR "/scripts/buy_and_load_skill.txt' "
                    "--data-dir '" + (tmp.path / "data").string() + "' --dump '" + dump.string() + "'"),
            0);
  std::string out = ReadAll(dump);
  // Stripping whitespace frees the searches below from the dump's indentation.
  std::erase_if(out, [](unsigned char c) { return std::isspace(c); });
  EXPECT_NE(out.find("\"path\":\"UI/Fight/skill2\""), std::string::npos);
  const size_t at = out.find("\"path\":\"UI/Fight/skill2\"");
  // Cuts the dump from this button's path to the next "path" key, so a match can't come from
  // another object. For a last entry the count is huge and substr stops at the end.
  const std::string button = out.substr(at, out.find("\"path\"", at + 1) - at);
  EXPECT_NE(button.find("\"sprite\":\"button/2002\""), std::string::npos) << button;
  // The trailing comma stops a longer number such as 20021 from matching.
  EXPECT_NE(button.find("\"id\":2002,"), std::string::npos) << button;
  EXPECT_NE(button.find("\"isOn\":true"), std::string::npos) << "cast, cooling down: " << button;
  EXPECT_NE(out.find("\"_mp\":70"), std::string::npos) << "2002 costs 30 of the 100 mana";

  // Read without stripping, so the search below depends on attribute order and single spaces.
  const std::string skills = ReadAll(tmp.path / "data" / "SkillInfo.xml");
  EXPECT_NE(skills.find("id=\"2002\" BS=\"1\" LS=\"1\""), std::string::npos) << skills;
  EXPECT_NE(ReadAll(tmp.path / "data" / "HeroInfo.xml").find("money=\"4700\""), std::string::npos);
}

}  // namespace
