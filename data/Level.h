#pragma once
// One level of a level list.
#include <string>

class Level {
 public:
  /// The id as written in the document.
  std::string ID;
  std::string Name;
  bool UnLock = false;
};
