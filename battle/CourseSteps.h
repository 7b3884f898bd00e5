#pragma once
// Where controls outside the tutorial report the tutorial's steps (opening the
// knapsack, its tabs, the attribute "+" and confirm, a potion's drag and
// drink). A report counts only on a tutorial level (the director's isCourse);
// the tutorial plugs its OnCompele in as the receiver while it runs, and
// nothing happens without one.
#include <functional>

/// The tutorial's steps, in the order its boxes ask for them; box n waits
/// for step n, and box Close (after the last step) for the knapsack's close.
enum class CourseStep : int {
  Walk,           // the joystick moved and let go
  Attack,         // the attack button
  Skill,          // a skill button
  OpenKnapsack,   // the knapsack button
  ShopTab,        // the shop tab
  CloseNotice,    // the notice closed, after the purchase
  SkillTab,       // the skills tab
  LoadSkill,      // a skill put on a skill button
  HeroTab,        // the attribute tab
  HealthPlus,     // the health "+"
  ConfirmPoints,  // OK on the attribute tab
  PackTab,        // the pack tab
  DragPotion,     // a potion's drag begins
  DropPotion,     // the potion dropped
  DrinkPotion,    // a potion drunk, the earlier boxes gone
  Close,          // not a step: the last box, closing the knapsack ends the tutorial
};
constexpr int StepIndex(CourseStep s) { return static_cast<int>(s); }

class CourseSteps {
 public:
  CourseSteps() = delete;
  /// The tutorial's OnCompele, or empty.
  static inline std::function<void(int)> receiver;
  /// Passes `step` to the receiver while the director runs a tutorial level.
  static void Report(CourseStep step) { Report(StepIndex(step)); }
  /// The same by number (steps in order, as tests walk them).
  static void Report(int step);
  /// A drink from the pack waits on a tutorial level while the tutorial's
  /// overlay holds more than two children (its boxes before the last two).
  static bool DrinkWaits();
};
