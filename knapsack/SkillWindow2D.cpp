/*
 * Makes a row from the template for an owned skill and hands it the catalogue entry. The id is
 * looked up before anything is created, so an unknown one throws without leaving an empty row
 * behind.
 */
#include "knapsack/SkillWindow2D.h"

#include <stdexcept>
#include <string>

#include "data/SkillManager2D.h"
#include "engine/scene/GameObject.h"
#include "knapsack/SkillItem2D.h"

void SkillWindow2D::OnDestroy() {
  // If another window has already taken share, it keeps it.
  if (share == this) share = nullptr;
}

void SkillWindow2D::AddSkillToWindow(int skillId) {
  SkillInfo2D* info = SkillManager2D::share ? SkillManager2D::share->GetSkillInfoById(skillId) : nullptr;
  if (!info) throw std::runtime_error("owned skills: no skill " + std::to_string(skillId) + " in the catalogue");
  engine::GameObject* row = Instantiate(*skillItem);
  row->transform().SetParent(rect, false);
  if (SkillItem2D* item = row->GetComponent<SkillItem2D>()) item->SetSkillInfo(info);
  row->transform().SetLocalScale({1, 1, 1});
}

void SkillWindow2D::DumpFields(engine::FieldWriter& f) const { f("rows", rect ? rect->childCount() : 0); }
