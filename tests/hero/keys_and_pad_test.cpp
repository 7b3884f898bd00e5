// The keyboard and the pad in the shipped battle on a fresh profile: the
// skills' keys go through the skill buttons, and the development keys answer
// only under --dev.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/GameSetting.h"
#include "data/XmlManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "hero/Drug.h"
#include "hero/Hero2D.h"
#include "hero/SkillShortcut2D.h"
#include "knapsack/PackGrid.h"
#include "knapsack/PackWindow.h"
#include "support/ShippedBattle.h"

namespace {

struct KeysAndPad : testing_support::ShippedBattle {
  using Press = std::function<void(engine::Input&, bool)>;
  static Press KeyPress(engine::Key k) {
    return [k](engine::Input& in, bool down) { in.SetKey(k, down); };
  }
  static Press PadPress(engine::PadButton b) {
    return [b](engine::Input& in, bool down) {
      in.SetPadConnected(true);
      in.SetPadButton(b, down);
    };
  }
  /// Down for one frame, up the next, then the hero has half a second to act.
  void Tap(const Press& p) {
    h.engine.onPlatformEvents = [p](engine::Engine& e) { p(e.input, true); };
    h.Frames(1);
    h.engine.onPlatformEvents = [p](engine::Engine& e) { p(e.input, false); };
    h.Frames(1);
    h.engine.onPlatformEvents = nullptr;
    h.Frames(30);
  }
  SkillShortcut2D& Button(int slot) {
    return *Find("UI/Fight/skill" + std::to_string(slot + 1)).GetComponent<SkillShortcut2D>();
  }
  float mana() const { return Hero2D::share->_mp; }
  engine::Scene& scene() { return h.scene(); }
};

// A fresh hero owns Whirlwind (20 mana, on the first button) and nothing else.
TEST_F(KeysAndPad, TheSkillsKeysAndPadButtonsPressTheSkillButtons) {
  struct Case {
    const char* name;
    Press first, second, third;
  };
  using engine::Key;
  using engine::PadButton;
  for (const Case& c : {Case{"keys U I O", KeyPress(Key::U), KeyPress(Key::I), KeyPress(Key::O)},
                        Case{"pad West North East", PadPress(PadButton::West), PadPress(PadButton::North),
                             PadPress(PadButton::East)},
                        Case{"the buttons' own keys", KeyPress(Key::Num1), KeyPress(Key::Num2),
                             KeyPress(Key::Num3)}}) {
    SCOPED_TRACE(c.name);
    EnterBattle();
    const float full = mana();
    Tap(c.third);
    Tap(c.third);
    EXPECT_EQ(mana(), full) << "Dragon Leap is not bought: its button is empty";
    Tap(c.second);
    EXPECT_EQ(mana(), full) << "Wave Slash is not bought either";
    Tap(c.first);
    EXPECT_EQ(mana(), full - 20) << "Whirlwind, loaded, casts through its button";
    EXPECT_TRUE(Button(0).isOn) << "and its cooldown runs";
    h.Frames(60);
    Tap(c.first);
    EXPECT_EQ(mana(), full - 20) << "cooling down: no second cast";
    Hero2D::share->_mp = 10;
    Hero2D::share->UpdateInfo();
    h.Frames(5 * 60);  // past the cooldown
    Tap(c.first);
    EXPECT_EQ(mana(), 10) << "too little mana: nothing";
    h.engine.scenes.Unload();
  }
}

// A button the screen does not show takes no key: the tutorial hides the
// second and third skill buttons, whatever they hold.
TEST_F(KeysAndPad, AHiddenSkillButtonTakesNoKey) {
  std::filesystem::create_directories(h.engine.options().dataDir);
  XmlManager::SetXml("SkillInfo", "/Infos/skill", 2002, "BS", "1");
  XmlManager::SetXml("SkillInfo", "/Infos/skill", 2002, "LS", "1");
  GameSetting::curLevelId = 0;  // the tutorial
  h.engine.scenes.LoadNow(GameSetting::level_play);
  h.Frames(2);
  ASSERT_EQ(Button(1).id, 2002);
  ASSERT_FALSE(Button(1).gameObject().activeInHierarchy());
  const float full = mana();
  Tap(KeyPress(engine::Key::I));
  Tap(KeyPress(engine::Key::Num2));
  EXPECT_EQ(mana(), full);
}

// R, T, Y and B: nothing in play; under --dev each does its work.
TEST_F(KeysAndPad, TheDevelopmentKeysAnswerOnlyUnderDev) {
  struct Case {
    engine::Key key;
    const char* what;
    std::function<bool(KeysAndPad&)> happened;
  };
  using engine::Key;
  const float kHp = 200;
  const Case cases[] = {
      {Key::R, "a test blow", [kHp](KeysAndPad&) { return Hero2D::share->_hp < kHp; }},
      {Key::T, "a big potion at the feet",
       [](KeysAndPad& t) { return t.scene().FindObjectOfType<Drug>() != nullptr; }},
      {Key::Y, "a random potion into the pack",
       [](KeysAndPad&) {
         for (const auto& g : PackWindow::share()->grids)
           if (g && !g->isNull) return true;
         return false;
       }},
      {Key::B, "the pack saved", [](KeysAndPad&) { return std::filesystem::exists(XmlManager::CopyPath("KnapsackInfo")); }},
  };
  for (bool dev : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (dev ? " under --dev" : " in play"));
      std::filesystem::remove(XmlManager::CopyPath("KnapsackInfo"));
      GameSetting::isDev = dev;
      EnterBattle();
      std::filesystem::remove(XmlManager::CopyPath("KnapsackInfo"));
      Tap(KeyPress(c.key));
      EXPECT_EQ(c.happened(*this), dev);
      h.engine.scenes.Unload();
    }
  }
}

}  // namespace
