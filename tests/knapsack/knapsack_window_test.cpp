// The knapsack window on the fight screen: its button, tabs, close, and a
// layout that stays whole and pressable from a 4:3 tablet to a 21:9 phone.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "knapsack/Knapsack.h"
#include "KnapsackFixture.h"

using namespace knapsack_test;

namespace {

// Scale reads x alone, which is enough to tell a shown page from a hidden one here: a hidden page
// stays in the scene squashed to 0 and a shown one stands at 1.
struct KnapsackWindow : KnapsackFixture {
  Knapsack& k() { return *Knapsack::share(); }
  float Scale(engine::GameObject* tab) { return tab->transform().localScale().x; }
};

TEST_F(KnapsackWindow, ItsButtonStopsTheFightAndTheCloseButtonResumesIt) {
  Battle();
  EXPECT_FALSE(k().isOpen());
  OpenKnapsack();
  EXPECT_TRUE(k().isOpen());
  EXPECT_EQ(h.engine.time.timeScale, 0);
  EXPECT_FALSE(director().myJoystick->enabled());
  EXPECT_EQ(Obj(kWindow)->transform().localScale().x, 1);
  EXPECT_GT(Obj("UI/Knapsack")->GetComponent<engine::Image>()->color.a, 0.4f) << "the fight is dimmed";

  Tap(std::string(kWindow) + "/close");
  // The checks wait thirty frames after the press, so a closing that takes several frames has run
  // its course before scale, time and joystick are read.
  h.Frames(30);
  EXPECT_FALSE(k().isOpen());
  EXPECT_EQ(h.engine.time.timeScale, 1);
  EXPECT_TRUE(director().myJoystick->enabled());
  EXPECT_EQ(Obj(kWindow)->transform().localScale().x, 0);
  EXPECT_FALSE(Obj("UI/Knapsack")->GetComponent<engine::Image>()->raycastTarget()) << "closed, it takes no presses";
}

TEST_F(KnapsackWindow, EachTabShowsItsOwnPageOnly) {
  Battle();
  OpenKnapsack();
  // The pages, the tab names, tabButtons and tabOn are paired by index, so their order must agree.
  // With t = 1 the shop page must have scale 1 and the other three 0.
  const std::vector<engine::GameObject*> pages = {k().skillWindow, k().shopWindow, k().attrWindow, k().packWindow};
  const char* tabs[] = {"tab_skill", "tab_shop", "tab_attr", "tab_pack"};
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(tabs[t]);
    Tap(std::string(kWindow) + "/" + tabs[t]);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Scale(pages[static_cast<size_t>(p)]), p == t ? 1 : 0) << p;
    EXPECT_EQ(k().tabButtons[static_cast<size_t>(t)]->sprite, k().tabOn[static_cast<size_t>(t)]);
  }
}

TEST_F(KnapsackWindow, TheClosedKnapsackLetsTheFightScreenTakePresses) {
  Battle();
  auto& events = scene().system<engine::EventSystem>();
  const auto hits = events.RaycastAll(Centre("UI/Fight/atk"));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name, "atk");
}

// Every control of the open knapsack and the fight screen's knapsack
// button lies whole on the screen and is at least 44 design pixels across.
TEST_F(KnapsackWindow, EveryButtonIsWholeAndLargeEnoughOnEveryScreenShape) {
  const engine::Vector2 screens[] = {{854, 480}, {1280, 960}, {2340, 1080}};
  for (engine::Vector2 size : screens) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    // The window size is set before the battle is built, because the positions and sizes read
    // below are in pixels of that screen.
    h.engine.SetWindow(std::make_unique<SizedWindow>(size));
    Battle();
    OpenKnapsack();
    // The design is 480 pixels high, so a 1080-pixel screen gives 2.25 screen pixels per design
    // pixel and the limit of 44 becomes 99, less half a pixel for rounding.
    const float designPixel = size.y / 480.0f;
    for (const char* tab : {"tab_attr", "tab_pack"}) {
      Tap(std::string(kWindow) + "/" + tab);
      // The shop button and the three shortcut slots are added by path, since the walk below picks
      // up objects that have "Knapsack" among their ancestors.
      std::vector<engine::GameObject*> controls = {Obj("UI/Fight/btn_Shop")};
      for (const char* slot : {"slot1", "slot2", "slot3"}) controls.push_back(Obj(std::string("UI/Fight/ShortCut/") + slot));
      for (engine::GameObject* o : scene().objects()) {
        if (!o->GetComponent<engine::Button>() && !o->GetComponent<PackGrid>()) continue;
        for (engine::Transform* t = &o->transform(); t; t = t->parent())
          if (t->gameObject().name == "Knapsack") {
            // A hidden tab's controls are squashed to nothing and take no presses.
            if (o->GetComponent<engine::RectTransform>()->worldRect().width > 0) controls.push_back(o);
            break;
          }
      }
      // A minimum count keeps the loop below from passing on an empty list. Four entries come from
      // the fight screen, so at least eight must be found in the knapsack itself.
      EXPECT_GE(controls.size(), 12u) << tab;
      for (engine::GameObject* c : controls) {
        const engine::Rect r = c->GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_GE(r.x, 0) << tab << " " << c->name;
        EXPECT_GE(r.y, 0) << tab << " " << c->name;
        EXPECT_LE(r.x + r.width, size.x + 0.5f) << tab << " " << c->name;
        EXPECT_LE(r.y + r.height, size.y + 0.5f) << tab << " " << c->name;
        EXPECT_GE(std::min(r.width, r.height), 44 * designPixel - 0.5f) << tab << " " << c->name;
      }
    }
  }
}

}  // namespace
