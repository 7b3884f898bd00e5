#pragma once
// The simple level list "level_01", read for the level-list components.
#include <string>
#include <vector>

#include "data/Level.h"

class LevelSystem {
 public:
  LevelSystem() = delete;
  static inline std::string xmlName = "level_01";
  /// Every level, in document order; "unlock" of "1" opens, anything else (or nothing) locks.
  static std::vector<Level> LoadLevels();
  static void SetLevels(int id, bool unlock);
};
