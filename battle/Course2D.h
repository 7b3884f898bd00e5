#pragma once
// The tutorial of a level whose map entry has course "1": one instruction box
// at a time, the next one when the player does what the box asks. Controls
// report steps 0 to 14 through CourseSteps (this component is the receiver
// while it lives); the knapsack's close ends the tutorial by destroying the
// overlay this component sits on.
//
// Its whole state is which boxes still exist: nothing is saved before the
// end, so a tutorial left halfway starts again from step 0.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Joystick.h"

class Course2D : public engine::Behaviour<Course2D> {
 public:
  static inline Course2D* share = nullptr;
  /// Its boxes and controls, and the director whose tutorial it runs.
  static void Requires(engine::Requirements& r);

  /// One box per step, plus one after the last step; box n is shown while
  /// step n is awaited. Children of the overlay.
  std::vector<engine::Ref<engine::GameObject>> _tipBoxs;
  /// Controls hidden at the start; element n shows when step n (0, 1, 2) completes.
  std::vector<engine::Ref<engine::GameObject>> _courseObj;
  /// Hidden while the tutorial runs, shown again when it ends.
  std::vector<engine::Ref<engine::GameObject>> _otherObj;
  /// The potion put into the pack for the drag steps, as a pick-up would be
  /// (a tutorial fight saves nothing of the pack, so it is never doubled); 0: none.
  int giftDrugId = 3001;
  /// Asked once, after the set-up: the skill the shop's box has the player
  /// buy is owned already (a tutorial left after the purchase), so that box
  /// is done from the start, as an owned skill's row takes no press. Empty: never.
  std::function<bool()> shopBoxDone;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// The joystick was let go after a move: step 0.
  void OnMoveJoy(engine::Joystick& joystick);
  /// Completes a step; a step whose box is gone changes nothing more.
  void OnCompele(int courseIndex);
  /// The step awaited now (the first box left), or -1 when none is left.
  int currentStep() const;

 private:
  void EnsureASkillToTap();
  void SkipAPurchaseMade();
  void WatchWalkKeys();
  engine::Ref<engine::Joystick> joystick_;
  int moveToken_ = 0;
  bool gifted_ = false;
  bool keysWalking_ = false;
};
