#pragma once
// The loading scene (build index 2): background, progress bar, "Loading..." text.
#include "engine/scene/SceneManager.h"

namespace bandbrawl {

engine::SceneDefinition LoadingScene();

}  // namespace bandbrawl
