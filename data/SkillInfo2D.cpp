/*
 * Looks up a skill's displayed attack multiple in the kSkillKinds table.
 */
#include "data/SkillInfo2D.h"

#include "data/SkillKinds.h"

int SkillInfo2D::AttackMultiple(int skillId) {
  const SkillKind* k = FindSkillKind(skillId);
  return k ? k->attackMultiple : 0;
}
