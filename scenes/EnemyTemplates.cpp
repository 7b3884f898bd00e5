#include "scenes/EnemyTemplates.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "enemies/EnemyAI2D.h"
#include "enemies/SpawnedEnemy.h"
#include "hero/AnimaController.h"
#include "hero/AnimaSprites.h"
#include "hero/BarFollow.h"
#include "hero/TilvoAnimation.h"

namespace bandbrawl {
namespace {

// Idle frames of an ordinary enemy: the "idl" files of its folder.
SpriteArray IdleFrames(engine::Resources& r, int id) {
  SpriteArray idle;
  for (const engine::Sprite* s : r.LoadAllSprites("enemy/" + std::to_string(id)))
    if (s->name.rfind("idl", 0) == 0) idle.push_back(s);
  return idle;
}

// A boss: a stand-in that idles until the boss behaviour exists.
void BuildEnemy(engine::GameObject& root, SpriteArray idle, const engine::Sprite* shadow, engine::Vector2 bodySize) {
  engine::Scene& s = root.scene();
  root.tag = "Enemy";
  root.layer = s.engine().layers.NameToLayer("People");
  root.AddComponent<engine::Rigidbody2D>();
  auto* box = root.AddComponent<engine::BoxCollider2D>();
  box->size = bodySize;
  box->offset = {0, bodySize.y / 2};
  root.AddComponent<SpawnedEnemy>();

  engine::GameObject* shadowObj = s.CreateObject("shadow", &root.transform());
  auto* shadowSr = shadowObj->AddComponent<engine::SpriteRenderer>();
  shadowSr->sprite = shadow;
  shadowSr->sortingOrder = -10;

  engine::GameObject* body = s.CreateObject("body", &root.transform());
  auto* sr = body->AddComponent<engine::SpriteRenderer>();
  sr->sortingOrder = 5;
  auto* idleLoop = body->AddComponent<TilvoAnimation>();
  idleLoop->sr = sr;
  idleLoop->sprites = std::move(idle);
  idleLoop->useDestroy = false;
  if (!idleLoop->sprites.empty()) sr->sprite = idleLoop->sprites.front();
}

// Per-kind tuning of an ordinary enemy; the rest keeps EnemyAI2D's defaults.
struct OrdinaryTuning {
  int id;
  float walkSpeed, atk_dis;
  engine::Vector2 bodySize;
  /// Height of the overhead bar's anchor above the feet.
  float barHeight;
};
constexpr OrdinaryTuning kOrdinary[] = {
    {1001, 1.2f, 1.3f, {0.9f, 1.5f}, 1.95f},
    {1002, 1.1f, 1.6f, {0.9f, 1.5f}, 1.95f},  // the mic stand reaches farthest
    {1003, 1.0f, 1.4f, {1.0f, 1.6f}, 2.0f},
    {1004, 1.4f, 1.2f, {1.1f, 1.8f}, 2.2f},
};

// An ordinary enemy: the body shows the frames EnemyAI2D loads; the bar
// follows a point over the head.
void BuildOrdinaryEnemy(engine::GameObject& root, const OrdinaryTuning& k) {
  engine::Scene& s = root.scene();
  engine::Resources& res = s.engine().resources;
  const std::string id = std::to_string(k.id);
  root.tag = "Enemy";
  root.layer = std::max(s.engine().layers.NameToLayer("People"), 0);
  auto* rb = root.AddComponent<engine::Rigidbody2D>();
  rb->mass = 1;
  rb->gravityScale = 0;  // the flight's fall is EnemyAI2D's own
  auto* box = root.AddComponent<engine::BoxCollider2D>();
  box->size = k.bodySize;
  box->offset = {0, k.bodySize.y / 2};  // the pivot is at the feet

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
  barPos->transform().localPosition = {0, k.barHeight, 0};

  root.AddComponent<AnimaController>()->sr = sr;
  root.AddComponent<AnimaSprites>();
  root.AddComponent<BarFollow>()->target = barPos;
  auto* ai = root.AddComponent<EnemyAI2D>();
  ai->enemyId = k.id;
  ai->walkSpeed = k.walkSpeed;
  ai->atk_dis = k.atk_dis;
  ai->dieSound = res.LoadClip("Sound/enemy/die_" + id);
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
                                                  back->raycastTarget = false;
                                                  engine::RectTransform* fillRt =
                                                      engine::CreateUIObject(root.scene(), "enemyBar", &root.transform());
                                                  fillRt->SetSize({76, 8});
                                                  auto* fill = fillRt->gameObject().AddComponent<engine::Image>();
                                                  fill->sprite = res.LoadSprite("ui/enemyBar/enemyBar");
                                                  fill->type = engine::Image::Type::Filled;
                                                  fill->fillMethod = engine::Image::FillMethod::Horizontal;
                                                  fill->raycastTarget = false;
                                                }});
  for (const OrdinaryTuning& k : kOrdinary) {
    const std::string name = std::to_string(k.id);
    r.RegisterTemplate("Prefabs/Enemy/" + name, {name, [&k](engine::GameObject& root) { BuildOrdinaryEnemy(root, k); }});
  }
  for (int id = 2001; id <= 2004; ++id) {
    const std::string name = std::to_string(id);
    r.RegisterTemplate("Prefabs/Enemy/" + name, {name, [id](engine::GameObject& root) {
                                                   auto& res = root.scene().engine().resources;
                                                   BuildEnemy(root, res.LoadAllSprites("boss/" + std::to_string(id) + "/idle"),
                                                              res.LoadSprite("effect/shadow_boss"), {1.4f, 2.2f});
                                                 }});
  }
}

}  // namespace bandbrawl
