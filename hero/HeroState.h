#pragma once
// The hero's states. JUMP lasts only inside the step that launches; JUMPATK
// and SKILL4 are never entered.
#include <cstdint>

enum class HeroState : int32_t {
  IDLE = 0,
  WALK = 1,
  Atk = 2,
  JUMP = 3,
  JUMPATK = 4,
  DAMAGE = 5,
  BOSSDAMAGE = 6,
  SKILL1 = 7,
  SKILL2 = 8,
  SKILL3 = 9,
  SKILL4 = 10,
  DIE = 11,
};

const char* HeroStateName(HeroState s);
