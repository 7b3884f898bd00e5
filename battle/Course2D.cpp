#include "battle/Course2D.h"

#include <algorithm>
#include <cmath>

#include "battle/CourseSteps.h"
#include "battle/GameManager2D.h"
#include "core/Controls.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "hero/HeroControl2D.h"
#include "hero/SkillShortcut2D.h"
#include "knapsack/SkillItem2D.h"
#include "knapsack/SkillWindow2D.h"

void Course2D::Requires(engine::Requirements& r) {
  r("_tipBoxs", &Course2D::_tipBoxs)("_courseObj", &Course2D::_courseObj)("_otherObj", &Course2D::_otherObj)
      ("GameManager2D::share", &GameManager2D::share);
}

void Course2D::Awake() {
  share = this;
  CourseSteps::receiver = [this](int step) { OnCompele(step); };
}

void Course2D::Start() {
  GameManager2D* director = GameManager2D::share;
  if (director->myJoystick) {
    joystick_ = director->myJoystick;
    moveToken_ = director->myJoystick->onMoveEnd.Add([this](engine::Joystick& j) { OnMoveJoy(j); });
  }
  if (director->isCourse) {
    for (auto& o : _otherObj)
      if (o) o->SetActive(false);
    for (auto& o : _courseObj)
      if (o) o->SetActive(false);
  }
  for (size_t i = 1; i < _tipBoxs.size(); ++i)
    if (_tipBoxs[i]) _tipBoxs[i]->SetActive(false);
  if (!_tipBoxs.empty()) engine::Log::Debug("tutorial: box 0");
}

// After every slot has restored its saved content and the owned skills
// have gone back on their buttons.
void Course2D::Update() {
  WatchWalkKeys();
  if (gifted_) return;
  gifted_ = true;
  if (!GameManager2D::share->isCourse) return;
  EnsureASkillToTap();
  SkipAPurchaseMade();
  if (giftDrugId == 0) return;
  if (FightPack* pack = GameManager2D::share->pack.get()) pack->PickItem(giftDrugId, 1);
}

// The skill step needs a skill on a button. A tutorial left halfway may have
// unloaded every one (UnLoad tapped on Whirlwind instead of Load on Wave
// Slash); an empty button answers no tap, so the tutorial could never go on.
// The first owned skill goes back on the first button, as a new hero has it.
void Course2D::EnsureASkillToTap() {
  HeroControl2D* control = HeroControl2D::share;
  if (!control || !SkillWindow2D::share || !SkillWindow2D::share->rect) return;
  for (SkillShortcut2D* b : control->skillShortcuts)
    if (b && !b->isEmpty) return;
  for (engine::Transform* row : SkillWindow2D::share->rect->children())
    if (auto* item = row->gameObject().GetComponent<SkillItem2D>(); item && item->_skillInfo && !item->isLocking) {
      if (item->Load()) engine::Log::Info("tutorial: no skill was on a button; " + item->_skillInfo->name + " is back on one");
      return;
    }
}

void Course2D::SkipAPurchaseMade() {
  if (!shopBoxDone || !shopBoxDone()) return;
  engine::Log::Info("tutorial: its skill is owned already; the shop's box is done");
  OnCompele(StepIndex(CourseStep::CloseNotice));
}

// A walk by the keys or the pad's stick, let go, does the walking step as
// the joystick's does: a keyboard or pad player is not stuck at the first box.
void Course2D::WatchWalkKeys() {
  if (!moveToken_) return;  // done
  const engine::Input& in = input();
  const ControlAction walks[] = {ControlAction::Left, ControlAction::Right, ControlAction::Up, ControlAction::Down};
  bool walking = false;
  for (ControlAction a : walks) walking = walking || Controls::Held(in, a);
  const engine::Vector2 stick = in.padConnected() ? in.padStick() : engine::Vector2{};
  walking = walking || std::max(std::fabs(stick.x), std::fabs(stick.y)) > 0.3f;
  if (keysWalking_ && !walking) {
    if (engine::Joystick* j = joystick_.get()) j->onMoveEnd.Remove(moveToken_);
    moveToken_ = 0;
    OnCompele(StepIndex(CourseStep::Walk));
  }
  keysWalking_ = walking;
}

void Course2D::OnDestroy() {
  if (engine::Joystick* j = joystick_.get(); j && moveToken_) j->onMoveEnd.Remove(moveToken_);
  for (auto& o : _otherObj)
    if (o) o->SetActive(true);
  if (share == this) {
    share = nullptr;
    CourseSteps::receiver = nullptr;
  }
}

void Course2D::OnMoveJoy(engine::Joystick& joystick) {
  joystick.onMoveEnd.Remove(moveToken_);
  moveToken_ = 0;
  OnCompele(StepIndex(CourseStep::Walk));
}

void Course2D::OnCompele(int courseIndex) {
  // The controls of the first steps come in one by one.
  if (courseIndex >= 0 && courseIndex <= StepIndex(CourseStep::Skill) && courseIndex < static_cast<int>(_courseObj.size()))
    if (engine::GameObject* control = _courseObj[static_cast<size_t>(courseIndex)].get()) control->SetActive(true);
  if (courseIndex < 0 || courseIndex >= static_cast<int>(_tipBoxs.size())) return;
  auto& box = _tipBoxs[static_cast<size_t>(courseIndex)];
  if (!box) return;  // completed before
  box->SetActive(false);
  Destroy(box.get());
  box = nullptr;
  // One box at a time, the first not yet done: a step done before its turn
  // (a tab opened early, a potion dropped on the bar while an earlier box
  // waits) is gone from the list but does not show its next box beside the
  // one still waiting.
  bool shown = false;
  for (auto& b : _tipBoxs) {
    if (!b) continue;
    b->SetActive(!shown);
    shown = true;
  }
  engine::Log::Debug(std::string("tutorial: box ").append(std::to_string(currentStep())));
}

int Course2D::currentStep() const {
  for (size_t i = 0; i < _tipBoxs.size(); ++i)
    if (_tipBoxs[i]) return static_cast<int>(i);
  return -1;
}

void Course2D::DumpFields(engine::FieldWriter& f) const {
  f("step", currentStep());
  int left = 0;
  for (auto& b : _tipBoxs) left += b ? 1 : 0;
  f("boxesLeft", left);
}
