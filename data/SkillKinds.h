#pragma once
// The skills, one row each. The shop sells, and the hero casts, every row
// with a hero move, in this order; the shop and skill windows show its attack
// multiple; its icon is "button/<id>", which the art generator draws for
// every row, stopping with an error naming a row it has no icon for. Its
// name, mana, cooldown and price are the "SkillInfo" document's. Plain
// values only, so the generators can read it too.

struct SkillKind {
  int id;
  /// The hero's move it casts, 1 to 3 (Hero2D's isSkill1-3 and states
  /// SKILL1-3); 0: no move, so neither sold nor cast.
  int heroSkill;
  /// The multiple of the hero's attack the windows show ("ATK * 3"); the
  /// damage itself is the hero's move's.
  int attackMultiple;
};

inline constexpr SkillKind kSkillKinds[] = {
    {2001, 1, 2},  // Whirlwind
    {2002, 2, 3},  // Wave Slash
    {2003, 3, 4},  // Dragon Leap
    {2004, 0, 5},  // power chord: drawn and priced in the windows' texts, no move yet
};

/// The hero's skill moves.
inline constexpr int kHeroSkills = 3;

/// The row of `id`; nullptr when it is no skill.
constexpr const SkillKind* FindSkillKind(int id) {
  for (const SkillKind& k : kSkillKinds)
    if (k.id == id) return &k;
  return nullptr;
}

/// The skill that casts hero move `move` (1 to 3); 0 when none does.
constexpr int SkillOfHeroMove(int move) {
  for (const SkillKind& k : kSkillKinds)
    if (k.heroSkill == move) return k.id;
  return 0;
}

// Ids are unique and each of the hero's moves is cast by exactly one skill.
constexpr bool SkillRowsAreSound() {
  int moves[kHeroSkills + 1] = {};
  for (const SkillKind& k : kSkillKinds) {
    if (k.heroSkill < 0 || k.heroSkill > kHeroSkills) return false;
    ++moves[k.heroSkill];
    int same = 0;
    for (const SkillKind& o : kSkillKinds) same += o.id == k.id;
    if (same != 1) return false;
  }
  for (int m = 1; m <= kHeroSkills; ++m)
    if (moves[m] != 1) return false;
  return true;
}
static_assert(SkillRowsAreSound(), "kSkillKinds: an id repeats, or a hero move (1-3) has not exactly one skill");
