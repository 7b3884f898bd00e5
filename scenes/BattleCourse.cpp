#include "scenes/BattleCourse.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/ChatSystem.h"
#include "battle/Course2D.h"
#include "battle/CourseSteps.h"
#include "battle/CourseTip.h"
#include "battle/GameManager2D.h"
#include "engine/render/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Canvas.h"
#include "hero/Hero2D.h"
#include "knapsack/Knapsack.h"
#include "knapsack/PackGrid.h"
#include "knapsack/PackWindow.h"
#include "knapsack/ShopItem2D.h"
#include "knapsack/ShopWindow2D.h"
#include "knapsack/SkillItem2D.h"
#include "knapsack/SkillWindow2D.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

using engine::Vector2;
namespace anchor = ui::anchor;
using Finder = std::function<engine::GameObject*()>;

/// Draws above the fight screen, the knapsack and the notice.
constexpr int kCourseCanvasOrder = 20;

// A control found now, by path; the finder reads null once it is gone.
Finder Fixed(engine::Scene& s, const char* path) {
  engine::Ref<engine::GameObject> o = s.FindByPath(path);
  return [o] { return o.get(); };
}

// The first finder that has its control on screen.
Finder FirstShown(engine::Scene& s, std::vector<Finder> finders) {
  return [&s, finders] {
    for (const Finder& f : finders)
      if (engine::GameObject* o = f(); CourseTip::OnScreen(o, s.engine().screenSize())) return o;
    return static_cast<engine::GameObject*>(nullptr);
  };
}

struct Step {
  const char* text;
  Finder control;
  /// Words for the control pointed at now, for a box with two controls.
  std::function<std::string(const engine::GameObject*)> say = {};
};

// The first potion in the given slots.
Finder PotionIn(std::function<std::vector<engine::Ref<PackGrid>>()> slots) {
  return [slots]() -> engine::GameObject* {
    for (const engine::Ref<PackGrid>& g : slots())
      if (g)
        if (engine::Transform* item = g->transform().Find("packItem(Clone)")) return &item->gameObject();
    return nullptr;
  };
}

// The button of the list row whose skill is `skillId`, in the list under
// `rect`; with no such row, of the first row when `orFirst` is set.
template <class Row>
Finder RowButton(std::function<engine::Transform*()> rect, int skillId, int (*idOf)(const Row&), bool orFirst = false) {
  return [rect, skillId, idOf, orFirst]() -> engine::GameObject* {
    engine::Transform* list = rect();
    if (!list) return nullptr;
    engine::GameObject* first = nullptr;
    for (engine::Transform* c : list->children()) {
      auto* row = c->gameObject().GetComponent<Row>();
      engine::Transform* b = row ? c->Find("button") : nullptr;
      if (!b) continue;
      if (idOf(*row) == skillId) return &b->gameObject();
      if (!first) first = &b->gameObject();
    }
    return orFirst ? first : nullptr;
  };
}

// The list row a row's button belongs to.
template <class Row>
const Row* RowOf(const engine::GameObject* button) {
  engine::Transform* row = button ? button->transform().parent() : nullptr;
  return row ? row->gameObject().GetComponent<Row>() : nullptr;
}

// A control inside a knapsack tab. While its tab is not shown the box points
// at the tab to open first, and while the knapsack is shut at its button:
// steps done out of order, or a drag that closed the knapsack, left boxes
// waiting for a control nobody could see. A notice up ("Coins Shortage!")
// covers the tabs, so it is closed first.
Step OnTab(engine::Scene& s, Step step, Finder tab, const char* tabName, Finder knapsack, Finder notice) {
  const Finder control = step.control;
  auto shown = [&s](const engine::GameObject* o) { return CourseTip::OnScreen(o, s.engine().screenSize()); };
  step.control = [control, tab, knapsack, notice, shown]() -> engine::GameObject* {
    if (engine::GameObject* n = notice(); shown(n)) return n;
    if (engine::GameObject* c = control(); shown(c)) return c;
    Knapsack* k = Knapsack::share();
    if (k && k->isOpen()) return tab ? tab() : nullptr;
    return knapsack();
  };
  const std::string own = step.text;
  const std::string openTab = std::string("Open the ") + tabName + " tab first.";
  step.say = [own, openTab, tab, knapsack, notice, say = step.say](const engine::GameObject* c) {
    if (c && c == notice()) return std::string("Tap the notice to close it.");
    if (c && tab && c == tab()) return openTab;
    if (c && c == knapsack()) return std::string("Open the knapsack first.");
    return say ? say(c) : own;
  };
  return step;
}

