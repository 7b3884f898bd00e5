// Potions by touch in the shipped battle: drinking, lifting, dragging onto
// the shortcut bar, joining, swapping, and a full bar.
#include <vector>

#include "battle/Course2D.h"
#include "battle/CourseSteps.h"
#include "hero/Hero2D.h"
#include "knapsack/Knapsack.h"
#include "knapsack/PackItem.h"
#include "KnapsackFixture.h"

using namespace knapsack_test;

namespace {

struct PotionDrag : KnapsackFixture {
  const std::string kPack = std::string(kWindow) + "/PackWindow/grid";
  const std::string kBar = "UI/Fight/ShortCut/slot";
  PackItem* Item(int slot) {
    engine::Transform* t = Slot(slot)->transform().Find("packItem(Clone)");
    return t ? t->gameObject().GetComponent<PackItem>() : nullptr;
  }
  std::string SlotPath(int id) { return id > 100 ? kBar + std::to_string(id - 100) : kPack + std::to_string(id); }
  void OpenPack() {
    OpenKnapsack();
    Tap(std::string(kWindow) + "/tab_pack");
  }
  /// Holds on the slot's potion for `frames`, then lets go where it is.
  void Hold(int slot, int frames) {
    const engine::Vector2 p = Centre(SlotPath(slot));
    Down(p);
    h.Frames(frames - 1);
    Up(p);
  }
  /// Presses the slot's potion, holds it until it lifts, drags it to `to`
  /// (a screen point) and lets go there.
  void Drag(int slot, engine::Vector2 to) {
    const engine::Vector2 from = Centre(SlotPath(slot));
    Down(from);
    h.Frames(6);
    for (int i = 1; i <= 8; ++i) {
      const engine::Vector2 p{from.x + (to.x - from.x) * static_cast<float>(i) / 8, from.y + (to.y - from.y) * static_cast<float>(i) / 8};
      Frame([p](engine::Input& in) { in.PointerMove(p); });
    }
    Up(to);
    h.Frames(40);
  }
  void Hurt(float hp) { Hero2D::share->_hp = hp; }
};

TEST_F(PotionDrag, ATapDrinksOnePotionAndTheLastTakesTheItem) {
  WriteDoc("KnapsackInfo", Slots({{1, 3001, 2}}));
  Battle();
  Hurt(100);
  OpenPack();
  Hold(1, 1);
  EXPECT_EQ(Hero2D::share->_hp, 150);
  EXPECT_EQ(Slot(1)->itemCount, 1);
  EXPECT_EQ(h.engine.time.timeScale, 0) << "the knapsack is still open: the fight stays stopped";
  Hold(1, 1);
  h.Frames(1);
  EXPECT_EQ(Hero2D::share->_hp, 200);
  EXPECT_TRUE(Slot(1)->isNull);
  EXPECT_EQ(Item(1), nullptr);
}

// Drinking from the open knapsack gives the fight back what held before the
// press: stopped, the clock and the enemies still, until the knapsack closes.
TEST_F(PotionDrag, DrinkingFromTheOpenKnapsackLeavesTheFightStopped) {
  WriteDoc("KnapsackInfo", Slots({{1, 3001, 2}}));
  Battle();
  h.Frames(240);  // the first enemies walk in
  Hurt(100);
  OpenPack();
  const float clock = director().timerTime;
  const long steps = h.engine.time.fixedStepCount;
  Hold(1, 1);
  EXPECT_EQ(Hero2D::share->_hp, 150);
  h.Frames(300);
  EXPECT_EQ(director().timerTime, clock) << "the clock stood still behind the knapsack";
  EXPECT_EQ(h.engine.time.fixedStepCount, steps) << "nobody moved";
  EXPECT_EQ(Hero2D::share->_hp, 150) << "nobody struck the hero";
  EXPECT_FALSE(director().myJoystick->enabled()) << "the joystick stays off with the knapsack open";
  Tap(std::string(kWindow) + "/close");
  h.Frames(2);
  EXPECT_EQ(h.engine.time.timeScale, 1) << "closed, the fight runs";
  EXPECT_LT(director().timerTime, clock);
}

TEST_F(PotionDrag, FourFramesDrinkWithoutLiftingFiveLiftAndStillDrink) {
  struct Case {
    int frames;
    bool lifted;
  };
  for (Case c : {Case{4, false}, Case{5, true}}) {
    SCOPED_TRACE(c.frames);
    Leave();
    WriteDoc("KnapsackInfo", Slots({{1, 3004, 3}}));
    Battle();
    OpenPack();
    const engine::Vector2 p = Centre(SlotPath(1));
    Down(p);
    h.Frames(c.frames - 1);
    EXPECT_EQ(Item(1)->canDrag, c.lifted);
    EXPECT_EQ(h.engine.time.timeScale, 0) << "a finger on a potion stops the fight";
    if (c.lifted) {
      h.Frames(30);
      EXPECT_NEAR(Item(1)->transform().localScale().x, 1.5f, 0.01f);
    }
    Up(p);
    EXPECT_EQ(Slot(1)->itemCount, 2) << "drunk all the same";
    h.Frames(40);
    EXPECT_NEAR(Item(1)->transform().localScale().x, 1.0f, 0.01f) << "and back to its size in the slot";
  }
}

TEST_F(PotionDrag, DroppedAnywhereAPotionGoesToTheBarAndClosesTheKnapsack) {
  struct Case {
    const char* name;
    std::string slots;
    int bar;  // the bar slot it lands in, 0 for back home
    int count;
  };
  const std::vector<Case> cases = {
      {"first empty bar slot", Slots({{1, 3002, 2}}), 101, 2},
      {"an empty slot before a matching one", Slots({{1, 3002, 2}, {102, 3002, 1}}), 101, 2},
      {"a matching slot before an empty one", Slots({{1, 3002, 2}, {101, 3002, 1}}), 101, 3},
      {"a full bar sends it back", Slots({{1, 3002, 2}, {101, 3001, 1}, {102, 3004, 1}, {103, 3005, 1}}), 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Leave();
    WriteDoc("KnapsackInfo", c.slots);
    Battle();
    OpenPack();
    Drag(1, {427, 300});  // the middle of the fight, no slot there
    EXPECT_FALSE(Knapsack::share()->isOpen());
    EXPECT_EQ(h.engine.time.timeScale, 1);
    EXPECT_TRUE(director().myJoystick->enabled());
    const int home = c.bar ? c.bar : 1;
    EXPECT_EQ(Slot(home)->childId, 3002);
    EXPECT_EQ(Slot(home)->itemCount, c.count);
    ASSERT_NE(Item(home), nullptr);
    EXPECT_EQ(Item(home)->transform().localPosition().x, 0);
    int items = 0;
    for (int i = 0; i < Slot(home)->transform().childCount(); ++i)
      items += Slot(home)->transform().GetChild(i)->gameObject().GetComponent<PackItem>() != nullptr;
    EXPECT_EQ(items, 1) << "one item shows the stack";
    if (c.bar) {
      EXPECT_TRUE(Slot(1)->isNull);
    }
  }
}

TEST_F(PotionDrag, DroppedOnAPotionItJoinsSwapsOrGoesBack) {
  struct Case {
    const char* name;
    std::string slots;
    int onto;
    int slotA, childA, countA;  // afterwards
    int slotB, childB, countB;
  };
  const std::vector<Case> cases = {
      {"on the bar slot", Slots({{1, 3002, 2}}), 102, 102, 3002, 2, 1, 0, 0},
      {"joins a bar stack of its kind", Slots({{1, 3002, 2}, {103, 3002, 4}}), 103, 103, 3002, 6, 1, 0, 0},
      {"swaps with another potion", Slots({{1, 3002, 2}, {101, 3005, 5}}), 101, 101, 3002, 2, 1, 3005, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Leave();
    WriteDoc("KnapsackInfo", c.slots);
    Battle();
    // A bar target is on the fight screen, under the knapsack: find it before opening.
    const engine::Vector2 target = Centre(SlotPath(c.onto));
    OpenPack();
    Drag(1, target);
    EXPECT_EQ(Slot(c.slotA)->childId, c.childA);
    EXPECT_EQ(Slot(c.slotA)->itemCount, c.countA);
    EXPECT_EQ(Slot(c.slotB)->childId, c.childB);
    EXPECT_EQ(Slot(c.slotB)->itemCount, c.countB);
    if (c.childA) {
      ASSERT_NE(Item(c.slotA), nullptr);
      EXPECT_EQ(Item(c.slotA)->id, c.childA);
    }
    if (c.childB) {
      ASSERT_NE(Item(c.slotB), nullptr);
      EXPECT_EQ(Item(c.slotB)->id, c.childB);
    }
  }
}

// The pack is closed once a drag begins, so a pack potion is under the finger
// only as the knapsack goes: the drop is fed to the item directly.
// The bar's potion is drawn smaller than its slot: a drop on the slot beside
// it joins that stack, as a drop on the potion itself does. The slot's edge
// used to count as the empty bar slot, and the potion took it as a second item.
TEST_F(PotionDrag, DroppedOnABarSlotBesideItsPotionItJoinsTheStack) {
  WriteDoc("KnapsackInfo", Slots({{1, 3002, 2}, {101, 3002, 1}}));
  Battle();
  OpenPack();
  const engine::Rect slot = Obj(SlotPath(101))->GetComponent<engine::RectTransform>()->worldRect();
  const engine::Rect item = Item(101)->GetComponent<engine::RectTransform>()->worldRect();
  const engine::Vector2 edge{slot.x + 3, slot.y + slot.height / 2};
  ASSERT_LT(edge.x, item.x) << "the point is on the slot, off its potion";
  Drag(1, edge);
  EXPECT_EQ(Slot(101)->itemCount, 3);
  int items = 0;
  for (engine::Transform* c : Slot(101)->transform().children()) items += c->gameObject().GetComponent<PackItem>() ? 1 : 0;
  EXPECT_EQ(items, 1) << "one potion in the slot";
  EXPECT_TRUE(Slot(1)->isNull);
}

TEST_F(PotionDrag, DroppedOnAPackPotionOfItsKindItGoesBack) {
  WriteDoc("KnapsackInfo", Slots({{1, 3002, 2}, {2, 3002, 4}}));
  Battle();
  OpenPack();
  PackItem* a = Item(1);
  engine::PointerEventData e;
  a->OnPointerDown(e);
  a->OnBeginDrag(e);
  e.pointerCurrentRaycast = &Item(2)->gameObject();
  a->OnEndDrag(e);
  h.Frames(2);
  EXPECT_EQ(Slot(1)->itemCount, 2);
  EXPECT_EQ(Item(1), a);
  EXPECT_EQ(Slot(2)->itemCount, 4);
}

TEST_F(PotionDrag, ABarPotionIsDrunkByATapInTheFight) {
  WriteDoc("KnapsackInfo", Slots({{102, 3004, 2}}));
  Battle();
  Hero2D::share->_mp = 10;
  Hold(102, 1);
  EXPECT_EQ(Hero2D::share->_mp, 40);
  EXPECT_EQ(Slot(102)->itemCount, 1);
}

// One finger steers with the joystick while another taps a bar potion:
// each is its own pointer.
TEST_F(PotionDrag, AFingerOnTheJoystickAndAnotherOnAPotion) {
  WriteDoc("KnapsackInfo", Slots({{101, 3001, 2}}));
  Battle();
  Hurt(100);
  const engine::Vector2 stick = Centre("UI/Fight/myJoystick");
  const engine::Vector2 potion = Centre(SlotPath(101));
  Frame([stick](engine::Input& in) { in.TouchDown(1, stick); });
  Frame([stick](engine::Input& in) { in.TouchMove(1, {stick.x + 40, stick.y}); });
  Frame([potion](engine::Input& in) { in.TouchDown(2, potion); });
  Frame([potion](engine::Input& in) { in.TouchUp(2, potion); });
  EXPECT_EQ(Hero2D::share->_hp, 150);
  EXPECT_EQ(Slot(101)->itemCount, 1);
  EXPECT_TRUE(director().myJoystick->moving()) << "the steering finger is still held";
}

struct TutorialDrinkCase {
  const char* name;
  bool earlierStepsDone;  // the steps between the knapsack and the pack tab (4 to 10)
  bool drinks;
  int stepAfter;
};

class PotionDragInTutorial : public PotionDrag, public ::testing::WithParamInterface<TutorialDrinkCase> {};

// The drag and the drop always count; the drink waits on the tutorial's
// overlay holding no more than its last two boxes.
TEST_P(PotionDragInTutorial, TheDragAndDropCountAndTheDrinkWaitsForTheEarlierSteps) {
  const TutorialDrinkCase& c = GetParam();
  WriteDoc("KnapsackInfo", Slots({{1, 3002, 2}}));
  TutorialBattle();
  OpenPack();  // steps 3 and 11
  if (c.earlierStepsDone)
    for (int step = 4; step <= 10; ++step) CourseSteps::Report(step);
  h.Frames(1);
  Hurt(50);
  Drag(1, Centre(SlotPath(101)));
  ASSERT_EQ(Slot(101)->itemCount, 2) << "dropped on the bar";
  EXPECT_FALSE(Course2D::share->_tipBoxs[12]);
  EXPECT_FALSE(Course2D::share->_tipBoxs[13]);
  Hold(101, 1);
  h.Frames(1);
  EXPECT_EQ(Slot(101)->itemCount, c.drinks ? 1 : 2);
  EXPECT_EQ(Hero2D::share->_hp, c.drinks ? 150 : 50);
  EXPECT_EQ(Course2D::share->currentStep(), c.stepAfter);
  EXPECT_EQ(static_cast<bool>(Course2D::share->_tipBoxs[14]), !c.drinks);
}

INSTANTIATE_TEST_SUITE_P(Table, PotionDragInTutorial,
                         ::testing::Values(TutorialDrinkCase{"EarlierBoxesLeft", false, false, 4},
                                           TutorialDrinkCase{"OnlyTheLastTwoLeft", true, true, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
