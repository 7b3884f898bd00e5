#pragma once
// The templates "Prefabs/Enemy/<id>" the waves spawn: one for every ordinary
// kind of enemies/EnemyKinds.h and one for each boss, 2001-2004.
namespace engine {
class Engine;
}

namespace bandbrawl {

void RegisterEnemyTemplates(engine::Engine& engine);

}  // namespace bandbrawl
