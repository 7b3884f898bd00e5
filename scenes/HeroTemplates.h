#pragma once
// The hero's effect templates: "Prefabs/Hero/swing", "swing_heavy",
// "spark_hit", "skill2" and "skill3" (the hero's hitEffects, in that order).
#include <vector>

namespace engine {
class Engine;
struct Template;
}  // namespace engine

namespace bandbrawl {

void RegisterHeroTemplates(engine::Engine& engine);
/// The five templates in hitEffects order (registered first).
std::vector<const engine::Template*> HeroEffectTemplates(engine::Engine& engine);

}  // namespace bandbrawl
