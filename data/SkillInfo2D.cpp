/*
 * Maps skills 2001 to 2004 to 2 to 5, others to 0.
 */
#include "data/SkillInfo2D.h"

int SkillInfo2D::AttackMultiple(int skillId) {
  switch (skillId) {
    case 2001: return 2;
    case 2002: return 3;
    case 2003: return 4;
    case 2004: return 5;
    default: return 0;
  }
}
