#pragma once
// The battle's small windows over the fight screen: the revive window the
// director shows after the hero's first death, and the notice box the
// knapsack reports through. Build them last so they sit above the rest.
#include "engine/scene/Scene.h"

class GameManager2D;

namespace bandbrawl {

/// The notice's text: its box inside the rim and its size.
inline constexpr engine::Vector2 kNoticeTextBox{440, 72};
inline constexpr int kNoticeFontSize = 22;

void BuildBattleWindows(engine::Scene& s, GameManager2D& gm, engine::Transform* uiRoot);

}  // namespace bandbrawl
