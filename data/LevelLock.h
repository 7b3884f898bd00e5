#pragma once
// Which levels are open: the "levelLock" document, read by the level select
// and written by a won fight. A copy that cannot say it rightly is repaired
// from the shipped document, logged and written back: shipped levels the copy
// lacks (all of them, in a copy with no rows) come back as shipped, a "lock"
// that is neither "0" nor "1" (or missing) takes the shipped value (locked
// for a level the shipped list does not know), and level 0, where every
// game starts, is open.
#include <vector>

#include "data/Level.h"

class LevelLock {
 public:
  LevelLock() = delete;
  static constexpr const char* kDoc = "levelLock";
  static constexpr const char* kPath = "/Infos/Info";
  /// The levels in document order, after Repair: "0" locks, "1" opens.
  static std::vector<Level> Load();
  /// Repairs the copy as described above; run before writing a lock by id
  /// so that the level has its row.
  static void Repair();
};
