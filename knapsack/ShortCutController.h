#pragma once
// The shortcut bar on the fight screen: three slots that hold potions to
// drink in the fight. A potion dropped without a slot under it goes to the
// first slot that is empty or holds its kind; with none, back where it came from.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "knapsack/PackGrid.h"

class PackItem;

class ShortCutController : public engine::Behaviour<ShortCutController> {
 public:
  static inline ShortCutController* _share = nullptr;
  static ShortCutController* share() { return _share; }
  static void Requires(engine::Requirements& r) {
    r("packGrids", &ShortCutController::packGrids);
  }

  /// Read by nothing.
  const engine::Template* itemPrefabs = nullptr;
  /// The bar's slots, in the order they are filled.
  std::vector<engine::Ref<PackGrid>> packGrids;

  void Awake() override { _share = this; }
  void OnDestroy() override {
    if (_share == this) _share = nullptr;
  }

  /// Places `item` with `count` potions on the bar.
  void AddItem(PackItem& item, int count);
  /// The bar's potions show faded while the hero is down and cannot drink.
  void Update() override;

 private:
  bool faded_ = false;
};
