#pragma once
// One skill of the catalogue.
#include <string>

class SkillInfo2D {
 public:
  int id = 0;
  /// Bought: 1 when the player owns it.
  int BS = 0;
  /// Loaded onto a skill button: 1 or 0.
  int LS = 0;
  std::string name;
  /// Mana cost of one cast.
  int CMV = 0;
  /// Cooldown in seconds.
  int CT = 0;
  /// Price in coins.
  int BM = 0;

  /// The attack multiple the shop shows (display only, data/SkillKinds.h); 0 for no skill.
  static int AttackMultiple(int skillId);
  /// The skill's icon: "button/<id>".
  static std::string IconPath(int skillId) { return "button/" + std::to_string(skillId); }
};
