#pragma once
// The tutorial's overlay of the battle scene (a canvas above the rest, with
// Course2D and one instruction box per step), the dim layer under the fight
// screen, and the chat box. Build it after everything it points at.
#include "engine/scene/Scene.h"

class GameManager2D;

namespace bandbrawl {

void BuildCourse(engine::Scene& s, GameManager2D& gm);

/// The hero's body (its collider box, not the picture's wide frame) in
/// screen pixels, origin bottom-left; false without a hero or a camera.
bool HeroOnScreen(const engine::Scene& s, engine::Rect& out);

}  // namespace bandbrawl
