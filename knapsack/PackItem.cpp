#include "knapsack/PackItem.h"

#include "engine/Engine.h"

void PackItem::SetItemInfo(const DrugInfo& info) {
  id = info.id;
  for (const engine::Sprite* s : engine().resources.LoadAllSprites("Drug/Drug"))
    if (spriteImage && s->name == info.spriteName) spriteImage->sprite = s;
  type = info.type;
  value = info.value;
}

void PackItem::DumpFields(engine::FieldWriter& f) const {
  f("id", id);
  f("type", type);
  f("value", value);
  f("scaleWhenShortCut", scaleWhenShortCut);
}
