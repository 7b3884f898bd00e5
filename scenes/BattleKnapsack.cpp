#include "scenes/BattleKnapsack.h"

#include <string>
#include <vector>

#include "battle/GameManager2D.h"
#include "core/Tags.h"
#include "knapsack/AttrWindow2D.h"
#include "knapsack/Knapsack.h"
#include "knapsack/KnapsackFit.h"
#include "knapsack/KnapsackTween.h"
#include "knapsack/PackGrid.h"
#include "knapsack/PackItem.h"
#include "knapsack/PackWindow.h"
#include "knapsack/ShortCutController.h"
#include "engine/ui/Focusable.h"
#include "scenes/FightLayout.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

using engine::Vector2;
namespace anchor = ui::anchor;

const engine::Font* Bold(engine::Scene& s) { return s.engine().resources.LoadFont("DejaVuSans-Bold"); }

// A tab's content area: the window's inside below the tabs.
engine::GameObject* TabArea(engine::Scene& s, const char* name, engine::Transform* window) {
  engine::RectTransform* rt = ui::Stretched(s, name, window);
  return &rt->gameObject();
}

// The two slot shapes: the pack's rounded squares and the bar's rings.
enum class SlotShape { Square, Round };

// One slot: its picture, the PackGrid and the count "num" over the item, in
// the slot's lower right and inside what the picture draws (the square's
// inset, the ring's circle), ringed dark to read over the potion.
PackGrid* Slot(engine::Scene& s, const std::string& name, engine::Transform* parent, Vector2 at, Vector2 pos,
               const char* picture, float size, int id, SlotShape shape, int countSize) {
  engine::Image* image = ui::Picture(s, name, parent, at, pos, picture);
  image->rectTransform().SetSize({size, size});
  // Square: 7 % in from the right and bottom edges. Round: the box's corners
  // stay inside the ring's circle (radius 0.45 of the slot).
  const Vector2 box = shape == SlotShape::Square ? Vector2{size * 0.48f, size * 0.29f} : Vector2{size * 0.5f, size * 0.42f};
  const Vector2 corner = shape == SlotShape::Square ? Vector2{size * 0.08f, size * 0.08f} : Vector2{size * 0.22f, size * 0.17f};
  engine::Text* num = ui::Label(s, "num", &image->transform(), anchor::BottomRight,
                                {-corner.x - box.x / 2, corner.y + box.y / 2}, box, countSize, "0",
                                engine::TextAnchor::LowerRight);
  num->font = Bold(s);
  num->color = {1, 0.95f, 0.75f, 1};
  num->outline = 2;
  num->lineSpacing = 1;
  num->gameObject().SetActive(false);
  auto* grid = image->gameObject().AddComponent<PackGrid>();
  grid->id = id;
  return grid;
}

void BuildAttrTab(engine::Scene& s, engine::Transform* tab) {
  auto* w = tab->gameObject().AddComponent<AttrWindow2D>();
  struct Row {
    const char* key;
    const char* caption;
    const char* icon;
    engine::Text** value;
    engine::Text** pending;
    engine::Text** price;
    void (AttrWindow2D::*buy)();
  };
  const Row rows[] = {
      {"hp", "Health", "ui/icon/hp", &w->_hp, &w->addHp, &w->costHPCoin, &AttrWindow2D::AddHPClick},
      {"mp", "Mana", "ui/icon/mp", &w->_mp, &w->addMp, &w->costMpCoin, &AttrWindow2D::AddMPClick},
      {"atk", "Attack", "ui/icon/atk", &w->_atk, &w->addAtk, &w->costAtkCoin, &AttrWindow2D::AddAtkClick},
      {"def", "Defence", "ui/icon/def", &w->_def, &w->addDef, &w->costDefCoin, &AttrWindow2D::AddDefClick},
  };
  float y = 98;
  for (const Row& r : rows) {
    engine::Transform* row = &ui::Element(s, r.key, tab, anchor::Centre, {0, y}, {600, 60})->transform();
    ui::Picture(s, "icon", row, anchor::Centre, {-262, 0}, r.icon)->SetRaycastTarget(false);
    ui::Label(s, "caption", row, anchor::Centre, {-172, 0}, {110, 40}, 22, r.caption, engine::TextAnchor::MiddleLeft);
    *r.value = ui::Label(s, "value", row, anchor::Centre, {-52, 0}, {100, 40}, 26, "0", engine::TextAnchor::MiddleRight);
    (*r.value)->font = Bold(s);
    *r.pending = ui::Label(s, "add", row, anchor::Centre, {32, 0}, {70, 40}, 24, "", engine::TextAnchor::MiddleLeft);
    (*r.pending)->font = Bold(s);
    (*r.pending)->color = {0.45f, 1, 0.45f, 1};
    engine::Image* coin = ui::Picture(s, "coin", row, anchor::Centre, {104, 0}, "ui/icon/coin");
    coin->rectTransform().SetSize({30, 30});
    coin->SetRaycastTarget(false);
    *r.price = ui::Label(s, "price", row, anchor::Centre, {162, 0}, {80, 40}, 22, "", engine::TextAnchor::MiddleLeft);
    (*r.price)->color = {1.0f, 0.85f, 0.35f, 1};

    // A press buys at once and a held press goes on buying; lifting or
    // sliding off ends the hold.
    engine::Image* plus = ui::Picture(s, "plus", row, anchor::Centre, {262, 0}, "ui/btn/plus");
    ui::Focus(plus->gameObject().AddComponent<engine::Button>());
    auto* trigger = plus->gameObject().AddComponent<engine::EventTrigger>();
    auto buy = r.buy;
    trigger->onPointerDown.Add([w, buy](engine::PointerEventData&) { (w->*buy)(); });
    trigger->onPointerUp.Add([w](engine::PointerEventData&) { w->ExitBtn(); });
    trigger->onPointerExit.Add([w](engine::PointerEventData&) { w->ExitBtn(); });
    y -= 62;
  }
  ui::Focus(ui::PictureButton(s, "cancel", tab, anchor::Centre, {-110, -152}, "ui/btn/cancel", [w] { w->CancelClick(); }));
  ui::Focus(ui::PictureButton(s, "confirm", tab, anchor::Centre, {110, -152}, "ui/btn/confirm", [w] { w->OkClick(); }));
}

