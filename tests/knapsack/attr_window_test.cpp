// The attribute tab, pressed through the shipped battle scene's buttons.
#include <vector>

#include "battle/CourseSteps.h"
#include "battle/Dialogue.h"
#include "data/HeroInfoManager2D.h"
#include "hero/Hero2D.h"
#include "knapsack/AttrWindow2D.h"
#include "knapsack/Knapsack.h"
#include "KnapsackFixture.h"

using namespace knapsack_test;

namespace {

// Checks how coins and pending points move when the attribute tab's buttons are pressed in a built
// battle. Each test sets a profile, builds the battle from it and opens the knapsack, in that
// order, then taps widgets by path and reads the result from the shared window, the director's
// coins, the saved document or the tutorial's steps. A point costs 30 coins at the press and stays
// pending in the window's counters. Confirming moves it into the hero's info and saves;
// cancelling, closing the knapsack or ending the fight pays it back.
struct AttrWindow : KnapsackFixture {
  AttrWindow2D& w() { return *AttrWindow2D::share; }
  void Plus(const char* row) { Tap(Attr(std::string(row) + "/plus")); }
  std::string Notice() { return Dialogue::share->tips ? Dialogue::share->tips->text : ""; }
};

TEST_F(AttrWindow, PressesPayAtOnceUntilTheCoinsRunShort) {
  Profile(100);
  Battle();
  OpenKnapsack();
  // Three points at 30 coins leave 10 of the 100, too little for a fourth, so the next press
  // reaches the refusal.
  for (int i = 0; i < 3; ++i) Plus("hp");
  EXPECT_EQ(director().myMoney, 10);
  EXPECT_EQ(w().addHp->text, "+3");
  EXPECT_EQ(w().costedMoney, 90);
  Plus("hp");
  EXPECT_EQ(Notice(), "Coins Shortage!");
  EXPECT_EQ(Dialogue::share->tips->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(director().myMoney, 10);
  EXPECT_EQ(w().addHp->text, "+3");
  EXPECT_EQ(director().myMoney_UI_text->text, "10") << "the knapsack's own coin display follows";
}

TEST_F(AttrWindow, CancelGivesTheCoinsBackAndClearsThePoints) {
  Profile(100);
  Battle();
  OpenKnapsack();
  for (int i = 0; i < 3; ++i) Plus("hp");
  Tap(Attr("cancel"));
  EXPECT_EQ(director().myMoney, 100);
  EXPECT_EQ(w().addHp->text, "");
  EXPECT_EQ(w().hpPoint, 0);
  EXPECT_EQ(HeroInfoManager2D::share->GetHeroInfo().hp, 200);
}

TEST_F(AttrWindow, DefenceStopsAtFiftyWithoutTakingCoins) {
  // Defence starts at 48, so two points reach the limit of 50 and cost 60 of the 1000 coins.
  Profile(1000, 48);
  Battle();
  OpenKnapsack();
  Plus("def");
  Plus("def");
  EXPECT_EQ(w().addDef->text, "+2");
  EXPECT_EQ(director().myMoney, 940);
  // With 940 coins in hand this press can be refused for the limit alone, which tells the two
  // refusals apart; the notice is white here and red for a coin shortage.
  Plus("def");
  EXPECT_EQ(Notice(), "DEF Points Max");
  EXPECT_EQ(Dialogue::share->tips->color, engine::Color::white());
  EXPECT_EQ(director().myMoney, 940);
  EXPECT_EQ(w().defPoint, 2);
}

TEST_F(AttrWindow, HoldingPlusBuysAgainEveryTwentyFrames) {
  Profile(1000);
  Battle();
  OpenKnapsack();
  const engine::Vector2 plus = Centre(Attr("atk/plus"));
  Down(plus);  // the first point, at the press
  EXPECT_EQ(w().atkPoint, 1);
  // Held frames count from the press: 1 + 58 = 59 gives the first point plus those at 20 and 40,
  // three in all, and the next frame is the 60th.
  h.Frames(58);  // the press's own frame is the first one held
  EXPECT_EQ(w().atkPoint, 3) << "frames 20 and 40 so far";
  h.Frames(1);
  EXPECT_EQ(w().atkPoint, 4) << "three more by frame 60";
  Up(plus);
  h.Frames(60);
  EXPECT_EQ(w().atkPoint, 4) << "lifting the finger ends the repeat";
  EXPECT_EQ(director().myMoney, 1000 - 4 * 30);
}

TEST_F(AttrWindow, ConfirmAppliesThePointsAndSavesProfileAndCoins) {
  Profile(100);
  Battle();
  OpenKnapsack();
  Plus("hp");
  Plus("hp");
  Tap(Attr("confirm"));
  const HeroInfo& info = HeroInfoManager2D::share->GetHeroInfo();
  EXPECT_EQ(info.hp, 202);
  EXPECT_EQ(w()._hp->text, "202");
  EXPECT_EQ(w().addHp->text, "");
  EXPECT_EQ(w().costedMoney, 0);
  EXPECT_EQ(Hero2D::share->startHp, 202) << "the hero's maximum follows";
  // Read with the battle still running, so confirm itself must have saved; 40 is 100 less two
  // points.
  const std::string saved = Doc("HeroInfo");
  EXPECT_NE(saved.find("hp=\"202\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("money=\"40\""), std::string::npos) << saved;
}

// Points bought but neither confirmed nor cancelled when the fight ends with
// the knapsack still open: the coins come back, the points do not apply.
TEST_F(AttrWindow, PendingPointsLeftWhenTheFightEndsAreRefunded) {
  struct Case {
    const char* name;
    std::function<void(GameManager2D&)> end;
  };
  const std::vector<Case> cases = {
      {"lost", [](GameManager2D& gm) { gm.OnGameLose(); }},
      {"won", [](GameManager2D& gm) { gm.OnGameWin(); }},
      {"main menu", [](GameManager2D& gm) { gm.OnPauseMenuClick(); }},
      {"restart", [](GameManager2D& gm) { gm.OnPasueRestartClick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile(100);
    Battle();
    OpenKnapsack();
    Plus("hp");
    Plus("hp");
    EXPECT_EQ(director().myMoney, 40);
    c.end(director());
    h.Frames(2);
    const std::string saved = Doc("HeroInfo");
    EXPECT_NE(saved.find("money=\"100\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("hp=\"200\""), std::string::npos) << saved;
  }
}

// Closing the knapsack with points raised but not confirmed cancels them, as
// CANCEL does: the coins back at once, the "+" gone, nothing applied; the HUD
// showed 360 coins and "+1" still pending after a close.
TEST_F(AttrWindow, ClosingTheKnapsackCancelsPointsNotConfirmed) {
  struct Case {
    const char* name;
    std::function<void()> close;
  };
  const std::vector<Case> cases = {
      {"by its close button", [this] { Tap("UI/Knapsack/frame/window/close"); }},
      {"by dragging a potion out of the pack",
       [this] {
         Tap(std::string(kWindow) + "/tab_pack");
         // Slot 1 is written with potion 3001 below, which gives the drag something to lift. The
         // finger rests six frames before it moves, then goes 160 to the right in four steps of
         // 40.
         const engine::Vector2 from = Centre(std::string(kWindow) + "/PackWindow/grid1");
         Down(from);
         h.Frames(6);
         for (int i = 1; i <= 4; ++i)
           Frame([&](engine::Input& in) { in.PointerMove({from.x + 40.0f * static_cast<float>(i), from.y + 30}); });
         Up({from.x + 160, from.y + 30});
         h.Frames(40);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves the last round's battle before the documents are written, so its own save cannot
    // overwrite them and the next battle reads this round's slots.
    Leave();
    Profile(100);
    WriteDoc("KnapsackInfo", Slots({{1, 3001, 1}}));
    Battle();
    OpenKnapsack();
    Tap(std::string(kWindow) + "/tab_attr");
    Plus("hp");
    Plus("hp");
    ASSERT_EQ(director().myMoney, 40);
    c.close();
    EXPECT_FALSE(Knapsack::share()->isOpen());
    EXPECT_EQ(director().myMoney, 100) << "the coins are back";
    EXPECT_EQ(director().myMoney_text->text, "100");
    EXPECT_EQ(AttrWindow2D::share->hpPoint, 0);
    EXPECT_EQ(AttrWindow2D::share->addHp->text, "");
    EXPECT_EQ(AttrWindow2D::share->costedMoney, 0);
    // Reopening and confirming checks that no point survived the close in the counters: a leftover
    // two would make the health 202.
    OpenKnapsack();
    Tap(std::string(kWindow) + "/tab_attr");
    Tap(Attr("confirm"));
    EXPECT_EQ(AttrWindow2D::share->info->hp, 200) << "a later OK applies nothing";
    director().OnGameLose();
    const std::string saved = Doc("HeroInfo");
    EXPECT_NE(saved.find("money=\"100\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("hp=\"200\""), std::string::npos) << saved;
  }
}

TEST_F(AttrWindow, TheTutorialHearsTheKnapsackSteps) {
  std::vector<int> steps;
  Profile(0);
  TutorialBattle();
  CourseSteps::receiver = [&steps](int s) { steps.push_back(s); };  // in place of the tutorial's own
  OpenKnapsack();
  const std::string w = kWindow;
  for (const char* tab : {"tab_skill", "tab_shop", "tab_attr", "tab_pack"}) Tap(w + "/" + tab);
  Tap(w + "/tab_attr");
  Plus("hp");  // refused for coins, reported all the same
  Tap(Attr("confirm"));
  // The receiver holds a reference to the local steps, so it is taken out before that vector goes
  // away.
  CourseSteps::receiver = nullptr;
  // The eight actions report one step apiece, in order: opening gives 3, the tabs 6, 4, 8 and 11,
  // the attribute tab 8 again, plus 9 and confirm 10.
  EXPECT_EQ(steps, (std::vector<int>{3, 6, 4, 8, 11, 8, 9, 10}));
}

}  // namespace
