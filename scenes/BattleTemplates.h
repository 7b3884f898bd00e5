#pragma once
// The battle's templates by path: background tile, floating tips.
namespace engine {
class Engine;
}

namespace bandbrawl {

void RegisterBattleTemplates(engine::Engine& engine);

}  // namespace bandbrawl
