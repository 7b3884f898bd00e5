#pragma once
// The sixteen frame arrays a character carries, one per motion.
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

using engine::SpriteArray;

class AnimaSprites : public engine::Behaviour<AnimaSprites> {
 public:
  SpriteArray anima_idle, anima_walk, anima_jump, anima_jumpAtk, anima_run, anima_die, anima_damage,
      anima_bigDamage, anima_atk1, anima_atk2, anima_atk3, anima_atk4, anima_skill1, anima_skill2, anima_skill3,
      anima_skill4;

  // Writes frame counts for eleven arrays; jump, jumpAtk, bigDamage, atk4 and skill4 are left out.
  void DumpFields(engine::FieldWriter& f) const override;
};
