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
  const engine::Vector2 s = e.screenSize();
  return {p.x * DesignScreen::width / s.x, (s.y - p.y) * DesignScreen::height / s.y};
}

engine::Vector2 Centre(const engine::Engine& e, const engine::GameObject& go) {
  auto* rt = go.GetComponent<engine::RectTransform>();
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
  if (!go.activeSelf()) return;
  f(go);
  for (const engine::Transform* c : t.children()) Walk(*c, f);
}

}  // namespace

void Sight::Refresh(const engine::Engine& engine, const engine::Scene& scene) {
  const uint64_t structure = engine::Transform::structureCount();
  if (&scene == scene_ && engine.resources.sceneCount() == sceneCount_ && structure == structure_) return;
  scene_ = &scene;
  sceneCount_ = engine.resources.sceneCount();
  structure_ = structure;
  shown_.clear();
  for (const engine::Transform* root : scene.roots())
    Walk(*root, [&](const engine::GameObject& go) {
      Shown s{&go, go.GetComponent<engine::Button>(), go.GetComponent<PackGrid>(), go.GetComponent<ShopItem2D>(),
              go.GetComponent<SkillItem2D>()};
      if (s.button || (s.grid && go.name.rfind("grid", 0) == 0) || s.shopItem || s.skillItem) shown_.push_back(s);
    });
  standing_.clear();
  // Enemies live under the director's enemy parent; a boss may stand on its own.
  auto stand = [&](const engine::Transform* t) {
    const engine::GameObject& go = t->gameObject();
    if (!go.activeSelf()) return;
    if (const Boss* b = go.GetComponent<Boss>()) standing_.push_back({t, b, nullptr});
    else if (const EnemyAI2D* a = go.GetComponent<EnemyAI2D>()) standing_.push_back({t, nullptr, a});
  };
  if (GameManager2D* gm = GameManager2D::share; gm && gm->mEnemyParent)
    for (const engine::Transform* t : gm->mEnemyParent->children()) stand(t);
  for (const engine::Transform* root : scene.roots()) stand(root);
  drops_.clear();
  for (const engine::Transform* root : scene.roots()) {
    const engine::GameObject& go = root->gameObject();
    if (go.activeSelf() && go.GetComponent<Drug>()) drops_.push_back(root);
  }
  for (int i = 0; i < 3; ++i) slots_[i] = scene.Find("slot" + std::to_string(i + 1));
  joystick_ = scene.Find("myJoystick");
}

void Sight::SeeButtons(const engine::Engine& engine, View& v) const {
  for (const Shown& s : shown_) {
    const engine::GameObject& go = *s.object;
    if (const engine::Button* b = s.button; b && b->interactable && Showing(go)) {
      const engine::Transform* parent = go.transform().parent();
      const engine::Vector2 c = Centre(engine, go);
      // Not laid out yet, or slid off the screen: not there to press.
      if (c.x >= 0 && c.x <= DesignScreen::width && c.y >= 0 && c.y <= DesignScreen::height)
        v.buttons.push_back({go.name, c, (parent ? parent->gameObject().name + "/" : "") + go.name});
    }
    if (const PackGrid* g = s.grid; g && go.name.rfind("grid", 0) == 0 && !g->isNull && g->itemCount > 0 && Showing(go))
      v.pack.push_back({g->childId, g->itemCount, Centre(engine, go)});
    if (const ShopItem2D* item = s.shopItem; item && item->buyButton)
      v.shop.push_back({item->skillId, item->costMoney, item->isBuy, false, Centre(engine, item->buyButton->gameObject())});
    if (const SkillItem2D* item = s.skillItem; item && item->_skillInfo && item->button)
      v.owned.push_back({item->_skillInfo->id, item->_skillInfo->BM, true, item->_skillInfo->LS != 0,
                         Centre(engine, item->button->gameObject())});
  }
}

View Look(const engine::Engine& engine) { return Sight().Look(engine); }

View Sight::Look(const engine::Engine& engine) {
  View v;
  engine::Scene* scene = engine.scene();
  Hero2D* hero = Hero2D::share;
  GameManager2D* gm = GameManager2D::share;
  if (!scene) return v;
  Refresh(engine, *scene);
  SeeButtons(engine, v);
  if (!hero || !gm) return v;
  v.battle = true;

  v.hero = Flat(hero->transform().position());
  v.heroFacingLeft = hero->isLeftDrict;
  v.hp = hero->_hp;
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
  if (gm->mTween && gm->mTween->forward() && gm->mTween->factor() > 0.99f && gm->GameResultTitle) {
    v.over = true;
    v.won = gm->GameResultTitle->sprite == gm->winTitleSprite;
  }
  if (gm->goTips.size() > 0 && gm->goTips[0] && gm->goTips[0]->activeInHierarchy()) v.goArrow = 1;
  else if (gm->goTips.size() > 1 && gm->goTips[1] && gm->goTips[1]->activeInHierarchy()) v.goArrow = -1;

  for (const Standing& f : standing_) {
    if (const Boss* b = f.boss) {
      if (b->isDie) continue;
      Foe foe;
      foe.pos = Flat(f.at->position());
      foe.hp = b->hp;
      foe.hpMax = std::max(1.0f, b->mStartHP);
      foe.striking = b->state == Boss::BossState::Atk || b->state == Boss::BossState::Skill;
      foe.down = b->isFly || b->isFalled;
      v.boss = foe;
      v.bossReach = b->dis_atk;
    } else if (const EnemyAI2D* a = f.enemy) {
      if (a->isDie) continue;
      Foe foe;
      foe.pos = Flat(f.at->position());
      foe.hp = a->mHP;
      foe.hpMax = std::max(1.0f, a->mStartHP);
      foe.striking = a->state == EnemyAIState::ATK;
      foe.down = a->isFly || a->isFalled;
      v.enemies.push_back(foe);
    }
  }
  for (const engine::Transform* d : drops_) v.drops.push_back(Flat(d->position()));

  if (HeroControl2D* control = HeroControl2D::share) {
    for (size_t i = 0; i < 3 && i < control->skillShortcuts.size(); ++i) {
      const SkillShortcut2D* s = control->skillShortcuts[i];
      if (!s || !s->gameObject().activeInHierarchy()) continue;
      v.skills[i].loaded = !s->isEmpty;
      v.skills[i].ready = !s->isOn;
      v.skills[i].cost = s->costMp;
    }
  }

  for (int i = 0; i < 3; ++i) {
    const engine::GameObject* slot = slots_[i];
    if (!slot) continue;
    if (const PackGrid* g = slot->GetComponent<PackGrid>(); g && !g->isNull && g->itemCount > 0) {
      v.bar[i].potion = g->childId;
      v.bar[i].count = g->itemCount;
    }
    v.bar[i].screen = Centre(engine, *slot);
  }

  v.knapsack = v.FindButton("tab_shop") != nullptr;
  v.tutorial = gm->isCourse && Course2D::share && Course2D::share->gameObject().activeInHierarchy();
  if (joystick_) v.joystick = Centre(engine, *joystick_);
  const HeroInfo& info = *hero->heroInfo;
  v.pointPrice[0] = info.costHPMoney;
  v.pointPrice[1] = info.costMPMoney;
  v.pointPrice[2] = info.costAtkMoney;
  v.pointPrice[3] = info.costDefMoney;
  v.defence = info.defend;
  return v;
}

}  // namespace autoplay
