#pragma once
// The main menu (build index 0): title, start, more games, exit, music switch.
#include "engine/scene/SceneManager.h"

namespace bandbrawl {

engine::SceneDefinition MenuScene();

}  // namespace bandbrawl