std::vector<Step> Steps(engine::Scene& s, GameManager2D& gm) {
  engine::Ref<engine::GameObject> stick = gm.myJoystick ? &gm.myJoystick->gameObject() : nullptr;
  const Finder notice = Fixed(s, "UI/Dialogue");
  const Finder knapsack = Fixed(s, "UI/Fight/btn_Shop");
  auto window = [&s](const std::string& path) { return Fixed(s, ("UI/Knapsack/frame/window/" + path).c_str()); };
  const Finder close = window("close");
  const Finder packSlots = PotionIn([] {
    PackWindow* pack = PackWindow::share();
    return pack ? pack->grids : std::vector<engine::Ref<PackGrid>>{};
  });
  engine::Ref<engine::GameObject> barObject = s.FindByPath("UI/Fight/ShortCut");
  const Finder bar = [barObject] { return barObject.get(); };
  const Finder barSlots = PotionIn([barObject] {
    std::vector<engine::Ref<PackGrid>> out;
    if (barObject)
      for (engine::Transform* c : barObject->transform().children())
        if (auto* g = c->gameObject().GetComponent<PackGrid>()) out.emplace_back(g);
    return out;
  });
  // The skill the tutorial buys and loads.
  constexpr int kSkill = 2002;
  const Finder buy = RowButton<ShopItem2D>([] { return ShopWindow2D::share ? ShopWindow2D::share->rect : nullptr; },
                                           kSkill, [](const ShopItem2D& r) { return r.skillId; });
  // Wave Slash not bought (its coins went on points first): any owned skill
  // teaches loading as well.
  const Finder load = RowButton<SkillItem2D>(
      [] { return SkillWindow2D::share ? SkillWindow2D::share->rect : nullptr; }, kSkill,
      [](const SkillItem2D& r) { return r._skillInfo ? r._skillInfo->id : 0; }, true);
  std::vector<Step> steps = {
      {"Drag the joystick to walk, then let go.", [stick] { return stick.get(); }},
      {"Tap the attack button to strike.", Fixed(s, "UI/Fight/atk")},
      {"Tap the skill button to cast a skill. Skills cost mana.", Fixed(s, "UI/Fight/skill1")},
      {"Tap the knapsack to open it.", knapsack},
      {"Open the Shop tab.", window("tab_shop")},
      {"Buy Wave Slash.", FirstShown(s, {notice, buy}),
       [notice](const engine::GameObject* c) {
         if (c && c == notice()) return std::string("Tap the notice to close it.");
         // A tutorial started again after the purchase: the row reads "Owned".
         const ShopItem2D* row = RowOf<ShopItem2D>(c);
         return std::string(row && row->isBuy ? "You own Wave Slash already. Tap Owned." : "Buy Wave Slash.");
       }},
      {"Open the Skills tab.", window("tab_skill")},
      {"Tap Load to put Wave Slash on a skill button.", load,
       [](const engine::GameObject* c) {
         const SkillItem2D* row = RowOf<SkillItem2D>(c);
         const std::string name = row && row->_skillInfo ? row->_skillInfo->name : "Wave Slash";
         return row && row->isLocking ? "Tap UnLoad, then Load, to put " + name + " on a skill button."
                                      : "Tap Load to put " + name + " on a skill button.";
       }},
      {"Open the Hero tab.", window("tab_attr")},
      {"Tap + to buy a point of health.", window("AttrWindow/hp/plus")},
      {"Tap OK to keep it.", window("AttrWindow/confirm")},
      {"Open the Pack tab.", window("tab_pack")},
      {"Hold the potion, then drag it out.", packSlots},
      {"Drop it on the shortcut bar.", bar},
      {"Tap the potion on the bar to drink it.", barSlots},
      {"Well done! Open the knapsack once more.", FirstShown(s, {close, knapsack}),
       [close](const engine::GameObject* c) {
         return std::string(c && c == close() ? "Well done! Close the knapsack to start the fight."
                                              : "Well done! Open the knapsack once more.");
       }},
  };
  // Boxes whose control lies in a tab: the tab first, the knapsack before it.
  using S = CourseStep;
  const struct {
    S step;
    Finder tab;
    const char* name;
  } inTabs[] = {
      {S::ShopTab, nullptr, ""},
      {S::CloseNotice, window("tab_shop"), "Shop"},
      {S::SkillTab, nullptr, ""},
      {S::LoadSkill, window("tab_skill"), "Skills"},
      {S::HeroTab, nullptr, ""},
      {S::HealthPlus, window("tab_attr"), "Hero"},
      {S::ConfirmPoints, window("tab_attr"), "Hero"},
      {S::PackTab, nullptr, ""},
      {S::DragPotion, window("tab_pack"), "Pack"},
  };
  for (const auto& t : inTabs) {
    Step& step = steps.at(static_cast<size_t>(StepIndex(t.step)));
    step = OnTab(s, step, t.tab, t.name, knapsack, notice);
  }
  return steps;
}

