#pragma once
// One slot of the pack or of the shortcut bar: which potion it holds and how
// many, with the count drawn over the item by its child "num". Shortcut-bar
// slots carry the tag "ShortCut".
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class PackGrid : public engine::Behaviour<PackGrid> {
 public:
  /// Unique over every slot of the scene; the key in "KnapsackInfo".
  int id = 0;
  /// The potion held, 0 when empty.
  int childId = 0;
  bool isNull = true;
  int itemCount = 0;
  /// The child "num".
  engine::Text* text_number = nullptr;

  /** Takes text_number, then restores the saved content. */
  void Start() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// Refills the slot from what the pack window read from "KnapsackInfo".
  void InitGridInfo();
  /// Adds `count` of potion `id`. Callers add only to an empty slot, to one
  /// holding the same potion, or after zeroing the count.
  void Add(int id, int count);
  /// Shows the count, drawn over the item.
  void UpdateNumberText();
  /// One potion out; the item goes when the slot runs empty.
  void RemoveAt();
  /// Empties the slot's record; the item object is left alone.
  void Remove();
  void ResetCount() { itemCount = 0; }

 private:
  void ShowNumber(bool on);
};
