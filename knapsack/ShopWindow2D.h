#pragma once
// The skill shop tab: one row per skill on sale, built before the first
// frame. Rows of skills already bought hand them to the owned-skills tab.
#include <vector>

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

class ShopWindow2D : public engine::Behaviour<ShopWindow2D> {
 public:
  static inline ShopWindow2D* share = nullptr;
  static void Requires(engine::Requirements& r) {
    r("ids", &ShopWindow2D::ids)("rect", &ShopWindow2D::rect)("skillItem", &ShopWindow2D::skillItem);
  }

  /// The skill ids on sale, in display order.
  std::vector<int> ids;
  /// The list's container: rows become its children.
  engine::Transform* rect = nullptr;
  /// One shop row, carrying a ShopItem2D.
  const engine::Template* skillItem = nullptr;

  void Awake() override { share = this; }
  void Start() override { UpdateShop(); }
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// A row for each id the catalogue holds; an id it lacks gets no row and a
  /// log line, so one bad copy of the catalogue does not empty the shop.
  void UpdateShop();
};
