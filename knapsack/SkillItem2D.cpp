/*
 * Fills one list row with a skill and switches that skill between loaded and not loaded.
 * SetSkillInfo must hand over a skill first, since the click handler and Load return early without
 * one. A tap then goes one of two ways on isLocking: take the skill off its button, or go through
 * Load to place it. Both ways update the row through ShowLoaded and then write the new state to
 * the skill manager.
 */
#include "knapsack/SkillItem2D.h"

#include "battle/CourseSteps.h"
#include "battle/Dialogue.h"
#include "battle/GameManager2D.h"
#include "data/SkillManager2D.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "hero/HeroControl2D.h"

void SkillItem2D::BindMethods(engine::MethodTable<SkillItem2D>& m) { m.Add("OnLockClick", &SkillItem2D::OnLockClick); }

void SkillItem2D::Requires(engine::Requirements& r) {
  r("_icon", &SkillItem2D::_icon)("_name", &SkillItem2D::_name)("_des", &SkillItem2D::_des)
      ("btn_text", &SkillItem2D::btn_text)("button", &SkillItem2D::button)
      ("HeroControl2D::share", &HeroControl2D::share)("SkillManager2D::share", &SkillManager2D::share)
      ("GameManager2D::share", &GameManager2D::share)("Dialogue::share", &Dialogue::share);
}

std::string SkillItem2D::Description(int id, int coolTime, int price) {
  return "Point : ATK*" + std::to_string(SkillInfo2D::AttackMultiple(id)) + "\nCoolTime : " + std::to_string(coolTime) +
         "\nCostMoney : " + std::to_string(price);
}

void SkillItem2D::SetSkillInfo(SkillInfo2D* skillInfo) {
  // Null is stored too, so later taps do nothing, but the picture and texts keep their previous
  // contents.
  _skillInfo = skillInfo;
  if (!skillInfo) return;
  const int id = skillInfo->id;
  _icon->sprite = engine().resources.LoadSprite(SkillInfo2D::IconPath(id));
  _name->text = skillInfo->name;
  _des->text = Description(id, skillInfo->CT, skillInfo->BM);
  if (skillInfo->LS != 1) {
    ShowLoaded(false);
    return;
  }
  // The row tells the truth: a saved load that finds no free button stays
  // "Load" (the saved flag is left for the player's next choice).
  HeroControl2D* control = HeroControl2D::share;
  // Calls the control directly instead of Load: a restore then saves nothing, and a failure goes
  // to the log instead of a dialogue.
  const bool placed = control && control->SetSkillToShortcut(id, true);
  if (!placed)
    engine::Log::Warning("Skills: skill " + std::to_string(id) + " is saved as loaded but no skill button is free");
  ShowLoaded(placed);
}

void SkillItem2D::OnLockClick() {
  if (!_skillInfo) return;
  const int id = _skillInfo->id;
  HeroControl2D* control = HeroControl2D::share;
  SkillManager2D* skills = SkillManager2D::share;
  if (isLocking) {
    control->SetSkillToShortcut(id, false);
    ShowLoaded(false);
    if (!skills->SetSKillLockState(id, false)) ShowUnsaved();
    return;
  }
  // Only a tap that really placed the skill reports the tutorial step.
  if (Load()) CourseSteps::Report(CourseStep::LoadSkill);
}

bool SkillItem2D::Load() {
  if (!_skillInfo) return false;
  const int id = _skillInfo->id;
  HeroControl2D* control = HeroControl2D::share;
  if (!control || !control->SetSkillToShortcut(id, true)) {
    // Every button is taken: nothing was placed, so nothing is saved.
    if (Dialogue::share) Dialogue::share->Show({1, 0, 0, 1}, "Skill Buttons Full!");
    return false;
  }
  // The row changes before the save, so a failed save still leaves the skill placed and the label
  // at "UnLoad".
  ShowLoaded(true);
  if (SkillManager2D* skills = SkillManager2D::share; skills && !skills->SetSKillLockState(id, true)) ShowUnsaved();
  return true;
}

void SkillItem2D::ShowUnsaved() {
  GameManager2D::share->ShowUnsavedNotice();
}

void SkillItem2D::ShowLoaded(bool loaded) {
  // The flag and label change together because the flag decides what the next tap does.
  isLocking = loaded;
  btn_text->text = loaded ? "UnLoad" : "Load";
}

void SkillItem2D::DumpFields(engine::FieldWriter& f) const {
  f("skillId", _skillInfo ? _skillInfo->id : 0);
  f("isLocking", isLocking);
  if (btn_text) f("btn_text", btn_text->text);
}
