#pragma once
// The level-select scene (build index 1): four stages of three levels on the
// tour map, a stage banner and a fight button per stage, back and more games.
#include "engine/scene/SceneManager.h"

namespace bandbrawl {

engine::SceneDefinition LevelSelectScene();

}  // namespace bandbrawl
