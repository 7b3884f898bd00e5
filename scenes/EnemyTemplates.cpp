#include "scenes/EnemyTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "enemies/SpawnedEnemy.h"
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
  for (int id = 1001; id <= 1004; ++id) {
    const std::string name = std::to_string(id);
    r.RegisterTemplate("Prefabs/Enemy/" + name, {name, [id](engine::GameObject& root) {
                                                   auto& res = root.scene().engine().resources;
                                                   BuildEnemy(root, IdleFrames(res, id), res.LoadSprite("effect/shadow"),
                                                              {0.9f, 1.5f});
                                                 }});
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
