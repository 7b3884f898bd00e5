#pragma once
// The knapsack of the battle scene: the button on the fight screen
// ("btn_Shop"), the tabbed window over the dimmed fight (skills, shop,
// attributes, pack), the pack's item template and the shortcut bar.
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

class GameManager2D;
class Knapsack;

namespace bandbrawl {

/// "Prefabs/packItem": the potion shown in a pack or shortcut-bar slot.
void RegisterKnapsackTemplates(engine::Engine& engine);

/// Builds the knapsack under `uiRoot` and its button and shortcut bar on
/// the fight screen `fight`. The skills and shop tabs come back empty
/// (Knapsack::skillWindow, shopWindow) for their own builders to fill.
Knapsack* BuildKnapsack(engine::Scene& s, GameManager2D& gm, engine::Transform* uiRoot, engine::Transform* fight);

}  // namespace bandbrawl