engine::GameObject* TipBox(engine::Scene& s, engine::Transform* overlay, int index, const Step& step) {
  auto& res = s.engine().resources;
  engine::RectTransform* box = ui::Element(s, "tip" + std::to_string(index), overlay, anchor::Top, {0, -60}, {360, 100});
  auto* back = box->gameObject().AddComponent<engine::Image>();
  back->sprite = res.LoadSprite("ui/tutorial/box");
  back->SetRaycastTarget(false);  // a box never takes a press meant for the game
  engine::RectTransform* speaker = ui::Element(s, "speaker", &box->transform(), anchor::Left, {50, 0}, {72, 72});
  auto* face = speaker->gameObject().AddComponent<engine::Image>();
  face->sprite = res.LoadSprite("ui/tutorial/speaker_guide");
  face->SetRaycastTarget(false);
  engine::Text* text = ui::Label(s, "text", &box->transform(), anchor::Centre, {44, 0}, {250, 84}, 17, step.text,
                                 engine::TextAnchor::MiddleLeft);
  text->color = {0.27f, 0.17f, 0.08f, 1};
  text->font = res.LoadFont("DejaVuSans-Bold");
  engine::RectTransform* arrow = ui::Element(s, "arrow", &box->transform(), anchor::Centre, {0, 0}, {40, 50});
  auto* point = arrow->gameObject().AddComponent<engine::Image>();
  point->sprite = res.LoadSprite("ui/tutorial/arrow");
  point->SetRaycastTarget(false);

  auto* tip = box->gameObject().AddComponent<CourseTip>();
  tip->target = step.control;
  // On the fight screen the box leaves the hero in sight (the first box
  // stood over it); the open knapsack hides the hero anyway.
  tip->keepClear = [scene = &s](engine::Rect& out) {
    if (Knapsack* k = Knapsack::share(); k && k->isOpen()) return false;
    return HeroOnScreen(*scene, out);
  };
  tip->arrow = arrow;
  tip->text = text;
  tip->say = step.say;
  return &box->gameObject();
}

