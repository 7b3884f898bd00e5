// The shipped level select, played by pointer: a level won carries a mark,
// and a locked level answers a tap (it used to give no feedback at all).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "data/XmlManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frontend/SelectManager.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"

namespace {

struct LevelMarks : ::testing::Test {
  testing_support::EngineHarness h;
  SelectManager* sm = nullptr;

  void SetUp() override { bandbrawl::SetUpGame(h.engine); }
  void TearDown() override { GameSetting::Reset(); }

  void Enter() {
    h.engine.scenes.LoadNow(GameSetting::level_select);
    h.Frames(2);
    sm = h.scene().FindObjectOfType<SelectManager>();
    ASSERT_NE(sm, nullptr);
  }
  std::vector<int> Marked() const {
    std::vector<int> out;
    for (size_t i = 0; i < sm->clearedMarks.size(); ++i)
      if (sm->clearedMarks[i]->activeInHierarchy()) out.push_back(static_cast<int>(i));
    return out;
  }
  engine::Vector2 Middle(int level) {
    h.scene().Find("UI")->GetComponent<engine::Canvas>()->UpdateLayout();
    const engine::Rect r = sm->_maps[static_cast<size_t>(level)]->GetComponent<engine::RectTransform>()->worldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Tap(int level) {
    const engine::Vector2 p = Middle(level);
    h.engine.onPlatformEvents = [p](engine::Engine& e) { e.input.PointerDown(p); };
    h.Frames(1);
    h.engine.onPlatformEvents = [p](engine::Engine& e) { e.input.PointerUp(p); };
    h.Frames(1);
    h.engine.onPlatformEvents = nullptr;
  }
  std::string Tip() const { return sm->lockedTip->activeSelf() ? sm->lockedTipText->text : ""; }
};

// Won: the win's own mark (clear="1"), or the next level open, as every win
// before the mark was kept left it. Never on a level that is locked.
TEST_F(LevelMarks, ALevelWonCarriesItsMark) {
  struct Case {
    const char* name;
    std::vector<int> open, clear;
    std::vector<int> marked;
  } cases[] = {
      {"a new player", {}, {}, {}},
      {"levels 0 to 4 open, from earlier wins", {1, 2, 3, 4}, {}, {0, 1, 2, 3}},
      {"level 4 won since", {1, 2, 3, 4, 5}, {4}, {0, 1, 2, 3, 4}},
      {"the last level won", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"every level open, the last not won", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"a mark on a locked level (edited by hand)", {}, {6}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(h.folder.path);
    for (int id : c.open) XmlManager::SetXml("levelLock", "/Infos/Info", id, "lock", "1");
    for (int id : c.clear) XmlManager::SetXml("levelLock", "/Infos/Info", id, "clear", "1");
    Enter();
    EXPECT_EQ(Marked(), c.marked);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(sm->cleared(static_cast<size_t>(i)), std::count(c.marked.begin(), c.marked.end(), i) > 0);
  }
}

// A tap on a locked level shakes it with its padlock rattling and says which
// win opens it, for a moment; an open level still starts its fight.
TEST_F(LevelMarks, ALockedLevelShakesAndSaysWhichWinOpensIt) {
  XmlManager::SetXml("levelLock", "/Infos/Info", 1, "lock", "1");
  Enter();
  engine::Transform& level = sm->_maps[2]->transform();
  const engine::Vector3 rest = level.localPosition();
  Tap(2);
  EXPECT_EQ(Tip(), "Win Back Alley first");
  EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_select) << "a locked level starts nothing";
  h.Frames(6);
  EXPECT_NE(level.localPosition().x, rest.x) << "it shakes";
  EXPECT_TRUE(level.Find("rattle")->gameObject().activeSelf());
  h.Frames(40);
  EXPECT_EQ(level.localPosition().x, rest.x) << "and comes to rest where it stood";
  EXPECT_FALSE(level.Find("rattle")->gameObject().activeSelf());
  Tap(11);
  EXPECT_EQ(Tip(), "Win Lava Bridge first") << "the bubble moves to the last tap";
  h.Frames(static_cast<int>(sm->lockedTipSeconds * 60) + 5);
  EXPECT_EQ(Tip(), "") << "and goes after a moment";

  sm->OnLockedLevelClick(1);
  EXPECT_EQ(Tip(), "") << "an open level is left to its own button";
  Tap(1);  // the scene is left at the end of the frame of the click
  EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_loading) << "an open level starts its fight";
  EXPECT_EQ(GameSetting::curLevelId, 1);
}

}  // namespace
