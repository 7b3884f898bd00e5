/*
 * Handles a potion item that is drunk by a press or dragged between slots. OnPointerDown starts a
 * frame count, Update allows dragging once it is long enough, and OnPointerUp drinks one potion
 * unless a drag began. OnBeginDrag empties the slot's record, so from then on the amount exists
 * only in tempItemCount. OnEndDrag must therefore always place it again: in a bar slot, onto
 * another potion, through the shortcut bar or back in oldParent.
 */
#include "knapsack/PackItem.h"

#include "battle/CourseSteps.h"
#include "battle/FightClock.h"
#include "battle/GameManager2D.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "hero/Hero2D.h"
#include "knapsack/Knapsack.h"
#include "knapsack/PackGrid.h"
#include "knapsack/ShortCutController.h"

void PackItem::Requires(engine::Requirements& r) { r("spriteImage", &PackItem::spriteImage)("Hero2D::share", &Hero2D::share); }

void PackItem::SetItemInfo(const DrugInfo& info) {
  id = info.id;
  // Without a sprite of that name the image keeps its previous picture.
  for (const engine::Sprite* s : engine().resources.LoadAllSprites("Drug/Drug"))
    if (s->name == info.spriteName) spriteImage->sprite = s;
  type = info.type;
  value = info.value;
}

void PackItem::Start() {
  oldParent = transform().parent();
  tweenScale = GetComponent<engine::tween::TweenScale>();
  if (tweenScale) {
    // A bar item lifts from its smaller size and settles back to it.
    tweenScale->from = transform().localScale();
    tweenScale->to = {scaleWhenDrag, scaleWhenDrag, 1};
  }
}

// Looked up from the current parent each time, because drags and swaps move the item to other
// slots.
PackGrid* PackItem::Slot() const {
  engine::Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<PackGrid>() : nullptr;
}

void PackItem::ScaleTo(float s) {
  if (tweenScale) tweenScale->SetEnabled(false);  // the settle wins over a lift still shrinking back
  // Real time: a potion drunk in the open knapsack settles while the fight stands.
  engine::tween::DOScale(transform(), {s, s, 1}, kSettleSeconds).SetUpdate(true);
}

void PackItem::Update() {
  if (!isCountPress) return;
  ++timerCount;
  if (timerCount < kLiftFrames) {
    canDrag = false;
    return;
  }
  canDrag = true;
  if (tweenScale) tweenScale->PlayForward();
  FightClock::Begin(time(), FightClock::PotionDrag);
  // Stops the count, so the lift happens once per press.
  isCountPress = false;
}

void PackItem::OnPointerDown(engine::PointerEventData&) {
  if (GameManager2D::HeroDown()) return;  // no drinking while the hero dies or lies dead
  FightClock::Begin(time(), FightClock::PotionDrag);
  // Only OnBeginDrag sets this again, which is how OnPointerUp tells a drag from a drink.
  isDraged = false;
  timerCount = 0;
  isCountPress = true;
}

void PackItem::OnPointerExit(engine::PointerEventData&) {
  // Leaving the item stops the lift count but not the PotionDrag hold, which OnPointerUp or
  // OnEndDrag ends.
  isCountPress = false;
  timerCount = 0;
}

void PackItem::OnPointerUp(engine::PointerEventData&) {
  isCountPress = false;
  timerCount = 0;
  // Back to what held before the press: still stopped with the knapsack open.
  FightClock::End(time(), FightClock::PotionDrag);
  if (isDraged || GameManager2D::HeroDown()) return;
  // Returns before RemoveAt, so no potion is used up while the course withholds drinking.
  if (CourseSteps::DrinkWaits()) return;
  CourseSteps::Report(CourseStep::DrinkPotion);
  PackGrid* slot = Slot();
  if (!slot) return;
  const bool onBar = slot->CompareTag(Tags::ShortCut);
  slot->RemoveAt();
  if (type == "hp") Hero2D::share->AddHP(value);
  if (type == "mp") Hero2D::share->AddMP(value);
  ScaleTo(onBar ? scaleWhenShortCut : originalScale);
}

void PackItem::OnBeginDrag(engine::PointerEventData&) {
  PackGrid* slot = Slot();
  if (!slot || GameManager2D::HeroDown()) return;
  // Count and slot are saved before the item changes parent and Remove clears the record; a slot
  // of 5 leaves tempItemCount at 5.
  tempItemCount = slot->itemCount;
  oldParent = &slot->transform();
  // Has to happen before the knapsack closes: its window drops to scale 0 at once, and an item
  // still inside would vanish with it.
  if (engine::GameObject* bar = scene().Find("ShortCut")) transform().SetParent(&bar->transform(), true);
  slot->Remove();
  if (Knapsack* k = Knapsack::share(); k && k->isOpen()) k->CloseKnapsack();
  isRaycastLocationValid = false;
  // CloseKnapsack may just have ended the knapsack's hold; this one keeps the fight still while
  // the potion is carried.
  FightClock::Begin(time(), FightClock::PotionDrag);
  isDraged = true;
  CourseSteps::Report(CourseStep::DragPotion);
}

void PackItem::SetDraggedPosition(const engine::PointerEventData& e) {
  auto* rt = GetComponent<engine::RectTransform>();
  engine::Vector3 world;
  // If the pointer gives no point on the rectangle, the item stays where it last was.
  if (rt && engine::RectTransform::ScreenPointToWorldPointInRectangle(*rt, e.position, world))
    transform().SetPosition(world);
}