// Twelve slots, four by three, filled by pick-ups in id order.
PackWindow* BuildPackTab(engine::Scene& s, engine::Transform* tab) {
  auto* pack = tab->gameObject().AddComponent<PackWindow>();
  pack->drugItemPrefab = &s.engine().resources.LoadTemplate("Prefabs/packItem");
  int id = 1;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col, ++id) {
      const Vector2 pos{-150.0f + 100.0f * static_cast<float>(col), 96.0f - 94.0f * static_cast<float>(row)};
      PackGrid* g = Slot(s, "grid" + std::to_string(id), tab, anchor::Centre, pos, "ui/knapsack/slot", 84, id,
                         SlotShape::Square, 18);
      // Submit on a slot is a tap on its potion: it drinks one.
      g->gameObject().AddComponent<engine::Focusable>();
      pack->grids.emplace_back(g);
      pack->packGrids.emplace_back(g);
    }
  engine::Text* hint = ui::Label(s, "hint", tab, anchor::Centre, {0, -165}, {560, 44}, 16,
                                 "Tap a potion to drink it, or hold it and drag it onto the bar.");
  hint->color = {0.85f, 0.85f, 0.95f, 1};
  return pack;
}

// The shortcut bar: three slots in the top strip's right end, under the
// coins, so the fighting band stays free at every screen shape. Built at the
// pack's slot size and scaled down, so a potion moved onto it shrinks with it.
void BuildShortCutBar(engine::Scene& s, engine::Transform* fight, PackWindow& pack) {
  engine::RectTransform* rt = ui::Element(s, "ShortCut", fight, anchor::TopRight, fightlayout::kShortcutBarAt, {236, 72});
  const float scale = fightlayout::kShortcutBarSize.x / 236;
  rt->transform().SetLocalScale({scale, scale, 1});
  engine::Transform* bar = &rt->transform();
  auto* controller = bar->gameObject().AddComponent<ShortCutController>();
  for (int i = 0; i < 3; ++i) {
    // The bar is drawn scaled down: its counts are set larger to read at 16 px.
    PackGrid* g = Slot(s, "slot" + std::to_string(i + 1), bar, anchor::Centre, {-80.0f + 80.0f * static_cast<float>(i), 0},
                       "ui/knapsack/shortcut_slot", 72, 101 + i, SlotShape::Round, static_cast<int>(16 / scale + 0.99f));
    g->gameObject().tag = Tags::ShortCut;
    pack.packGrids.emplace_back(g);
    controller->packGrids.emplace_back(g);
  }
}

}  // namespace

void RegisterKnapsackTemplates(engine::Engine& engine) {
  engine.resources.RegisterTemplate("Prefabs/packItem", {"packItem", [](engine::GameObject& root) {
                                                           root.tag = Tags::packItem;
                                                           auto* rt = root.AddComponent<engine::RectTransform>();
                                                           rt->SetSize({72, 72});
                                                           auto* image = root.AddComponent<engine::Image>();
                                                           auto* item = root.AddComponent<PackItem>();
                                                           item->spriteImage = image;
                                                           // The bar is the pack's slots at two thirds: at
                                                           // 0.8 more its potion was a speck in its ring.
                                                           item->scaleWhenShortCut = 1.1f;
                                                           auto* lift = root.AddComponent<engine::tween::TweenScale>();
                                                           lift->duration = 0.5f;
                                                           lift->ease = engine::tween::Ease::OutBack;
                                                           lift->SetEnabled(false);
                                                         }});
}

