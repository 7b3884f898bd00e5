#pragma once
// The six potion drops (index order: small, middle, big health; small,
// middle, big mana) and the sparkles of a pick-up, plus the battle's drop
// spawner.
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace bandbrawl {

/// "Prefabs/Item/<potion id>" for 3001-3006 and "Prefabs/Item/pickEffect".
void RegisterDropTemplates(engine::Engine& engine);
/// The "ItemManager" object with the six templates.
void AddItemManager(engine::Scene& s);

}  // namespace bandbrawl
