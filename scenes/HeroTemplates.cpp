/*
 * Registers the hero's five visual effects as templates and returns them as an ordered list. Each
 * template is a small function that runs on an empty root object: it adds a frame animation, and
 * the two skills also get a trigger box and a damage component. The one-pass effects end with
 * their animation, while the looping one is removed by a timer.
 */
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

// Registration picks entries by index and HeroEffectTemplates walks them in order, so moving an
// entry changes both the builder a path gets and its place in the returned list.
constexpr const char* kPaths[] = {"Prefabs/Hero/swing", "Prefabs/Hero/swing_heavy", "Prefabs/Hero/spark_hit",
                                  "Prefabs/Hero/skill2", "Prefabs/Hero/skill3"};

// A frame player that ends its object after `loops` passes (0: never).
TilvoAnimation* Frames(engine::GameObject& root, const std::string& folder, float fps, int loops) {
  auto* sr = root.AddComponent<engine::SpriteRenderer>();
  sr->sortingOrder = 20;  // over the characters
  auto* anim = root.AddComponent<TilvoAnimation>();
  anim->sr = sr;
  anim->sprites = root.scene().engine().resources.LoadAllSprites(folder);
  anim->speed = fps;
  // With loops at 0 the animation never destroys its object, so the caller has to end it some
  // other way, as skill3 does.
  anim->useDestroy = loops > 0;
  anim->loop = loops;
  // A folder without frames leaves the renderer without a sprite; the check is needed because
  // front() on an empty vector is undefined.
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
  r.RegisterTemplate(kPaths[3], {"skill2", [](engine::GameObject& root) {
                                   Frames(root, "effect/hero_skill2", 15, 1);
                                   Hurts(root, {3.2f, 1.6f}, {0.4f, -0.4f});
                                   auto* e = root.AddComponent<SkillEffect01>();
                                   // Keeps the wave in place; skill3 leaves this field at its
                                   // default because it has to travel.
                                   e->canMove = false;
                                   e->AtkMultiple = 3;
                                 }});
  // The record flies on for two seconds, knocking down everyone it passes (4x atk).
  r.RegisterTemplate(kPaths[4], {"skill3", [](engine::GameObject& root) {
                                   Frames(root, "effect/hero_skill3", 15, 0);
                                   Hurts(root, {1.2f, 0.8f}, {0, 0});
                                   auto* e = root.AddComponent<SkillEffect01>();
                                   e->AtkMultiple = 4;
                                   // The animation loops without end, so this delayed call is what
                                   // removes the object.
                                   root.scene().Destroy(&root, 2.0f);
                                 }});
}

std::vector<const engine::Template*> HeroEffectTemplates(engine::Engine& engine) {
  std::vector<const engine::Template*> out;
  // The list holds addresses of the registered templates, not copies.
  for (const char* p : kPaths) out.push_back(&engine.resources.LoadTemplate(p));
  return out;
}

}  // namespace bandbrawl
