#pragma once
// The hero of the battle scene and its controls on the fight screen.
namespace engine {
class Scene;
}
class GameManager2D;

namespace bandbrawl {

/// The hero (needs "Main Camera" and the joystick "UI/Fight/myJoystick" built
/// first, and the hero templates registered), its bars and its buttons.
void BuildHero(engine::Scene& scene, GameManager2D& director);

}  // namespace bandbrawl