void PackItem::OnDrag(engine::PointerEventData& e) {
  // Until the press has lasted long enough the item does not follow the pointer, even though
  // OnBeginDrag has already emptied its slot.
  if (!canDrag) return;
  SetDraggedPosition(e);
  FightClock::Begin(time(), FightClock::PotionDrag);
}

void PackItem::OnEndDrag(engine::PointerEventData& e) {
  if (!isDraged) return;  // the drag never began (the hero was down)
  timerCount = 0;
  isCountPress = false;
  if (tweenScale) tweenScale->PlayReverse();
  isRaycastLocationValid = true;
  FightClock::End(time(), FightClock::PotionDrag);

  engine::GameObject* target = e.pointerCurrentRaycast.get();
  // An occupied bar slot hit beside its potion counts as a drop on that potion.
  if (target && target->CompareTag(Tags::ShortCut))
    if (auto* slot = target->GetComponent<PackGrid>(); slot && !slot->isNull)
      if (engine::Transform* item = target->transform().Find("packItem(Clone)")) target = &item->gameObject();

  if (!target) {
    AutoAddToShortCut();
  } else if (target->CompareTag(Tags::ShortCut)) {
    engine::Log::Debug("拖放到了快捷栏上");
    SetParent(&target->transform());
    ScaleTo(scaleWhenShortCut);
    // An occupied slot was replaced by its item above, so this is normally an empty slot, as Add
    // requires, and it takes the whole carried amount.
    if (auto* slot = target->GetComponent<PackGrid>()) slot->Add(id, tempItemCount);
  } else if (auto* other = target->CompareTag(Tags::packItem) ? target->GetComponent<PackItem>() : nullptr) {
    DropOnItem(*other);
    return;
  } else {
    // Any other object hit counts as a miss, and the potion goes to the shortcut bar.
    AutoAddToShortCut();
  }
  CourseSteps::Report(CourseStep::DropPotion);
}

// Settles a drop onto another potion: the same kind merges on the bar or goes back from elsewhere,
// and different kinds swap slots.
void PackItem::DropOnItem(PackItem& other) {
  engine::Transform* targetSlotT = other.transform().parent();
  PackGrid* targetSlot = targetSlotT ? targetSlotT->gameObject().GetComponent<PackGrid>() : nullptr;
  if (!targetSlot) {
    ReBack();
    return;
  }
  if (other.id == id) {
    engine::Log::Debug("碰到了自己");
    if (targetSlot->CompareTag(Tags::ShortCut)) {
      // Dropping 5 onto 3 of the same kind leaves 8 in the bar slot. The dragged object is then
      // surplus and is destroyed; its old slot was emptied when the drag began.
      targetSlot->Add(id, tempItemCount);
      Destroy(&gameObject());
    } else {
      ReBack();
    }
    return;
  }
  // Swap: this potion takes the other's slot, the other goes where this came from.
  const int otherCount = targetSlot->itemCount;
  // Zeroed so that Add sets the count instead of summing two kinds: with 5 dragged onto 2, this
  // slot ends with 5 and the old one gets 2.
  targetSlot->itemCount = 0;
  SetParent(targetSlotT);
  targetSlot->Add(id, tempItemCount);
  other.transform().SetParent(oldParent, true);
  other.transform().SetLocalPosition({0, 0, 0});
  if (auto* back = oldParent ? oldParent->gameObject().GetComponent<PackGrid>() : nullptr) back->Add(other.id, otherCount);
  // Each item now remembers its new slot. The other item goes first, because the next line
  // overwrites the oldParent it needs.
  other.oldParent = oldParent;
  oldParent = targetSlotT;
}

void PackItem::SetParent(engine::Transform* t) {
  transform().SetParent(t, true);
  // As first sibling the item is drawn before the slot's other children, so the count stays
  // visible on top of it.
  transform().SetAsFirstSibling();
  transform().SetLocalPosition({0, 0, 0});
}

void PackItem::ReBack() {
  SetParent(oldParent);
  if (auto* slot = oldParent ? oldParent->gameObject().GetComponent<PackGrid>() : nullptr) {
    // Starting from 0, Add restores exactly the carried amount.
    slot->itemCount = 0;
    slot->Add(id, tempItemCount);
  }
  engine::Log::Debug(std::to_string(timerCount));
  // OnEndDrag has started the lift tween in reverse; left running, it would overwrite the scale
  // set here.
  if (tweenScale) tweenScale->SetEnabled(false);
  transform().SetLocalScale({originalScale, originalScale, 1});
}

void PackItem::AutoAddToShortCut() {
  // The bar receives the item together with its full count; with no bar in the scene, the potion
  // returns to its old slot so that it is not lost.
  if (ShortCutController* bar = ShortCutController::share()) bar->AddItem(*this, tempItemCount);
  else ReBack();
}

void PackItem::DumpFields(engine::FieldWriter& f) const {
  f("id", id);
  f("type", type);
  f("value", value);
  f("timerCount", timerCount);
  f("canDrag", canDrag);
  f("isDraged", isDraged);
  f("scaleWhenShortCut", scaleWhenShortCut);
}
