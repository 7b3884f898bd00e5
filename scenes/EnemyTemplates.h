#pragma once
// The templates "Prefabs/Enemy/<id>" the waves spawn: one for every ordinary
// kind of enemies/EnemyKinds.h and one for every boss of enemies/BossKinds.h,
// with its effects "Prefabs/Effect/<name>".
namespace engine {
class Engine;
}

namespace bandbrawl {

void RegisterEnemyTemplates(engine::Engine& engine);

}  // namespace bandbrawl
