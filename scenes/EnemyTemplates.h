#pragma once
// The templates "Prefabs/Enemy/<id>" the waves spawn: ordinary enemies
// 1001-1004 and bosses 2001-2004.
namespace engine {
class Engine;
}

namespace bandbrawl {

void RegisterEnemyTemplates(engine::Engine& engine);

}  // namespace bandbrawl
