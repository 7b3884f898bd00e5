#pragma once
// The visible potion inside a slot: which potion it is and its picture.
// Pressing, dragging and drinking come with the shortcut bar.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "knapsack/DrugInfo.h"

class PackItem : public engine::Behaviour<PackItem> {
 public:
  int id = 0;
  /// The potion's picture.
  engine::Image* spriteImage = nullptr;
  /// "hp" or "mp".
  std::string type;
  /// What it restores.
  int value = 0;
  /// The item's scale inside a shortcut-bar slot.
  float scaleWhenShortCut = 0.8f;

  /// Takes the potion's identity; the picture is the sprite of the sheet
  /// "Drug/Drug" named info.spriteName (the last such), else it stays.
  void SetItemInfo(const DrugInfo& info);
  void DumpFields(engine::FieldWriter& f) const override;
};
