#pragma once
// The states of an ordinary enemy. No ordinary enemy ever enters SKILL.
#include <cstdint>

enum class EnemyAIState : int32_t {
  IDLE = 0,
  WALK = 1,
  ATK = 2,
  SKILL = 3,
  DIE = 4,
  DAMAGE = 5,
};

const char* EnemyAIStateName(EnemyAIState s);
