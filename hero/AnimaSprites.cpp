#include "hero/AnimaSprites.h"

void AnimaSprites::DumpFields(engine::FieldWriter& f) const {
  // Frame counts are what a reader of a dump wants to check.
  const std::pair<const char*, const SpriteArray*> arrays[] = {
      {"anima_idle", &anima_idle},     {"anima_walk", &anima_walk},       {"anima_run", &anima_run},
      {"anima_die", &anima_die},       {"anima_damage", &anima_damage},   {"anima_atk1", &anima_atk1},
      {"anima_atk2", &anima_atk2},     {"anima_atk3", &anima_atk3},       {"anima_skill1", &anima_skill1},
      {"anima_skill2", &anima_skill2}, {"anima_skill3", &anima_skill3}};
  for (auto& [name, a] : arrays) f(name, static_cast<int>(a->size()));
}
