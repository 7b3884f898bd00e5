#pragma once
// The engine's own sandbox: a few objects that move every frame and every
// physics step, a delayed call and a routine. Tests, the benchmark and the
// window share it.
#include "engine/scene/SceneManager.h"

namespace bandbrawl {

constexpr int kSandboxSceneIndex = 100;

/// The sandbox with `movers` moving objects.
engine::SceneDefinition SandboxScene(int movers = 12);

}  // namespace bandbrawl
