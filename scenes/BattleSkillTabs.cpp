/*
 * Builds the two skill lists of the knapsack out of one shared row layout. A template builder lays
 * a row out with Row, then AddRow puts the item component on it and ties the button to a method of
 * that component; what differs between shop and owned skills is set afterwards. The tab builders
 * attach a window component to a tab and hand it a list to fill and the row template to fill it
 * with. They fetch that template by path, so RegisterShopSkillTemplates has to run before either
 * tab is built.
 */
#include "scenes/BattleSkillTabs.h"

#include <string>

#include "data/SkillKinds.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "knapsack/ShopItem2D.h"
#include "knapsack/ShopWindow2D.h"
#include "knapsack/SkillItem2D.h"
#include "knapsack/SkillWindow2D.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

using engine::Vector2;
namespace anchor = ui::anchor;

// List takes its width from here too, so a row spans the list exactly; the height decides how many
// rows fit.
constexpr Vector2 kRowSize{570, 74};

const engine::Font* Bold(engine::Scene& s) { return s.engine().resources.LoadFont("DejaVuSans-Bold"); }

struct RowParts {
  engine::Image* icon;
  engine::Text* name;
  engine::Text* mana;
  engine::Text* des;
  engine::Image* button;
  engine::Text* buttonText;
};

// One list row: icon, name and under it the mana a cast costs, the three
// lines of numbers, a button at the right. Every text at least 16 pixels.
RowParts Row(engine::GameObject& root, const char* buttonPicture) {
  engine::Scene& s = root.scene();
  auto* rt = root.AddComponent<engine::RectTransform>();
  rt->SetSize(kRowSize);
  auto* back = root.AddComponent<engine::Image>();
  back->sprite = s.engine().resources.LoadSprite("ui/knapsack/row");
  back->SetRaycastTarget(false);
  engine::Transform* t = &root.transform();

  RowParts p{};
  // Offsets run to element centres: the icon covers 13 to 75 from the left edge, the name 90 to
  // 250, the numbers 257 to 427 and the button 430 to 558 of 570. The gap before the button is 3,
  // so widening a column means moving its neighbours.
  p.icon = ui::Element(s, "icon", t, anchor::Left, {44, 0}, {62, 62})->gameObject().AddComponent<engine::Image>();
  p.icon->SetRaycastTarget(false);
  p.name = ui::Label(s, "name", t, anchor::Left, {170, 13}, {160, 28}, 20, "", engine::TextAnchor::MiddleLeft);
  p.name->font = Bold(s);
  engine::Image* drop = ui::Picture(s, "manaIcon", t, anchor::Left, {100, -15}, "ui/icon/mp");
  drop->rectTransform().SetSize({20, 20});
  drop->SetRaycastTarget(false);
  p.mana = ui::Label(s, "mana", t, anchor::Left, {175, -15}, {130, 22}, 16, "", engine::TextAnchor::MiddleLeft);
  p.mana->font = Bold(s);
  p.mana->color = {0.6f, 0.8f, 1.0f, 1};
  p.des = ui::Label(s, "des", t, anchor::Left, {342, 0}, {170, 66}, 16, "", engine::TextAnchor::MiddleLeft);
  p.des->wrap = false;
  p.des->lineSpacing = 1.05f;
  p.des->color = {1.0f, 0.92f, 0.75f, 1};
  p.button = ui::Picture(s, "button", t, anchor::Right, {-76, 0}, buttonPicture);
  p.button->rectTransform().SetSize({128, 46});
  ui::Focus(p.button->gameObject().AddComponent<engine::Button>());
  p.buttonText = ui::Label(s, "text", &p.button->transform(), anchor::Centre, {0, 1}, {120, 40}, 18, "");
  p.buttonText->font = Bold(s);
  return p;
}

// The row's component with its picture, name and numbers; the button calls `click`.
template <class Item>
Item* AddRow(engine::GameObject& root, const RowParts& p, void (Item::*click)()) {
  auto* item = root.AddComponent<Item>();
  item->_icon = p.icon;
  item->_name = p.name;
  item->_mana = p.mana;
  item->_des = p.des;
  // Row must have put a Button on this object, as the lookup result is used unchecked. The handler
  // keeps the plain item pointer; button and item live under the same row root.
  p.button->gameObject().GetComponent<engine::Button>()->onClick.Add([item, click] { (item->*click)(); });
  return item;
}

// The list fills the window under the coin line.
engine::Transform* List(engine::Scene& s, engine::GameObject& tab) {
  engine::RectTransform* rect = ui::Element(s, "rect", &tab.transform(), anchor::Centre, {0, -30}, {kRowSize.x, 320});
  // Four rows of 74 with three gaps of 6 take 314 of the 320 high list; a fifth would need 394.
  auto* layout = rect->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 6;
  return &rect->transform();
}

}  // namespace

void RegisterShopSkillTemplates(engine::Engine& engine) {
  engine.resources.RegisterTemplate("Prefabs/shopItem", {"shopItem", [](engine::GameObject& root) {
                                                           RowParts p = Row(root, "ui/btn/buy");
                                                           auto* item = AddRow<ShopItem2D>(root, p, &ShopItem2D::OnBuyClick);
                                                           item->buyButton = p.button;
                                                           item->buyText = p.buttonText;
                                                           item->ownedSprite = root.scene().engine().resources.LoadSprite("ui/knapsack/owned");
                                                         }});
  engine.resources.RegisterTemplate("Prefabs/skillItem", {"skillItem", [](engine::GameObject& root) {
                                                            // The picture is blank and Row leaves the label
                                                            // empty, so the wording is left to the item, which
                                                            // gets both below.
                                                            RowParts p = Row(root, "ui/btn/blank");
                                                            auto* item = AddRow<SkillItem2D>(root, p, &SkillItem2D::OnLockClick);
                                                            item->btn_text = p.buttonText;
                                                            item->button = p.button;
                                                          }});
}

void BuildShopTab(engine::Scene& s, engine::GameObject& tab) {
  auto* shop = tab.AddComponent<ShopWindow2D>();
  // What the hero has a move for; the catalogue may hold more.
  for (const SkillKind& k : kSkillKinds)
    if (k.heroSkill > 0) shop->ids.push_back(k.id);
  shop->rect = List(s, tab);
  // The window keeps the address of the template, so the one held by the resources has to outlive
  // it.
  shop->skillItem = &s.engine().resources.LoadTemplate("Prefabs/shopItem");
}

void BuildSkillTab(engine::Scene& s, engine::GameObject& tab) {
  auto* skills = tab.AddComponent<SkillWindow2D>();
  skills->rect = List(s, tab);
  skills->skillItem = &s.engine().resources.LoadTemplate("Prefabs/skillItem");
}

}  // namespace bandbrawl
