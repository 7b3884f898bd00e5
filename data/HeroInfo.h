#pragma once
// The hero profile: attributes coins can raise, the price of one point of
// each, and the purse. One record per battle scene, shared by reference.
#include <string>

class HeroInfo {
 public:
  int id = 0;
  std::string heroName;
  int level = 0;
  /// Maximum health.
  float hp = 0;
  /// Maximum mana.
  float mp = 0;
  /// What one combo blow strikes for.
  float atk = 0;
  /// Percent taken off every blow against the hero.
  float defend = 0;
  int costHPMoney = 0;
  int costMPMoney = 0;
  int costAtkMoney = 0;
  int costDefMoney = 0;
  int money = 0;
};
