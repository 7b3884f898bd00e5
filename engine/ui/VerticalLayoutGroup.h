#pragma once
// Stacks the active children of a UI element from its top edge down, each
// centred across it, in sibling order: a list whose rows are added at run
// time (a shop, an inventory). Rows keep their own sizes and scales; a row
// scaled to 0 takes no room.
//
// It arranges in its per-frame step (phase 4, also at time scale 0), so rows
// added by start steps or clicks are in place before the frame is drawn.
// Cost: one pass over the children.
#include "engine/scene/Component.h"

namespace engine {

class VerticalLayoutGroup : public Behaviour<VerticalLayoutGroup> {
 public:
  /// Pixels between two rows.
  float spacing = 0;
  /// Pixels above the first row.
  float paddingTop = 0;

  void Update() override { Arrange(); }
  /// Places the rows now.
  void Arrange();
  void DumpFields(FieldWriter& f) const override;
};

}  // namespace engine
