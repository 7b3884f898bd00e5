/*
 * Keeps a slot's potion id, count and empty flag in step with the number drawn on it. At start the
 * slot looks up its saved content in the pack window and restores it through the window's AddItem,
 * which calls back into Add, so the window's Awake must have run first. The item is a separate
 * child object: RemoveAt destroys it with the last potion, while Remove clears the record alone,
 * so a drag can carry the item off.
 */
#include "knapsack/PackGrid.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "knapsack/PackWindow.h"

void PackGrid::Start() {
  if (engine::Transform* num = transform().Find("num")) text_number = num->gameObject().GetComponent<engine::Text>();
  InitGridInfo();
}

void PackGrid::InitGridInfo() {
  PackWindow* pack = PackWindow::share();
  if (!pack) return;
  const GridInfo* saved = pack->GetGridInfoById(id);
  if (!saved) {
    engine::Log::Warning(PackWindow::DocumentSlot(id) + " is missing; the slot starts empty");
    return;
  }
  if (saved->count > 0) pack->AddItem(saved->childId, saved->count, id);
}

void PackGrid::Add(int potionId, int count) {
  childId = potionId;
  // Saturates: a count past the pack's limit would read back as damage.
  itemCount = static_cast<int>(std::clamp<long long>(static_cast<long long>(itemCount) + count, 0, PackWindow::kMaxSavedCount));
  UpdateNumberText();
  ShowNumber(true);
  isNull = false;
}

void PackGrid::UpdateNumberText() {
  if (!text_number) return;
  text_number->text = std::to_string(itemCount);
  text_number->transform().SetAsLastSibling();
}

void PackGrid::RemoveAt() {
  if (itemCount >= 1) {
    // A stack of 3 drops to 2 and keeps its item; a stack of 1 drops to 0 and goes on to lose it.
    --itemCount;
    if (itemCount > 0) {
      UpdateNumberText();
      return;
    }
  }
  if (engine::Transform* item = transform().Find("packItem(Clone)")) Destroy(&item->gameObject());
  Remove();
  UpdateNumberText();
}

void PackGrid::Remove() {
  childId = 0;
  itemCount = 0;
  UpdateNumberText();
  ShowNumber(false);
  isNull = true;
}

void PackGrid::ShowNumber(bool on) {
  if (text_number) text_number->gameObject().SetActive(on);
}

void PackGrid::DumpFields(engine::FieldWriter& f) const {
  f("id", id);
  f("childId", childId);
  f("isNull", isNull);
  f("itemCount", itemCount);
}
