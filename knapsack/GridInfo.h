#pragma once
// The saved content of one pack or shortcut-bar slot ("KnapsackInfo").
struct GridInfo {
  /// Slot id.
  int id = 0;
  /// The potion in the slot, 0 when empty.
  int childId = 0;
  int count = 0;
};
