#pragma once
// The potion inside a pack or shortcut-bar slot. A tap drinks one from the
// slot; holding it 5 frames lifts it (it grows) and it follows the finger;
// dropped on the bar it stays there, on a bar potion of its kind the two
// stacks join, on another potion the two swap places, anywhere else it goes
// to the bar by itself. Starting a drag closes the knapsack. While a finger
// is on a potion the fight stands still.
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "knapsack/DrugInfo.h"

class PackGrid;

class PackItem : public engine::Behaviour<PackItem>,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IRaycastFilter {
 public:
  /// Its picture, and the hero a drink goes to.
  static void Requires(engine::Requirements& r);
  int id = 0;
  /// The potion's picture.
  engine::Image* spriteImage = nullptr;
  /// "hp" or "mp".
  std::string type;
  /// What it restores.
  int value = 0;
  /// A press is being counted towards lifting.
  bool isCountPress = false;
  /// Frames held in this press.
  int timerCount = 0;
  /// Lifted: it follows the finger.
  bool canDrag = false;
  /// A drag began in this press.
  bool isDraged = false;
  float originalScale = 1;
  float scaleWhenDrag = 1.5f;
  /// The item's scale inside a shortcut-bar slot.
  float scaleWhenShortCut = 0.8f;
  /// The lift, on real time; played back when the drag ends.
  engine::tween::TweenScale* tweenScale = nullptr;
  /// False while dragged, so that the drop target under the finger is found.
  bool isRaycastLocationValid = true;
  /// The slot the item came from.
  engine::Transform* oldParent = nullptr;
  /// The count of the slot a drag emptied.
  int tempItemCount = 0;

  /// Frames of holding that lift the item.
  static constexpr int kLiftFrames = 5;
  static constexpr float kSettleSeconds = 0.5f;

  void Start() override;
  void Update() override;
  void DumpFields(engine::FieldWriter& f) const override;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  bool IsRaycastLocationValid(engine::Vector2) const override { return isRaycastLocationValid; }

  /// Takes the potion's identity; the picture is the sprite of the sheet
  /// "Drug/Drug" named info.spriteName (the last such), else it stays.
  void SetItemInfo(const DrugInfo& info);
  /// Moves the item to the pointer, on the plane of its rectangle.
  void SetDraggedPosition(const engine::PointerEventData& e);
  /// Into slot `t`, first among its children (under the count), at its centre.
  void SetParent(engine::Transform* t);
  /// Back into the slot it came from, with its count.
  void ReBack();
  /// Onto the shortcut bar's first free or matching slot.
  void AutoAddToShortCut();

 private:
  PackGrid* Slot() const;
  void ScaleTo(float s);
  void DropOnItem(PackItem& other);
};
