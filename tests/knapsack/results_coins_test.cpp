// The results' "Coins" is the purse the player holds, as the fight screen
// shows it; what the fight's kills paid stands under it ("+10"). It showed
// only the kills' pay (and once coins held minus coins at the start, "-24").
#include <cmath>

#include "battle/GameManager2D.h"
#include "hero/Hero2D.h"
#include "engine/input/Input.h"
#include "KnapsackFixture.h"

using namespace knapsack_test;

namespace {

struct ResultsCoins : KnapsackFixture {
  void Key(engine::Key k, bool down) {
    Frame([k, down](engine::Input& in) { in.SetKey(k, down); });
  }
  /// Walks up to the one thug, whichever side it came in on, and strikes
  /// until the fight ends.
  void FightItOut() {
    for (int i = 0; i < 400 && GameSetting::isGame; ++i) {
      engine::GameObject* enemies = scene().Find("Enemies");
      if (!enemies || enemies->transform().childCount() == 0) {
        h.Frames(1);
        continue;
      }
      const float dx = enemies->transform().GetChild(0)->position().x - Hero2D::share->transform().position().x;
      const engine::Key toward = dx < 0 ? engine::Key::A : engine::Key::D;
      if (std::fabs(dx) > 1.2f) {
        Key(toward, true);
        h.Frames(4);
        Key(toward, false);
        continue;
      }
      // A tap toward it turns the hero round before the blow.
      Key(toward, true);
      Key(toward, false);
      Key(engine::Key::J, true);
      Key(engine::Key::J, false);
      h.Frames(16);
    }
  }
};

TEST_F(ResultsCoins, TheResultsShowTheCoinsHeldAndUnderThemWhatTheKillsPaid) {
  struct Case {
    const char* name;
    int points;  // health points bought and confirmed before the fight
    const char* held;
    const char* earned;
  };
  for (const Case& c : {Case{"nothing spent", 0, "110", "+10"}, Case{"two points bought", 2, "50", "+10"}}) {
    SCOPED_TRACE(c.name);
    Leave();
    Profile(100);
    WriteDoc("EnemyList", "<Infos><level1><Info enemyId=\"1001\" hp=\"10\" atk=\"1\" thinkTime=\"3\" addMoney=\"10\"/>"
                          "</level1></Infos>");
    Battle();
    if (c.points > 0) {
      OpenKnapsack();
      Tap(std::string(kWindow) + "/tab_attr");
      for (int i = 0; i < c.points; ++i) Tap(Attr("hp/plus"));
      Tap(Attr("confirm"));
      Tap(std::string(kWindow) + "/close");
    }
    FightItOut();
    ASSERT_FALSE(GameSetting::isGame) << "the fight ended";
    EXPECT_EQ(director().coinCount->text, c.held) << "the coins held, as the purse shows them";
    EXPECT_EQ(director().coinCount->text, director().myMoney_text->text);
    EXPECT_EQ(director().coinEarned->text, c.earned);
    EXPECT_NE(Doc("HeroInfo").find(std::string("money=\"") + c.held + "\""), std::string::npos);
  }
}

}  // namespace
