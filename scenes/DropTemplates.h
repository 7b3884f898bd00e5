#pragma once
// The potion drops of knapsack/PotionKinds.h (at their drop places: small,
// middle, big health; small, middle, big mana) and the sparkles of a
// pick-up, plus the battle's drop spawner.
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace bandbrawl {

/// "Prefabs/Item/<potion id>" for every potion that drops, and "Prefabs/Item/pickEffect".
void RegisterDropTemplates(engine::Engine& engine);
/// The "ItemManager" object with the six templates, each at its drop place.
void AddItemManager(engine::Scene& s);

}  // namespace bandbrawl
