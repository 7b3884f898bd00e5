#include "battle/Course2D.h"

#include "battle/CourseSteps.h"
#include "battle/GameManager2D.h"
#include "engine/scene/Fields.h"

void Course2D::Awake() {
  share = this;
  CourseSteps::receiver = [this](int step) { OnCompele(step); };
}

void Course2D::Start() {
  GameManager2D* director = GameManager2D::share;
  if (director && director->myJoystick) {
    joystick_ = director->myJoystick;
    moveToken_ = director->myJoystick->onMoveEnd.Add([this](engine::Joystick& j) { OnMoveJoy(j); });
  }
  if (director && director->isCourse) {
    for (auto& o : _otherObj)
      if (o) o->SetActive(false);
    for (auto& o : _courseObj)
      if (o) o->SetActive(false);
  }
  for (size_t i = 1; i < _tipBoxs.size(); ++i)
    if (_tipBoxs[i]) _tipBoxs[i]->SetActive(false);
}

// After every slot has restored its saved content.
void Course2D::Update() {
  if (gifted_) return;
  gifted_ = true;
  if (!GameManager2D::share || !GameManager2D::share->isCourse || giftDrugId == 0) return;
  if (FightPack* pack = GameManager2D::share->pack.get()) pack->PickItem(giftDrugId, 1);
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
  OnCompele(0);
}

void Course2D::OnCompele(int courseIndex) {
  if (courseIndex >= 0 && courseIndex <= 2 && courseIndex < static_cast<int>(_courseObj.size()))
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
