/*
 * Groups faults by kind and, on Flush, logs one line for each kind in the order first met; total_
 * is not reset, so count() spans flushes.
 */
#include "data/FaultTally.h"

void FaultTally::Add(const std::string& kind, const std::string& line, const std::string& which) {
  Kind& k = kinds_[kind];
  if (k.count++ == 0) {
    k.first = line;
    order_.push_back(kind);
  } else if (!which.empty() && static_cast<int>(k.more.size()) < kNamed) {
    k.more.push_back(which);
  }
  ++total_;
}

void FaultTally::Flush() {
  for (const std::string& kind : order_) {
    const Kind& k = kinds_[kind];
    std::string line = document_ + ": " + k.first;
    if (k.count > 1) {
      line += " (and " + std::to_string(k.count - 1) + " more like it";
      for (size_t i = 0; i < k.more.size(); ++i) line += (i == 0 ? ": " : ", ") + k.more[i];
      // With 12 named faults of one kind, 11 are "more" but 8 are listed, so the list ends in ",
      // ...".
      if (k.count - 1 > static_cast<int>(k.more.size()) && !k.more.empty()) line += ", ...";
      line += ")";
    }
    engine::Log::Write(level_, line);
  }
  order_.clear();
  kinds_.clear();
}
