#pragma once
// The knapsack's two skill tabs: the shop's list of skills on sale and the
// owned-skills list with its load buttons, and their row templates
// ("Prefabs/shopItem", "Prefabs/skillItem").
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace bandbrawl {

void RegisterShopSkillTemplates(engine::Engine& engine);

/// Fills the shop tab: a ShopWindow2D selling the skills of data/SkillKinds.h with a hero move, and its list.
void BuildShopTab(engine::Scene& s, engine::GameObject& tab);
/// Fills the owned-skills tab: a SkillWindow2D and its list.
void BuildSkillTab(engine::Scene& s, engine::GameObject& tab);

}  // namespace bandbrawl
