#pragma once
// The hero's effect templates: "Prefabs/Hero/swing", "swing_heavy",
// "spark_hit", "skill2", "skill3" and "skill1" (the hero's hitEffects, in
// that order; "skill1" is the whirlwind's floor ring).
#include <vector>

namespace engine {
class Engine;
struct Template;
}  // namespace engine

namespace bandbrawl {

void RegisterHeroTemplates(engine::Engine& engine);
/// The six templates in hitEffects order (registered first).
std::vector<const engine::Template*> HeroEffectTemplates(engine::Engine& engine);

}  // namespace bandbrawl
