#include "knapsack/ShortCutController.h"

#include "battle/GameManager2D.h"
#include "engine/tween/Tween.h"
#include "knapsack/PackItem.h"

void ShortCutController::Update() {
  const bool down = GameManager2D::HeroDown();
  if (down == faded_) return;
  faded_ = down;
  for (const engine::Ref<PackGrid>& slot : packGrids)
    if (slot)
      if (engine::Transform* t = slot->transform().Find("packItem(Clone)"))
        if (auto* item = t->gameObject().GetComponent<PackItem>(); item && item->spriteImage)
          item->spriteImage->color.a = down ? 0.4f : 1.0f;
}

void ShortCutController::AddItem(PackItem& item, int count) {
  for (size_t i = 0; i < packGrids.size(); ++i) {
    PackGrid* slot = packGrids[i].get();
    if (!slot) continue;
    if (slot->isNull || slot->childId == item.id) {
      // Read before Add, which can change isNull; the merge test below needs the earlier state.
      const bool joins = !slot->isNull;
      slot->Add(item.id, count);
      item.transform().SetParent(&slot->transform(), true);
      item.transform().SetAsFirstSibling();
      engine::tween::DOLocalMove(item.transform(), {0, 0, 0}, PackItem::kSettleSeconds);
      // The count text, the stack's own item and this one: this one goes.
      if (joins && slot->transform().childCount() == 3) item.Destroy(&item.gameObject());
      return;
    }
  }
  item.ReBack();
}
