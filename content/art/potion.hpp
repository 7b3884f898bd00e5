// Potion bottles, shared by the ground drops and the pack's sprite sheet.
#pragma once

#include <string>

#include "content/art/art.hpp"

namespace art {

struct PotionKind {
  int size;           // 0 little, 1 middle, 2 big
  bool mana;          // false: health
  std::string name;   // sprite name in Drug/Drug
  std::string label;  // human description
};

// Index 0..5 in id order 3001..3006: health little, middle, big, then mana little, middle, big.
PotionKind potionKind(int index);
void drawPotion(cairo_t* cr, double cx, double cy, double size, const PotionKind& k);

}  // namespace art
