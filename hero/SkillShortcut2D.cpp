/*
 * Runs one skill button: SetSkillToButton fills in its id, cost and cooldown, OnClick decides
 * whether a press counts, and Update counts the cooldown down on the mask. Hot key presses go
 * through OnClick too, so they meet the same checks. isOn blocks further presses until the timer
 * runs out.
 */
#include "hero/SkillShortcut2D.h"

#include <stdexcept>
#include <string>

#include "data/SkillManager2D.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "hero/Hero2D.h"
#include "hero/HeroControl2D.h"

void SkillShortcut2D::BindMethods(engine::MethodTable<SkillShortcut2D>& m) {
  m.Add("OnClick", &SkillShortcut2D::OnClick);
}

void SkillShortcut2D::Requires(engine::Requirements& r) {
  r("skillIcon", &SkillShortcut2D::skillIcon)("mask", &SkillShortcut2D::mask)
      ("HeroControl2D::share", &HeroControl2D::share);
}

void SkillShortcut2D::Awake() {
  skillIcon = GetComponent<engine::Image>();
  if (engine::Transform* m = transform().Find("mask")) mask = m->gameObject().GetComponent<engine::Image>();
  SetMask(0);
}

void SkillShortcut2D::SetSkillToButton(int skillId, bool isLoad) {
  SkillInfo2D* info = SkillManager2D::share ? SkillManager2D::share->GetSkillInfoById(skillId) : nullptr;
  // Unloading needs a known id as well. The throw comes before any field changes.
  if (!info) throw std::runtime_error("no skill " + std::to_string(skillId) + " in the catalogue");
  id = skillId;
  costMp = static_cast<float>(info->CMV);
  auto& res = engine().resources;
  if (isLoad) {
    isEmpty = false;
    CdRate = static_cast<float>(info->CT);
    skillIcon->sprite = res.LoadSprite("button/" + std::to_string(skillId));
  } else {
    CdRate = 0;
    isEmpty = true;
    skillIcon->sprite = res.LoadSprite("button/null");
  }
}

void SkillShortcut2D::OnClick() {
  if (isEmpty || isOn) return;
  Hero2D* hero = Hero2D::share;
  if (!hero || !hero->canControl) return;
  if (hero->heroState == HeroState::JUMP || hero->heroState == HeroState::JUMPATK) return;
  if (hero->_mp < static_cast<float>(static_cast<int>(costMp))) {
    // isOn stays false, so Update does not redraw this cover; it remains until Refresh finds
    // enough mana.
    SetMask(1);
    return;
  }
  isOn = true;
  // With CdRate 4, one second later timer is 3 and the mask shows 0.75.
  timer = CdRate;
  SetMask(1);
  HeroControl2D::share->OnSkillClick(id);
}

void SkillShortcut2D::Update() {
  if (hotKey != engine::Key::Unknown && input().GetKeyDown(hotKey)) OnClick();
  if (!isOn) return;
  timer -= time().deltaTime;
  // Unloading mid-cooldown leaves CdRate 0: show the mask open rather than divide by it.
  SetMask(CdRate > 0 ? timer / CdRate : 0);
  if (timer <= 0) {
    isOn = false;
    timer = CdRate;
  }
}

void SkillShortcut2D::Refresh() {
  Hero2D* hero = Hero2D::share;
  if (!hero) return;
  // During a cooldown the next Update replaces this fill with the time left.
  SetMask(hero->_mp >= static_cast<float>(static_cast<int>(costMp)) ? 0 : 1);
}

void SkillShortcut2D::DumpFields(engine::FieldWriter& f) const {
  f("id", id);
  f("hotKey", engine::KeyName(hotKey));
  f("isOn", isOn);
  f("isEmpty", isEmpty);
  f("timer", timer);
  f("CdRate", CdRate);
  f("costMp", costMp);
  f("mask", mask ? mask->fillAmount() : 0.0f);
}
