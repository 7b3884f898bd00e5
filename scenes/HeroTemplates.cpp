#include "scenes/HeroTemplates.h"

#include <string>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "hero/SkillEffect01.h"
#include "hero/TilvoAnimation.h"

namespace bandbrawl {
namespace {

constexpr const char* kPaths[] = {"Prefabs/Hero/swing", "Prefabs/Hero/swing_heavy", "Prefabs/Hero/spark_hit",
                                  "Prefabs/Hero/skill2", "Prefabs/Hero/skill3", "Prefabs/Hero/skill1"};

// A frame player that ends its object after `loops` passes (0: never). The
// picture sits `lift` units above the object, on a child when lifted.
TilvoAnimation* Frames(engine::GameObject& root, const std::string& folder, float fps, int loops, float lift = 0) {
  engine::GameObject* picture = &root;
  if (lift != 0) {
    picture = root.scene().CreateObject("picture", &root.transform());
    picture->transform().SetLocalPosition({0, lift, 0});
  }
  auto* sr = picture->AddComponent<engine::SpriteRenderer>();
  sr->sortingOrder = 20;  // over the characters
  auto* anim = root.AddComponent<TilvoAnimation>();
  anim->sr = sr;
  anim->sprites = root.scene().engine().resources.LoadAllSprites(folder);
  anim->speed = fps;
  anim->useDestroy = loops > 0;
  anim->loop = loops;
  if (!anim->sprites.empty()) sr->sprite = anim->sprites.front();
  return anim;
}

void Hurts(engine::GameObject& root, engine::Vector2 size, engine::Vector2 offset) {
  // The clamp turns a negative lookup result into layer 0, so the object never gets a layer index
  // below zero.
  root.layer = std::max(root.scene().engine().layers.NameToLayer("Effect"), 0);
  auto* box = root.AddComponent<engine::BoxCollider2D>();
  box->isTrigger = true;
  box->size = size;
  box->offset = offset;
}

}  // namespace

void RegisterHeroTemplates(engine::Engine& engine) {
  engine::Resources& r = engine.resources;
  r.RegisterTemplate(kPaths[0], {"swing", [](engine::GameObject& root) { Frames(root, "effect/swing", 20, 1); }});
  r.RegisterTemplate(kPaths[1],
                     {"swing_heavy", [](engine::GameObject& root) { Frames(root, "effect/swing_heavy", 20, 1); }});
  r.RegisterTemplate(kPaths[2],
                     {"spark_hit", [](engine::GameObject& root) { Frames(root, "effect/spark_hit", 20, 1); }});
  // The wave stands where it erupts and knocks down what it touches (3x atk).
  // It is made 0.6 below the hero's feet (hitPos less 1.4): the picture is
  // lifted so its ground line (1.2 below its centre) lies on the feet, and it
  // hurts what stands in the hero's lane where the rings roll, 0 to 3.2 ahead:
  // the strip 0.55-0.95 above the feet meets every body whose feet are within
  // about 0.9 of the hero's depth (bodies stand 1.5 tall and more).
  r.RegisterTemplate(kPaths[3], {"skill2", [](engine::GameObject& root) {
                                   Frames(root, "effect/hero_skill2", 15, 1, 1.8f);
                                   Hurts(root, {3.2f, 0.4f}, {0.4f, 1.35f});
                                   auto* e = root.AddComponent<SkillEffect01>();
                                   e->canMove = false;
                                   e->AtkMultiple = 3;
                                 }});
  // The record flies on for two seconds, knocking down everyone it passes (4x atk).
  // It flies at head height 1.6-1.75 above the ground the hero leapt from;
  // its hurting strip lies 0.9 below it, at the waists of the bodies in the
  // hero's lane, so that it takes those it passes through whatever their
  // height and not the ones it flies over nearer the viewer.
  r.RegisterTemplate(kPaths[4], {"skill3", [](engine::GameObject& root) {
                                   Frames(root, "effect/hero_skill3", 15, 0);
                                   Hurts(root, {1.2f, 0.5f}, {0, -0.9f});
                                   auto* e = root.AddComponent<SkillEffect01>();
                                   e->AtkMultiple = 4;
                                   root.scene().Destroy(&root, 2.0f);
                                 }});
  // The whirlwind's reach drawn on the floor: it strikes everyone within 4.3
  // of the feet, far beyond the whirl around the hero itself.
  r.RegisterTemplate(kPaths[5], {"skill1", [](engine::GameObject& root) {
                                   Frames(root, "effect/hero_skill1", 20, 1)->sr->sortingOrder = -5;  // on the floor
                                 }});
}

std::vector<const engine::Template*> HeroEffectTemplates(engine::Engine& engine) {
  std::vector<const engine::Template*> out;
  // The list holds addresses of the registered templates, not copies.
  for (const char* p : kPaths) out.push_back(&engine.resources.LoadTemplate(p));
  return out;
}

}  // namespace bandbrawl
