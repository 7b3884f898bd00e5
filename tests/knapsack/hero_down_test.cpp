// While the hero is dying or lies dead (until revived) the knapsack button,
// the shortcut bar and drinking are off: a big potion tapped in the death fall
// was used up behind the revive window, and the knapsack opened over the body.
#include "battle/GameManager2D.h"
#include "core/GameSetting.h"
#include "engine/input/Input.h"
#include "hero/Hero2D.h"
#include "knapsack/Knapsack.h"
#include "knapsack/PackItem.h"
#include "KnapsackFixture.h"

using namespace knapsack_test;

namespace {

struct HeroDown : KnapsackFixture {
  const std::string kBarPotion = "UI/Fight/ShortCut/slot1";
  Knapsack& k() { return *Knapsack::share(); }
  /// The player's tries: the knapsack button, then the bar's potion.
  void TryKnapsackAndBar() {
    Tap("UI/Fight/btn_Shop");
    h.Frames(20);
    EXPECT_FALSE(k().isOpen()) << "the knapsack stays shut";
    EXPECT_FALSE(director().knapsackButton->interactable) << "and its button shows it is off";
    Tap(kBarPotion);
    h.Frames(2);
    EXPECT_EQ(Slot(101)->itemCount, 2) << "nothing drunk from the bar";
    EXPECT_EQ(Hero2D::share->_hp, 0);
    EXPECT_LT(BarPotion().spriteImage->color.a, 1) << "the bar's potion shows faded";
  }
  PackItem& BarPotion() {
    return *Slot(101)->transform().Find("packItem(Clone)")->gameObject().GetComponent<PackItem>();
  }
};

TEST_F(HeroDown, NoKnapsackAndNoDrinkingFromTheDeathFallUntilTheRevive) {
  GameSetting::isDev = true;  // R: a blow of the hero's own health
  WriteDoc("KnapsackInfo", Slots({{101, 3003, 2}}));
  Battle();
  h.Frames(30);
  Frame([](engine::Input& in) { in.SetKey(engine::Key::R, true); });
  Frame([](engine::Input& in) { in.SetKey(engine::Key::R, false); });
  ASSERT_TRUE(Hero2D::share->isDie);
  ASSERT_FALSE(director().showVedioWindow->activeSelf()) << "still falling";
  TryKnapsackAndBar();
  for (int i = 0; i < 600 && !director().showVedioWindow->activeSelf(); ++i) h.Frames(1);
  ASSERT_TRUE(director().showVedioWindow->activeSelf()) << "the revive window is up";
  TryKnapsackAndBar();

  director().OnReliveClick();
  h.Frames(2);
  EXPECT_TRUE(director().knapsackButton->interactable);
  EXPECT_EQ(BarPotion().spriteImage->color.a, 1);
  Hero2D::share->_hp = 50;
  Tap(kBarPotion);
  h.Frames(2);
  EXPECT_EQ(Slot(101)->itemCount, 1) << "revived, the hero drinks again";
  OpenKnapsack();
  EXPECT_TRUE(k().isOpen());
}

}  // namespace
