#pragma once
// Where controls outside the tutorial report the tutorial's steps (opening the
// knapsack, its tabs, the attribute "+" and confirm, a potion's drag and
// drink). A report counts only on a tutorial level (the director's isCourse);
// the tutorial plugs its OnCompele in as the receiver while it runs, and
// nothing happens without one.
#include <functional>

class CourseSteps {
 public:
  CourseSteps() = delete;
  /// The tutorial's OnCompele, or empty.
  static inline std::function<void(int)> receiver;
  /// Passes `step` to the receiver while the director runs a tutorial level.
  static void Report(int step);
  /// A drink from the pack waits on a tutorial level while the tutorial's
  /// overlay holds more than two children (its boxes before the last two).
  static bool DrinkWaits();
};
