// What the knapsack says, read as a player reads it at 854 x 480: texts big
// enough, a skill's mana cost where the skill is, stack counts on their
// slots, and a notice that goes with the tab it was about.
#include <cmath>
#include <string>
#include <vector>

#include "battle/Dialogue.h"
#include "engine/ui/Text.h"
#include "hero/HeroControl2D.h"
#include "hero/SkillShortcut2D.h"
#include "knapsack/Knapsack.h"
#include "knapsack/ShopItem2D.h"
#include "knapsack/ShopWindow2D.h"
#include "knapsack/SkillItem2D.h"
#include "knapsack/SkillWindow2D.h"
#include "KnapsackFixture.h"

using namespace knapsack_test;

namespace {

struct KnapsackReading : KnapsackFixture {
  std::string Tab(const char* name) { return std::string(kWindow) + "/" + name; }
  template <class Row>
  std::vector<Row*> Rows(engine::Transform* list) {
    std::vector<Row*> out;
    for (engine::Transform* c : list->children())
      if (auto* r = c->gameObject().GetComponent<Row>()) out.push_back(r);
    return out;
  }
  ShopItem2D* ShopRow(int id) {
    for (ShopItem2D* r : Rows<ShopItem2D>(ShopWindow2D::share->rect))
      if (r->skillId == id) return r;
    return nullptr;
  }
  SkillItem2D* OwnedRow(int id) {
    for (SkillItem2D* r : Rows<SkillItem2D>(SkillWindow2D::share->rect))
      if (r->_skillInfo && r->_skillInfo->id == id) return r;
    return nullptr;
  }
  void TapOn(engine::Component& c) {
    canvasLayout();
    const engine::Rect r = c.gameObject().GetComponent<engine::RectTransform>()->worldRect();
    const engine::Vector2 p{r.x + r.width / 2, r.y + r.height / 2};
    Down(p);
    Up(p);
  }
  void canvasLayout() { scene().Find("UI")->GetComponent<engine::Canvas>()->UpdateLayout(); }
  SkillShortcut2D& Button(int i) { return *HeroControl2D::share->skillShortcuts.at(static_cast<size_t>(i)); }
  /// The mana shown on a skill button's badge; "" when it shows none.
  std::string Cost(int i) {
    SkillShortcut2D& b = Button(i);
    if (!b.costBadge || !b.costBadge->activeInHierarchy()) return "";
    return b.costText->text;
  }
};

// Skill descriptions were 13 px; every text the knapsack shows on any tab
// is at least 16 on the design screen.
TEST_F(KnapsackReading, EveryTextOnEveryTabIsAtLeastSixteenPixels) {
  Profile(1000);
  Battle();
  OpenKnapsack();
  for (const char* tab : {"tab_skill", "tab_shop", "tab_attr", "tab_pack"}) {
    SCOPED_TRACE(tab);
    Tap(Tab(tab));
    int seen = 0;
    for (engine::GameObject* o : scene().objects()) {
      auto* t = o->GetComponent<engine::Text>();
      if (!t || t->text.empty() || !o->activeInHierarchy()) continue;
      if (!o->transform().IsChildOf(Obj("UI/Knapsack")->transform())) continue;
      const float scale = std::fabs(o->transform().lossyScale().y);
      if (scale < 0.01f) continue;  // on a hidden tab
      ++seen;
      // Drawn at the rounded size, as Text::Draw does.
      EXPECT_GE(std::lround(static_cast<float>(t->fontSize) * scale), 16) << o->name << ": \"" << t->text << "\"";
    }
    EXPECT_GE(seen, 2) << "the coins and the tab's own texts";
  }
}

// A skill's mana cost was shown nowhere: its rows and the skill button it
// sits on show it, the button only while it holds the skill.
TEST_F(KnapsackReading, TheManaASkillCostsIsOnItsRowsAndOnTheButtonThatHoldsIt) {
  Profile(1000);
  Battle();
  EXPECT_EQ(Cost(0), "20") << "Whirlwind, loaded on a new hero's first button";
  EXPECT_EQ(Cost(1), "");
  EXPECT_EQ(Cost(2), "");

  OpenKnapsack();
  Tap(Tab("tab_shop"));
  EXPECT_EQ(ShopRow(2001)->_mana->text, "20 mana");
  EXPECT_EQ(ShopRow(2002)->_mana->text, "30 mana");
  EXPECT_EQ(ShopRow(2003)->_mana->text, "45 mana");
  TapOn(*ShopRow(2003)->buyButton);
  Tap(Tab("tab_skill"));
  ASSERT_NE(OwnedRow(2003), nullptr);
  EXPECT_EQ(OwnedRow(2003)->_mana->text, "45 mana");
  TapOn(*OwnedRow(2003)->button);  // Load: onto the first free button
  EXPECT_EQ(Cost(1), "45");
  TapOn(*OwnedRow(2001)->button);  // UnLoad Whirlwind
  EXPECT_EQ(Cost(0), "");
  EXPECT_EQ(Cost(1), "45");
}

// Counts sat half outside their slots: each lies inside what its slot draws,
// the pack's rounded squares and the bar's rings, and reads at 16 px.
TEST_F(KnapsackReading, EveryStackCountLiesInsideItsSlotAndReadsAtSixteenPixels) {
  WriteDoc("KnapsackInfo", Slots({{1, 3001, 3}, {4, 3002, 12}, {12, 3003, 99}, {101, 3001, 2}, {103, 3004, 99}}));
  Battle();
  OpenKnapsack();
  Tap(Tab("tab_pack"));
  canvasLayout();
  int counted = 0;
  for (const auto& g : pack().packGrids) {
    ASSERT_TRUE(g && g->text_number) << "slot " << (g ? g->id : -1);
    SCOPED_TRACE("slot " + std::to_string(g->id));
    const engine::Rect slot = g->GetComponent<engine::RectTransform>()->worldRect();
    const engine::Rect num = g->text_number->rectTransform().worldRect();
    if (g->gameObject().tag == "ShortCut") {
      // The ring: a circle of 34 in the picture's 76.
      const float r = slot.width * 34 / 76;
      const engine::Vector2 c{slot.x + slot.width / 2, slot.y + slot.height / 2};
      for (engine::Vector2 corner : {engine::Vector2{num.x, num.y}, {num.x + num.width, num.y},
                                     {num.x, num.y + num.height}, {num.x + num.width, num.y + num.height}})
        EXPECT_LE(std::hypot(corner.x - c.x, corner.y - c.y), r) << "a corner of the count outside the ring";
    } else {
      // The square: 4 of the picture's 80 are clear round its edge.
      const float in = slot.width * 4 / 80;
      EXPECT_GE(num.x, slot.x + in);
      EXPECT_LE(num.x + num.width, slot.x + slot.width - in);
      EXPECT_GE(num.y, slot.y + in);
      EXPECT_LE(num.y + num.height, slot.y + slot.height - in);
    }
    EXPECT_GE(std::lround(static_cast<float>(g->text_number->fontSize) * std::fabs(g->text_number->transform().lossyScale().y)), 16);
    if (g->itemCount > 0) {
      ++counted;
      EXPECT_TRUE(g->text_number->gameObject().activeInHierarchy());
      EXPECT_EQ(g->text_number->text, std::to_string(g->itemCount));
    }
  }
  EXPECT_EQ(counted, 5);
}

// A notice stayed up over the next tab; choosing a tab closes it (and
// closing nothing when none is up).
TEST_F(KnapsackReading, ChoosingATabClosesTheNoticeTheLastTabRaised) {
  Profile(100);
  Battle();
  OpenKnapsack();
  Tap(Tab("tab_shop"));
  TapOn(*ShopRow(2003)->buyButton);
  h.Frames(15);
  ASSERT_TRUE(Dialogue::share->isOpen());
  EXPECT_EQ(Dialogue::share->tips->text, "Coins Shortage!");
  Tap(Tab("tab_attr"));
  EXPECT_FALSE(Dialogue::share->isOpen());
  h.Frames(15);
  EXPECT_EQ(Dialogue::share->transform().localScale().x, 0);
  EXPECT_EQ(Knapsack::share()->attrWindow->transform().localScale().x, 1) << "and the tab changed";
  Tap(Tab("tab_pack"));
  EXPECT_FALSE(Dialogue::share->isOpen());
}

}  // namespace