Knapsack* BuildKnapsack(engine::Scene& s, GameManager2D& gm, engine::Transform* uiRoot, engine::Transform* fight) {
  auto& res = s.engine().resources;
  // The whole screen: dims the fight and keeps presses off it while open.
  engine::RectTransform* layer = ui::Stretched(s, "Knapsack", uiRoot);
  engine::GameObject* root = &layer->gameObject();
  auto* dim = root->AddComponent<engine::Image>();
  dim->color = {0, 0, 0, 0};
  dim->SetRaycastTarget(false);
  auto* knapsack = root->AddComponent<Knapsack>();

  engine::RectTransform* frame = ui::Element(s, "frame", &root->transform(), anchor::Centre, {0, 0}, {680, 470});
  frame->gameObject().AddComponent<KnapsackFit>();
  engine::Image* window = ui::Picture(s, "window", &frame->transform(), anchor::Centre, {0, -27}, "ui/knapsack/window");
  window->transform().SetLocalScale({0, 0, 1});
  engine::Transform* w = &window->transform();

  auto* tween = root->AddComponent<KnapsackTween>();
  tween->window = w;
  tween->dim = dim;
  tween->duration = 0.25f;
  tween->ease = engine::tween::Ease::OutBack;
  tween->SetEnabled(false);
  knapsack->tweenKanpsack = tween;

  knapsack->skillWindow = TabArea(s, "SkillWindow", w);
  knapsack->shopWindow = TabArea(s, "ShopWindow", w);
  engine::GameObject* attr = TabArea(s, "AttrWindow", w);
  knapsack->attrWindow = attr;
  BuildAttrTab(s, &attr->transform());
  gm.attrPoints = attr->GetComponent<AttrWindow2D>();
  engine::GameObject* packTab = TabArea(s, "PackWindow", w);
  knapsack->packWindow = packTab;
  PackWindow* pack = BuildPackTab(s, &packTab->transform());
  gm.pack = pack;

  // The coins, seen on every tab.
  engine::Image* coin = ui::Picture(s, "coinIcon", w, anchor::TopLeft, {40, -36}, "ui/icon/coin");
  coin->SetRaycastTarget(false);
  gm.myMoney_UI_text = ui::Label(s, "money", w, anchor::TopLeft, {130, -36}, {120, 40}, 24, "0",
                                 engine::TextAnchor::MiddleLeft);
  gm.myMoney_UI_text->font = Bold(s);
  gm.myMoney_UI_text->color = {1.0f, 0.88f, 0.35f, 1};

  // Tabs along the window's top edge, the close button at its corner.
  struct Tab {
    const char* name;
    const char* picture;
    void (Knapsack::*turn)();
  };
  const Tab tabs[] = {{"tab_skill", "ui/btn/tab_skill", &Knapsack::OnTurnSkillWindow},
                      {"tab_shop", "ui/btn/tab_shop", &Knapsack::OnTurnShopWindow},
                      {"tab_attr", "ui/btn/tab_attr", &Knapsack::OnTurnAttrWindow},
                      {"tab_pack", "ui/btn/tab_pack", &Knapsack::OnTurnPackWindow}};
  float x = -235;
  engine::GameObject* firstTab = nullptr;
  for (const Tab& t : tabs) {
    const std::string off = std::string(t.picture) + "_off";
    auto turn = t.turn;
    engine::Button* b =
        ui::Focus(ui::PictureButton(s, t.name, w, anchor::Top, {x, 20}, off, [knapsack, turn] { (knapsack->*turn)(); }));
    if (t.turn == &Knapsack::OnTurnAttrWindow) firstTab = &b->gameObject();
    b->gameObject().GetComponent<engine::Image>()->rectTransform().SetSize({140, 56});
    knapsack->tabButtons.push_back(b->gameObject().GetComponent<engine::Image>());
    knapsack->tabOff.push_back(res.LoadSprite(off));
    knapsack->tabOn.push_back(res.LoadSprite(std::string(t.picture) + "_on"));
    x += 140;
  }
  engine::Button* close = ui::Focus(ui::PictureButton(s, "close", w, anchor::TopRight, {-30, 22}, "ui/btn/close", [tween, &gm] {
    tween->PlayReverse();
    gm.OnCloseKnapsackClick();
  }));
  // Keys and pad: the focus starts on the tab shown first; Escape closes.
  auto* scope = window->gameObject().AddComponent<engine::FocusScope>();
  scope->firstFocus = firstTab;
  scope->cancelTarget = &close->gameObject();

  BuildShortCutBar(s, fight, *pack);

  // Top strip, left of the potion bar; picked-up potions fly into it.
  gm.knapsackButton = ui::PictureButton(s, "btn_Shop", fight, anchor::TopRight, fightlayout::kShopButtonAt,
                                        "ui/btn/btn_Shop", [tween, &gm] {
                                          if (GameManager2D::HeroDown()) return;
                                          gm.OnOpenKnapsackClick();
                                          tween->PlayForward();
                                        });
  gm.knapsackButton->gameObject().GetComponent<engine::RectTransform>()->SetSize(fightlayout::kShopButtonSize);
  return knapsack;
}

}  // namespace bandbrawl
