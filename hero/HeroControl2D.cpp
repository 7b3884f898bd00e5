#include "hero/HeroControl2D.h"

#include "battle/CourseSteps.h"
#include "core/Controls.h"
#include "data/SkillKinds.h"
#include "engine/input/Input.h"
#include "hero/Hero2D.h"
#include "hero/SkillShortcut2D.h"

void HeroControl2D::BindMethods(engine::MethodTable<HeroControl2D>& m) {
  m.Add("OnAtkClick", &HeroControl2D::OnAtkClick);
  m.Add("OnJumpClick", &HeroControl2D::OnJumpClick);
  m.Add("OnSkillClick", &HeroControl2D::OnSkillClick);
}

void HeroControl2D::OnDestroy() {
  // Leaves share alone if a newer bar has already taken it over in Awake.
  if (share == this) share = nullptr;
}

void HeroControl2D::Update() {
  static constexpr ControlAction kSkills[] = {ControlAction::Skill1, ControlAction::Skill2, ControlAction::Skill3};
  const engine::Input& in = input();
  for (size_t i = 0; i < 3 && i < skillShortcuts.size(); ++i) {
    const bool pressed = Controls::Pressed(in, kSkills[i]) || Controls::PadPressed(in, kSkills[i]);
    // Through the button, as its own key: only a button on screen, with a
    // loaded skill off cooldown and the mana for it.
    SkillShortcut2D* b = skillShortcuts[i];
    if (pressed && b && b->isActiveAndEnabled()) b->OnClick();
  }
  // The attack's keys do the tutorial's attack step while the button is there to do it.
  if ((Controls::Pressed(in, ControlAction::Attack) || Controls::PadPressed(in, ControlAction::Attack)) && atkButton &&
      atkButton->isActiveAndEnabled())
    CourseSteps::Report(CourseStep::Attack);
}

void HeroControl2D::OnAtkClick() {
  if (Hero2D::share) Hero2D::share->PressAttack();
  CourseSteps::Report(CourseStep::Attack);
}

void HeroControl2D::OnSkillClick(int skillId) {
  CourseSteps::Report(CourseStep::Skill);
  Hero2D* hero = Hero2D::share;
  if (!hero) return;
  const SkillKind* kind = FindSkillKind(skillId);
  switch (kind ? kind->heroSkill : 0) {
    case 1: hero->btnSkill1Pressed = true; break;
    case 2: hero->btnSkill2Pressed = true; break;
    case 3: hero->btnSkill3Pressed = true; break;
    default: break;
  }
}

bool HeroControl2D::SetSkillToShortcut(int skillId, bool isLock) {
  if (isLock) {
    // Does not look for the skill on other buttons first, so loading the same id twice fills two
    // of them.
    for (SkillShortcut2D* b : skillShortcuts)
      if (b && b->isEmpty) {
        b->SetSkillToButton(skillId, true);
        b->Refresh();  // loaded while mana is short: covered at once, not at the next mana change
        return true;
      }
    return false;
  }
  for (SkillShortcut2D* b : skillShortcuts)
    if (b && b->id == skillId) b->SetSkillToButton(skillId, false);
  return true;
}

void HeroControl2D::RefreshSkillButton() {
  for (SkillShortcut2D* b : skillShortcuts)
    if (b) b->Refresh();
}
