#pragma once
// One kind of potion, as the "DrugInfo" document lists it.
#include <string>

struct DrugInfo {
  int id = 0;
  /// The picture's name inside the sprite sheet "Drug/Drug".
  std::string spriteName;
  /// Display name; carried, not shown.
  std::string name;
  /// "LS"; carried, read by nothing.
  std::string LoadState;
  /// "hp" restores health, "mp" mana, anything else nothing.
  std::string type;
  /// What one potion restores.
  int value = 0;
  /// "BM", the price; carried, read by nothing.
  int buyMoney = 0;
};
