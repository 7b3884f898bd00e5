#pragma once
// The boss's screen furniture: the two-part boss bar "BossBar" (sliders
// "bossBar" and "bossBar2", flame "BossBar/fire"), shrunk to nothing until a
// boss plays its tween, and the portrait with its BossIcon.
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace bandbrawl {

void BuildBossBar(engine::Scene& s, engine::Transform* uiRoot);

}  // namespace bandbrawl
