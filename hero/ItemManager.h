#pragma once
// Spawns potion drops from the scene's six drop templates. Enemies pick the
// index by their drop roll (0-2 health, 3-5 mana, small to big); key T drops
// the big health potion at the hero's feet (a test key).
#include <vector>

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

class ItemManager : public engine::Behaviour<ItemManager> {
 public:
  static inline ItemManager* share = nullptr;
  /// Its templates, and the hero whose feet the T key drops at.
  static void Requires(engine::Requirements& r);

  /// The drop templates, in the index order the enemies' rolls use.
  std::vector<const engine::Template*> items;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Creates drop `i` at `pos`; nullptr for an index without a template.
  engine::GameObject* SpwanItem(engine::Vector3 pos, int i);
  /// A drop of any of the templates, uniformly.
  engine::GameObject* SpawnRandomItem(engine::Vector3 pos);
};
