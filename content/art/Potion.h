// Potion bottles, shared by the ground drops and the pack's sprite sheet.
#pragma once

#include <string>

#include "content/art/Art.h"
#include "knapsack/PotionKinds.h"

namespace art {

struct PotionLook {
  int size;           // 0 little, 1 middle, 2 big
  bool mana;          // false: health
  std::string name;   // sprite name in Drug/Drug
  std::string label;  // human description
};

// The bottle of a potion of knapsack/PotionKinds.h: its size and its type's colour.
PotionLook potionLook(const PotionKind& kind);
void drawPotion(cairo_t* cr, double cx, double cy, double size, const PotionLook& k);

}  // namespace art
