#pragma once
// One row of the skill shop: the skill's picture, name, attack multiple,
// cooldown and price, and its buy button. A skill is sold once; the coins and
// the bought flag are saved at the moment of purchase.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShopItem2D : public engine::Behaviour<ShopItem2D> {
 public:
  static void BindMethods(engine::MethodTable<ShopItem2D>& m);
  /// Its row's parts; the director that pays, the catalogue and owned-skills
  /// window a purchase goes to, the notice box that says so.
  static void Requires(engine::Requirements& r);

  engine::Image* _icon = nullptr;
  engine::Text* _name = nullptr;
  /// Attack multiple, cooldown and price.
  engine::Text* _des = nullptr;
  /// Price in coins.
  int costMoney = 0;
  int skillId = 0;
  /// The player owns the skill.
  bool isBuy = false;

  /// The buy button's picture and its label; once bought the button turns
  /// grey on `ownedSprite` and reads "Owned".
  engine::Image* buyButton = nullptr;
  engine::Text* buyText = nullptr;
  const engine::Sprite* ownedSprite = nullptr;

  void DumpFields(engine::FieldWriter& f) const override;

  /// Fills the row from the catalogue; throws for an id it lacks.
  void SetISkilltemInfo(int id);
  void OnBuyClick();

  /// "Point : ATK * 3\nCoolTime : 8\nCostMoney : 300".
  static std::string Description(int id, int coolTime, int price);

 private:
  void ShowOwned();
};
