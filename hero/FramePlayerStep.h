#pragma once
// What the world and the UI effect players share: one advance of the frame
// counter and the destroy rules run after it.
#include <cstddef>

#include "engine/scene/Component.h"

namespace framestep {

/// Adds dt; past one period advances one frame; wraps at the length.
void Advance(float& timer, int& index, size_t length, float fps, float dt);

/// On the last frame: counts `loop` down and destroys the own object when it
/// reaches 0 (useDestroy); destroys the parent at once (useDestroyParent).
void ApplyDestroyRules(engine::Component& self, int index, size_t length, bool useDestroy, bool useDestroyParent,
                       int& loop);

}  // namespace framestep
