#pragma once
// Log lines about one document's damage, one per kind of fault: the first
// case in full and how many more there were. A damaged file with thousands
// of bad rows then says so in a line, not in thousands.
//
//   FaultTally faults("KnapsackInfo (/data/KnapsackInfo.xml)");
//   faults.Add("count", "slot 7 holds a negative count (-1); the slot starts empty", "slot 7");
//   // ~FaultTally writes each kind: "KnapsackInfo (...): slot 7 holds ... (and 41 more like it: slot 8, ...)"
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"

class FaultTally {
 public:
  explicit FaultTally(std::string document, engine::LogLevel level = engine::LogLevel::Error)
      : document_(std::move(document)), level_(level) {}
  FaultTally(const FaultTally&) = delete;
  FaultTally& operator=(const FaultTally&) = delete;
  ~FaultTally() { Flush(); }

  /// One fault of kind `kind`; `line` says it in full (kept for the first
  /// one), `which` names the element (the first few are listed).
  void Add(const std::string& kind, const std::string& line, const std::string& which = "");
  /// Writes what was added so far and starts again.
  void Flush();
  int count() const { return total_; }

 private:
  static constexpr int kNamed = 8;
  struct Kind {
    std::string first;
    std::vector<std::string> more;  // `which` of the next few
    int count = 0;
  };
  std::string document_;
  engine::LogLevel level_;
  std::vector<std::string> order_;  // kinds in the order first met
  std::map<std::string, Kind> kinds_;
  int total_ = 0;
};
