/*
 * Builds a View from scratch at each call, keeping nothing between calls. A walk over the active
 * objects first collects buttons, pack slots and skill rows; then the hero, the director and the
 * enemies' components fill in the fight. Without a hero or a director the walk's results are still
 * returned with battle false, so menus can be read as well. Fighters and drops keep world
 * coordinates, while anything meant to be tapped is given in design pixels.
 */
#include "autoplay/Sight.h"

#include <algorithm>
#include <functional>

#include "battle/Course2D.h"
#include "battle/FightClock.h"
#include "battle/GameManager2D.h"
#include "core/DesignScreen.h"
#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "enemies/Boss.h"
#include "enemies/EnemyAI2D.h"
#include "hero/Drug.h"
#include "hero/Hero2D.h"
#include "hero/HeroControl2D.h"
#include "hero/SkillShortcut2D.h"
#include "knapsack/PackGrid.h"
#include "knapsack/ShopItem2D.h"
#include "knapsack/SkillItem2D.h"

namespace autoplay {
namespace {

engine::Vector2 Flat(engine::Vector3 p) { return {p.x, p.y}; }

// Screen pixels (origin bottom-left) to design pixels (origin top-left), the
// way input scripts and the player's hands count.
engine::Vector2 ToDesign(const engine::Engine& e, engine::Vector2 p) {
  // Both axes scale separately and y is flipped: on a screen 1000 pixels high, y = 1000 becomes 0,
  // and y = 250 becomes three quarters of the design height.
  const engine::Vector2 s = e.screenSize();
  return {p.x * DesignScreen::width / s.x, (s.y - p.y) * DesignScreen::height / s.y};
}

engine::Vector2 Centre(const engine::Engine& e, const engine::GameObject& go) {
  auto* rt = go.GetComponent<engine::RectTransform>();
  // The fallback (0, 0) is itself a point on the screen, so it can't be told from a real corner;
  // the button and pack branches ask Showing as well, which rejects an object without a rect.
  if (!rt) return {};
  const engine::Rect r = rt->worldRect();
  return ToDesign(e, {r.x + r.width / 2, r.y + r.height / 2});
}

// A button shrunk to nothing (a closed notice) is not on screen.
bool Showing(const engine::GameObject& go) {
  auto* rt = go.GetComponent<engine::RectTransform>();
  if (!rt) return false;
  const engine::Rect r = rt->worldRect();
  return r.width > 2 && r.height > 2;
}

void Walk(const engine::Transform& t, const std::function<void(const engine::GameObject&)>& f) {
  const engine::GameObject& go = t.gameObject();
  // Stops the whole branch, so starting from the roots f only meets objects whose ancestors are
  // all active, each parent before its children.
  if (!go.activeSelf()) return;
  f(go);
  for (const engine::Transform* c : t.children()) Walk(*c, f);
}

void SeeButtons(const engine::Engine& engine, const engine::Scene& scene, View& v) {
  for (const engine::Transform* root : scene.roots()) {
    Walk(*root, [&](const engine::GameObject& go) {
      if (const engine::Button* b = go.GetComponent<engine::Button>(); b && b->interactable && Showing(go)) {
        const engine::Transform* parent = go.transform().parent();
        const engine::Vector2 c = Centre(engine, go);
        // Not laid out yet, or slid off the screen: not there to press.
        if (c.x >= 0 && c.x <= DesignScreen::width && c.y >= 0 && c.y <= DesignScreen::height)
          v.buttons.push_back({go.name, c, (parent ? parent->gameObject().name + "/" : "") + go.name});
      }
      // rfind from position 0 matches a prefix only: "grid12" counts, "mygrid" does not. The
      // shortcut bar's slots are PackGrids too, but are named "slot1" to "slot3" and are read
      // separately in Look.
      if (const PackGrid* g = go.GetComponent<PackGrid>();
          g && go.name.rfind("grid", 0) == 0 && !g->isNull && g->itemCount > 0 && Showing(go))
        v.pack.push_back({g->childId, g->itemCount, Centre(engine, go)});
      // Rows already bought are listed too, marked owned, so a reader must check that before
      // tapping. The loaded flag stays false here.
      if (const ShopItem2D* item = go.GetComponent<ShopItem2D>(); item && item->buyButton)
        v.shop.push_back({item->skillId, item->costMoney, item->isBuy, false, Centre(engine, item->buyButton->gameObject())});
      if (const SkillItem2D* item = go.GetComponent<SkillItem2D>(); item && item->_skillInfo && item->button)
        v.owned.push_back({item->_skillInfo->id, item->_skillInfo->BM, true, item->_skillInfo->LS != 0,
                           Centre(engine, item->button->gameObject())});
    });
  }
}

}  // namespace

View Look(const engine::Engine& engine) {
  View v;
  engine::Scene* scene = engine.scene();
  Hero2D* hero = Hero2D::share;
  GameManager2D* gm = GameManager2D::share;
  if (!scene) return v;
  // Comes before the battle check so that buttons are reported outside a fight, and before the
  // knapsack test below, which searches them.
  SeeButtons(engine, *scene, v);
  if (!hero || !gm) return v;
  v.battle = true;

  v.hero = Flat(hero->transform().position());
  v.heroFacingLeft = hero->isLeftDrict;
  v.hp = hero->_hp;
  // At least 1, so a share such as hp / hpMax never divides by zero.
  v.hpMax = std::max(1.0f, hero->heroInfo->hp);
  v.mp = hero->_mp;
  v.mpMax = std::max(1.0f, hero->heroInfo->mp);
  v.heroDead = hero->isDie;
  v.heroBusy = hero->isAtk || hero->isSkill1 || hero->isSkill2 || hero->isSkill3 || hero->isDamage ||
               hero->isBossDamage || hero->isFly || !hero->canControl;

  v.clock = gm->timerTime;
  v.coins = gm->myMoney;
  v.bestCombo = gm->hitCount_max;
  v.fighting = GameSetting::isGame && !FightClock::Stopped(engine.time) && !hero->isDie;
  // The panel counts only once its forward tween is practically finished: at factor 0.5 over is
  // still false, so nobody acts on a panel still on its way in. Which title sprite is set tells a
  // win from a loss.
  if (gm->mTween && gm->mTween->forward() && gm->mTween->factor() > 0.99f && gm->GameResultTitle) {
    v.over = true;
    v.won = gm->GameResultTitle->sprite == gm->winTitleSprite;
  }
  // If both arrows are active, the right one wins.
  if (gm->goTips.size() > 0 && gm->goTips[0] && gm->goTips[0]->activeInHierarchy()) v.goArrow = 1;
  else if (gm->goTips.size() > 1 && gm->goTips[1] && gm->goTips[1]->activeInHierarchy()) v.goArrow = -1;

  // Enemies live under the director's enemy parent; a boss may stand on its own.
  auto see = [&](const engine::Transform* t) {
    const engine::GameObject& go = t->gameObject();
    if (!go.activeSelf()) return;
    // Tested before EnemyAI2D, so an object carrying both is reported as the boss alone.
    if (const Boss* b = go.GetComponent<Boss>()) {
      // A dead boss leaves v.boss empty, the same as a level without one.
      if (b->isDie) return;
      Foe f;
      f.pos = Flat(t->position());
      f.hp = b->hp;
      f.hpMax = std::max(1.0f, b->mStartHP);
      f.striking = b->state == Boss::BossState::Atk || b->state == Boss::BossState::Skill;
      f.down = b->isFly || b->isFalled;
      // There is room for one boss: a later living one replaces an earlier.
      v.boss = f;
      v.bossReach = b->dis_atk;
    } else if (const EnemyAI2D* a = go.GetComponent<EnemyAI2D>()) {
      if (a->isDie) return;
      Foe f;
      f.pos = Flat(t->position());
      f.hp = a->mHP;
      f.hpMax = std::max(1.0f, a->mStartHP);
      f.striking = a->state == EnemyAIState::ATK;
      f.down = a->isFly || a->isFalled;
      v.enemies.push_back(f);
    }
  };
  // Only direct children are examined here and only roots below; no object is both, so no fighter
  // is listed twice.
  if (gm->mEnemyParent)
    for (const engine::Transform* t : gm->mEnemyParent->children()) see(t);
  for (const engine::Transform* root : scene->roots()) see(root);

  for (const engine::Transform* root : scene->roots()) {
    const engine::GameObject& go = root->gameObject();
    // Only root objects are looked at; a Drug nested under another object is not reported as a
    // drop.
    if (go.activeSelf() && go.GetComponent<Drug>()) v.drops.push_back(Flat(root->position()));
  }

  if (HeroControl2D* control = HeroControl2D::share) {
    for (size_t i = 0; i < 3 && i < control->skillShortcuts.size(); ++i) {
      const SkillShortcut2D* s = control->skillShortcuts[i];
      // Skipping keeps the index: with button 1 hidden, button 2 still lands in skills[2], and the
      // hidden one keeps its defaults, neither loaded nor ready.
      if (!s || !s->gameObject().activeInHierarchy()) continue;
      v.skills[i].loaded = !s->isEmpty;
      v.skills[i].ready = !s->isOn;
      v.skills[i].cost = s->costMp;
    }
  }

  for (int i = 0; i < 3; ++i) {
    engine::GameObject* slot = scene->Find("slot" + std::to_string(i + 1));
    if (!slot) continue;
    if (const PackGrid* g = slot->GetComponent<PackGrid>(); g && !g->isNull && g->itemCount > 0) {
      v.bar[i].potion = g->childId;
      v.bar[i].count = g->itemCount;
    }
    // Recorded for an empty slot as well, where potion stays 0, so the slot's place is known even
    // with nothing in it.
    v.bar[i].screen = Centre(engine, *slot);
  }

  v.knapsack = v.FindButton("tab_shop") != nullptr;
  // The course flag alone is not enough: the overlay must also still exist and be active, so this
  // turns false when the tutorial ends within the same fight.
  v.tutorial = gm->isCourse && Course2D::share && Course2D::share->gameObject().activeInHierarchy();
  if (const engine::GameObject* stick = scene->Find("myJoystick")) v.joystick = Centre(engine, *stick);
  const HeroInfo& info = *hero->heroInfo;
  // The order health, mana, attack, defence is the one Purchase::points uses; keep the two alike.
  v.pointPrice[0] = info.costHPMoney;
  v.pointPrice[1] = info.costMPMoney;
  v.pointPrice[2] = info.costAtkMoney;
  v.pointPrice[3] = info.costDefMoney;
  v.defence = info.defend;
  return v;
}

}  // namespace autoplay