// The chat box: opened by a story scene's Show, paged by taps.
void BuildChat(engine::Scene& s, engine::Transform* root) {
  auto& res = s.engine().resources;
  engine::Image* box = ui::Picture(s, "ChatSystem", root, anchor::Bottom, {0, 90}, "ui/tutorial/box");
  box->SetRaycastTarget(false);
  box->transform().SetLocalScale({0, 0, 1});
  ui::PopIn(box->gameObject(), {0, 0, 1}, {1, 1, 1}, 0.25f, false);
  engine::Image* icon = ui::Picture(s, "icon", &box->transform(), anchor::Left, {75, 0}, "ui/tutorial/speaker_guide");
  icon->SetRaycastTarget(false);
  engine::Text* content = ui::Label(s, "content", &box->transform(), anchor::Centre, {70, 0}, {380, 120}, 22, "",
                                    engine::TextAnchor::MiddleLeft);
  content->color = {0.27f, 0.17f, 0.08f, 1};
  auto* chat = box->gameObject().AddComponent<ChatSystem>();
  chat->image_icons = {res.LoadSprite("ui/tutorial/speaker_guide"), res.LoadSprite("ui/bar/hero_frame")};
}

}  // namespace

// The clock and the coins go into one group on the fight screen: the
// director hides it while the tutorial holds the fight still, and the
// tutorial's end shows it again.
engine::GameObject* FightDisplay(engine::Scene& s, GameManager2D& gm) {
  engine::GameObject* fight = gm.fightGameObject;
  if (!fight) return nullptr;
  engine::RectTransform* hud = ui::Stretched(s, "Hud", &fight->transform());
  hud->transform().SetAsFirstSibling();
  std::vector<engine::GameObject*> parts;
  if (gm.timeImage) parts.push_back(&gm.timeImage->gameObject());
  if (gm.myTime_text) parts.push_back(&gm.myTime_text->gameObject());
  if (engine::Transform* coin = fight->transform().Find("coinIcon")) parts.push_back(&coin->gameObject());
  if (gm.myMoney_text) parts.push_back(&gm.myMoney_text->gameObject());
  for (engine::GameObject* part : parts) part->transform().SetParent(&hud->transform(), false);
  return &hud->gameObject();
}

bool HeroOnScreen(const engine::Scene& s, engine::Rect& out) {
  Hero2D* hero = Hero2D::share;
  const engine::Camera* camera = engine::Camera::main(s);
  auto* body = hero ? hero->GetComponent<engine::BoxCollider2D>() : nullptr;
  if (!camera || !body) return false;
  const engine::Vector3 at = hero->transform().position();
  const engine::Vector2 mid{at.x + body->offset.x, at.y + body->offset.y};
  const engine::Vector3 a = camera->WorldToScreenPoint({mid.x - body->size.x / 2, mid.y - body->size.y / 2, at.z});
  const engine::Vector3 b = camera->WorldToScreenPoint({mid.x + body->size.x / 2, mid.y + body->size.y / 2, at.z});
  out = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  return true;
}

void BuildCourse(engine::Scene& s, GameManager2D& gm) {
  engine::GameObject* ui = s.Find("UI");
  gm.fightGameObject = FightDisplay(s, gm);
  // The dim layer goes under the whole fight screen: the controls stand out.
  engine::RectTransform* dim = ui::Stretched(s, "courseBg", &ui->transform());
  dim->transform().SetAsFirstSibling();
  auto* shade = dim->gameObject().AddComponent<engine::Image>();
  shade->color = {0, 0, 0, 0.3f};
  shade->SetRaycastTarget(false);
  gm.courseBg = &dim->gameObject();

  engine::Canvas* canvas = engine::CreateCanvas(s, "Course", kCourseCanvasOrder);
  gm.courseWindow = &canvas->gameObject();
  auto* course = canvas->gameObject().AddComponent<Course2D>();
  const std::vector<Step> steps = Steps(s, gm);
  for (size_t i = 0; i < steps.size(); ++i)
    course->_tipBoxs.push_back(TipBox(s, &canvas->transform(), static_cast<int>(i), steps[i]));
  // The first skill button holds the shipped Whirlwind; the empty ones come with the rest.
  course->_courseObj = {s.FindByPath("UI/Fight/atk"), s.FindByPath("UI/Fight/skill1"),
                        s.FindByPath("UI/Fight/btn_Shop")};
  course->_otherObj = {gm.fightGameObject, s.FindByPath("UI/Fight/pause"), s.FindByPath("UI/Fight/skill2"),
                       s.FindByPath("UI/Fight/skill3")};

  BuildChat(s, &ui->transform());
}

}  // namespace bandbrawl
