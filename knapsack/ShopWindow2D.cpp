/*
 * Makes a row for each listed skill that the catalogue knows, then checks the opposite way for
 * owned skills that are not listed. A row fills itself through ShopItem2D, which also passes an
 * owned skill on to the skill window. The skill manager must exist by the time Start runs, or
 * every id is logged and skipped.
 */
#include "knapsack/ShopWindow2D.h"

#include <algorithm>
#include <string>

#include "data/SkillManager2D.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "knapsack/ShopItem2D.h"

void ShopWindow2D::OnDestroy() {
  if (share == this) share = nullptr;
}

void ShopWindow2D::UpdateShop() {
  SkillManager2D* skills = SkillManager2D::share;
  for (int id : ids) {
    // Checked before the row is made, because SetISkilltemInfo throws for an unknown id and would
    // stop the rows after it.
    if (!skills || !skills->GetSkillInfoById(id)) {
      engine::Log::Error("Shop: skill " + std::to_string(id) +
                         " is on sale but the SkillInfo document has no such skill; its row is left out");
      continue;
    }
    engine::GameObject* row = Instantiate(*skillItem);
    row->transform().SetParent(rect, false);
    if (ShopItem2D* item = row->GetComponent<ShopItem2D>()) item->SetISkilltemInfo(id);
    row->transform().SetLocalScale({1, 1, 1});
  }
  // An owned skill the shop does not list gets no row, so it can never be
  // loaded: worth a line in the log.
  if (!skills) return;
  for (const auto& [id, info] : skills->dict)
    if (info.BS == 1 && std::find(ids.begin(), ids.end(), id) == ids.end())
      engine::Log::Warning("Shop: skill " + std::to_string(id) +
                           " of the SkillInfo document is bought but not on sale; it gets no row");
}

void ShopWindow2D::DumpFields(engine::FieldWriter& f) const {
  f("ids", ids);
  f("rows", rect ? rect->childCount() : 0);
}
