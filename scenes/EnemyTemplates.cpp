/*
 * Turns the enemy and boss tables into templates that the fight can load by path. An enemy is a
 * root with physics and behaviour plus children for the shadow, the picture and the point its
 * health bar follows; a boss adds a point for its effects, preloaded motions and a list of effect
 * templates. The table row supplies the figures, and the builder passes them to the components it
 * adds. Boss effects are templates of their own, found by name, and RegisterEnemyTemplates
 * registers a boss's effects ahead of the boss, which looks them up while it is being built.
 */
#include "scenes/EnemyTemplates.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "enemies/EnemyAI2D.h"
#include "enemies/BossCharacters.h"
#include "enemies/BossKinds.h"
#include "enemies/EnemyKinds.h"
#include "enemies/BossEffect.h"
#include "hero/AnimaController.h"
#include "hero/AnimaSprites.h"
#include "hero/BarFollow.h"
#include "hero/TilvoAnimation.h"

namespace bandbrawl {
namespace {

// Idle frames of an ordinary enemy: the "idl" files of its folder.
SpriteArray IdleFrames(engine::Resources& r, int id) {
  SpriteArray idle;
  // Searching backwards from position 0 tests just the start of the name: "idle_01" passes,
  // "walk_idl" does not.
  for (const engine::Sprite* s : r.LoadAllSprites("enemy/" + std::to_string(id)))
    if (s->name.rfind("idl", 0) == 0) idle.push_back(s);
  return idle;
}

// A thrown body falls this fast (units/s²): the death throw peaks under
// 1.9 units, on screen even from the back of the band.
constexpr float kThrownGravity = 60;

// An ordinary enemy: the body shows the frames EnemyAI2D loads; the bar
// follows a point over the head.
void BuildOrdinaryEnemy(engine::GameObject& root, const OrdinaryEnemyKind& k) {
  engine::Scene& s = root.scene();
  engine::Resources& res = s.engine().resources;
  const std::string id = std::to_string(k.id);
  root.tag = "Enemy";
  root.layer = std::max(s.engine().layers.NameToLayer("People"), 0);
  auto* rb = root.AddComponent<engine::Rigidbody2D>();
  rb->mass = 1;
  rb->gravityScale = 0;  // the flight's fall is EnemyAI2D's own
  auto* box = root.AddComponent<engine::BoxCollider2D>();
  // Half the height as offset lifts the box until its lower edge meets the pivot: a body 1.8 high
  // gets offset 0.9 and reaches from 0 to 1.8.
  box->size = {k.bodyWidth, k.bodyHeight};
  box->offset = {0, k.bodyHeight / 2};  // the pivot is at the feet

  engine::GameObject* shadowObj = s.CreateObject("shadow", &root.transform());
  auto* shadowSr = shadowObj->AddComponent<engine::SpriteRenderer>();
  shadowSr->sprite = res.LoadSprite("effect/shadow");
  shadowSr->sortingOrder = -10;

  engine::GameObject* bodyObj = s.CreateObject("body", &root.transform());
  auto* sr = bodyObj->AddComponent<engine::SpriteRenderer>();
  sr->sortingOrder = 5;
  // Shown until the first physics step plays the idle motion.
  const SpriteArray idle = IdleFrames(res, k.id);
  if (!idle.empty()) sr->sprite = idle.front();

  engine::GameObject* barPos = s.CreateObject("barPos", &root.transform());
  barPos->transform().SetLocalPosition({0, k.barHeight, 0});

  root.AddComponent<AnimaController>()->sr = sr;
  root.AddComponent<AnimaSprites>();
  root.AddComponent<BarFollow>()->target = barPos;
  auto* ai = root.AddComponent<EnemyAI2D>();
  ai->enemyId = k.id;
  ai->walkSpeed = k.walkSpeed;
  ai->atk_dis = k.atk_dis;
  ai->dieSound = res.LoadClip("Sound/enemy/die_" + id);
  ai->_gravity = kThrownGravity;
}

// --- Bosses ---------------------------------------------------------------------

// A boss skill effect: frames played once over (then removed), a trigger
// that knocks the hero down when the boss sets its damage, maybe travelling.
void BuildBossEffect(engine::GameObject& root, const BossEffectKind& k) {
  engine::Scene& s = root.scene();
  // The picture is a child so that it can be raised by pictureY while the root stays at the
  // effect's own position.
  engine::GameObject* picture = s.CreateObject("picture", &root.transform());
  picture->transform().SetLocalPosition({0, k.pictureY, 0});
  auto* sr = picture->AddComponent<engine::SpriteRenderer>();
  sr->sortingOrder = 20;
  // On the root, so running out removes the whole effect, trigger included.
  auto* frames = root.AddComponent<TilvoAnimation>();
  frames->sr = sr;
  frames->sprites = s.engine().resources.LoadAllSprites(std::string("effect/") + k.name);
  frames->loop = k.loop;
  if (!frames->sprites.empty()) sr->sprite = frames->sprites.front();
  // Effects that do not hurt end here: they get neither trigger nor BossEffect, and isMove is not
  // read for them.
  if (!k.hurts) return;
  auto* box = root.AddComponent<engine::BoxCollider2D>();
  box->isTrigger = true;
  box->size = {k.triggerWidth, k.triggerHeight};
  // The same height as the picture child, so the trigger stays centred on what the player sees.
  box->offset = {0, k.pictureY};
  auto* effect = root.AddComponent<BossEffect>();
  effect->isMove = k.isMove;
}

// Must spell the path just as RegisterEnemyTemplates does, or the lookup misses the effect.
const engine::Template* EffectTemplate(engine::Resources& r, const char* name) {
  return &r.LoadTemplate(std::string("Prefabs/Effect/") + name);
}

// The character that fights as the boss: every one the table can name.
Boss* AddCharacter(engine::GameObject& root, BossCharacter c) {
  // There is no default case, so a compiler that checks enum switches can point out a character
  // added without a case. The throw covers a value outside the enum, which would otherwise run off
  // the end of the function.
  switch (c) {
    case BossCharacter::BinNv: return root.AddComponent<BinNvAI2D>();
    case BossCharacter::HeShang: return root.AddComponent<HeShangAI2D>();
    case BossCharacter::HouZi: return root.AddComponent<HouZiAI2D>();
    case BossCharacter::PanZi: return root.AddComponent<PanZiAI2D>();
  }
  throw std::logic_error("a boss character without a component");
}

void BuildBoss(engine::GameObject& root, const BossKind& k) {
  engine::Scene& s = root.scene();
  engine::Resources& res = s.engine().resources;
  const std::string art = "boss/" + std::to_string(k.id) + "/";
  const std::string voice = "Sound/boss/" + std::to_string(k.id) + "/";
  root.tag = "Enemy";
  root.layer = std::max(s.engine().layers.NameToLayer("People"), 0);
  auto* rb = root.AddComponent<engine::Rigidbody2D>();
  rb->mass = 1;
  rb->gravityScale = 0;  // the flight's fall is the boss's own
  auto* box = root.AddComponent<engine::BoxCollider2D>();
  // One size serves the bosses: the box reaches from 0 to 2.2 over the feet, and the bar's point
  // at 2.6 leaves 0.4 above it.
  box->size = {1.4f, 2.2f};
  box->offset = {0, 1.1f};  // the pivot is at the feet

  engine::GameObject* shadowObj = s.CreateObject("shadow", &root.transform());
  auto* shadowSr = shadowObj->AddComponent<engine::SpriteRenderer>();
  shadowSr->sprite = res.LoadSprite("effect/shadow_boss");
  shadowSr->sortingOrder = -10;

  engine::GameObject* bodyObj = s.CreateObject("body", &root.transform());
  auto* sr = bodyObj->AddComponent<engine::SpriteRenderer>();
  sr->sortingOrder = 5;
  engine::GameObject* fx = s.CreateObject("effectPos", &root.transform());
  fx->transform().SetLocalPosition({k.effectPosX, k.effectPosY, 0});
  engine::GameObject* barPos = s.CreateObject("barPos", &root.transform());
  barPos->transform().SetLocalPosition({0, 2.6f, 0});

  root.AddComponent<AnimaController>()->sr = sr;
  auto* frames = root.AddComponent<AnimaSprites>();
  // Unlike an ordinary enemy, a boss gets its motions here, one sprite folder for each.
  frames->anima_idle = res.LoadAllSprites(art + "idle");
  frames->anima_walk = res.LoadAllSprites(art + "walk");
  frames->anima_damage = res.LoadAllSprites(art + "damage");
  frames->anima_die = res.LoadAllSprites(art + "die");
  frames->anima_atk1 = res.LoadAllSprites(art + "atk1");
  // Pointers to members let the loop pick the field by number: index 0 fills anima_skill1 from
  // "skill1", and so on. With skillMotions at 2 the last two fields are left as they were; above 4
  // it would index past the array.
  SpriteArray AnimaSprites::*skills[] = {&AnimaSprites::anima_skill1, &AnimaSprites::anima_skill2,
                                        &AnimaSprites::anima_skill3, &AnimaSprites::anima_skill4};
  for (int i = 0; i < k.skillMotions; ++i)
    frames->*skills[i] = res.LoadAllSprites(art + "skill" + std::to_string(i + 1));
  // Shown until the first physics step plays the idle motion.
  if (!frames->anima_idle.empty()) sr->sprite = frames->anima_idle.front();
  root.AddComponent<BarFollow>()->target = barPos;

  Boss* boss = AddCharacter(root, k.character);
  // Entries without a name are skipped and leave no gap: with names in entries 0 and 2, the
  // templates land at 0 and 1 of the boss's list.
  for (const BossEffectKind& e : k.effects)
    if (e.name) boss->effects.push_back(EffectTemplate(res, e.name));
  boss->dieSound = res.LoadClip(voice + "die");
  boss->damageSounds = {res.LoadClip(voice + "hurt_01"), res.LoadClip(voice + "hurt_02"), res.LoadClip(voice + "hurt_03")};
  boss->heSound = res.LoadClip(voice + "he");
  boss->skillSound = {res.LoadClip(voice + "skill_01"), res.LoadClip(voice + "skill_02")};
  boss->runSpeed = 1.3f;
  boss->_gravity = kThrownGravity;
}

}  // namespace

void RegisterEnemyTemplates(engine::Engine& engine) {
  engine::Resources& r = engine.resources;
  // The overhead health bar: a back picture with the fill "enemyBar" on it.
  r.RegisterTemplate("Prefabs/Enemy/enemyBar", {"enemyBar", [](engine::GameObject& root) {
                                                  auto& res = root.scene().engine().resources;
                                                  auto* rt = root.AddComponent<engine::RectTransform>();
                                                  rt->SetSize({80, 12});
                                                  auto* back = root.AddComponent<engine::Image>();
                                                  back->sprite = res.LoadSprite("ui/enemyBar/back");
                                                  back->SetRaycastTarget(false);
                                                  engine::RectTransform* fillRt =
                                                      engine::CreateUIObject(root.scene(), "enemyBar", &root.transform());
                                                  fillRt->SetSize({76, 8});
                                                  auto* fill = fillRt->gameObject().AddComponent<engine::Image>();
                                                  fill->sprite = res.LoadSprite("ui/enemyBar/enemyBar");
                                                  // Filled lets the bar shorten by showing part of the
                                                  // picture, so the object keeps its size and the art
                                                  // is not squeezed.
                                                  fill->type = engine::Image::Type::Filled;
                                                  fill->fillMethod = engine::Image::FillMethod::Horizontal;
                                                  fill->SetRaycastTarget(false);
                                                }});
  for (const OrdinaryEnemyKind& k : kOrdinaryEnemyKinds) {
    const std::string name = std::to_string(k.id);
    // The builder keeps a reference to the table row itself, since k is a reference and not a
    // copy, so the table must outlive the templates. Looping by value would leave the builder with
    // a dangling reference.
    r.RegisterTemplate("Prefabs/Enemy/" + name, {name, [&k](engine::GameObject& root) { BuildOrdinaryEnemy(root, k); }});
  }
  for (const BossKind& k : kBossKinds) {
    // The path holds the effect's name without the boss id, so two bosses using one name share one
    // path, and their rows should then describe the same effect.
    for (const BossEffectKind& e : k.effects)
      if (e.name)
        r.RegisterTemplate(std::string("Prefabs/Effect/") + e.name,
                           {e.name, [&e](engine::GameObject& root) { BuildBossEffect(root, e); }});
    const std::string name = std::to_string(k.id);
    r.RegisterTemplate("Prefabs/Enemy/" + name, {name, [&k](engine::GameObject& root) { BuildBoss(root, k); }});
  }
}

}  // namespace bandbrawl
