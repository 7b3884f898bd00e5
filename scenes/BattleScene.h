#pragma once
// The battle scene (build index 3): camera, background, director, data
// owners, enemy parent and the fight screen.
#include "engine/scene/SceneManager.h"

namespace bandbrawl {

engine::SceneDefinition BattleScene();

}  // namespace bandbrawl
