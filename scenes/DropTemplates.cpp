/*
 * Builds the potions that enemies leave behind and the picture shown on picking one up, and fills
 * the item manager's table with them. The potion table drives both halves: kinds with a negative
 * drop are skipped, and the others get a template by id and a slot by drop place. AddItemManager
 * loads those templates by path, so RegisterDropTemplates has to come first.
 */
#include "scenes/DropTemplates.h"

#include <algorithm>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenComponents.h"
#include "hero/Drug.h"
#include "hero/DrugEffect.h"
#include "hero/ItemManager.h"
#include "knapsack/PotionKinds.h"

namespace bandbrawl {
namespace {

constexpr const char* kPickEffect = "Prefabs/Item/pickEffect";

std::string DropPath(int id) { return "Prefabs/Item/" + std::to_string(id); }

// The root stands where the enemy fell; the potion on its child bobs a
// little above the ground so the player notices it.
void BuildDrop(engine::GameObject& root, int id) {
  engine::Scene& s = root.scene();
  auto& res = s.engine().resources;
  // A layer name that is not found gives a negative number, which becomes layer 0 here.
  root.layer = std::max(s.engine().layers.NameToLayer("Item"), 0);
  engine::GameObject* potion = s.CreateObject("drug", &root.transform());
  potion->layer = root.layer;
  auto* sr = potion->AddComponent<engine::SpriteRenderer>();
  sr->sprite = res.LoadSprite("drop/" + std::to_string(id));
  sr->sortingOrder = -5;  // over shadows, under the fighters
  auto* box = potion->AddComponent<engine::BoxCollider2D>();
  box->isTrigger = true;
  box->size = {0.6f, 0.6f};
  box->SetEnabled(false);  // resting: Drug turns it on after a second
  auto* drug = potion->AddComponent<Drug>();
  drug->id = id;
  drug->sound = res.LoadClip("Sound/item/pickup");
  drug->pickEffect = &res.LoadTemplate(kPickEffect);
  // The tween moves the child, so the root keeps its spot. The potion swings between 0.12 and 0.3
  // above it, 0.7 s each way, and follows the time scale, so it halts when that is zero.
  auto* bob = potion->AddComponent<engine::tween::TweenPosition>();
  bob->from = {0, 0.12f, 0};
  bob->to = {0, 0.3f, 0};
  bob->duration = 0.7f;
  bob->style = engine::tween::TweenStyle::PingPong;
  bob->ease = engine::tween::Ease::InOutSine;
  bob->ignoreTimeScale = false;
}

}  // namespace

void RegisterDropTemplates(engine::Engine& engine) {
  auto& r = engine.resources;
  for (const PotionKind& k : kPotionKinds)
    if (k.drop >= 0)
      r.RegisterTemplate(DropPath(k.id),
                         {std::to_string(k.id), [id = k.id](engine::GameObject& root) { BuildDrop(root, id); }});
  r.RegisterTemplate(kPickEffect, {"pickEffect", [](engine::GameObject& root) {
                                     auto& res = root.scene().engine().resources;
                                     auto* sr = root.AddComponent<engine::SpriteRenderer>();
                                     const auto frames = res.LoadAllSprites("effect/heal");
                                     // The middle frame stands for the whole effect: of 7 frames,
                                     // index 3. Without frames the sprite stays unset.
                                     if (!frames.empty()) sr->sprite = frames[frames.size() / 2];
                                     sr->sortingOrder = 30;
                                     root.AddComponent<DrugEffect>();
                                   }});
}

void AddItemManager(engine::Scene& s) {
  auto* items = s.CreateObject("ItemManager")->AddComponent<ItemManager>();
  // Resized first because the loop writes by index: a drop place must be below kDropPlaces, and a
  // place no potion claims stays null.
  items->items.resize(kDropPlaces);
  for (const PotionKind& k : kPotionKinds)
    if (k.drop >= 0) items->items[static_cast<size_t>(k.drop)] = &s.engine().resources.LoadTemplate(DropPath(k.id));
}

}  // namespace bandbrawl
