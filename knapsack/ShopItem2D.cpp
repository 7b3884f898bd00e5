#include "knapsack/ShopItem2D.h"

#include <stdexcept>

#include "battle/Dialogue.h"
#include "battle/GameManager2D.h"
#include "data/SkillManager2D.h"
#include "data/XmlTransaction.h"
#include "engine/Engine.h"
#include "knapsack/SkillWindow2D.h"

namespace {
const engine::Color kRed{1, 0, 0, 1};
}

void ShopItem2D::BindMethods(engine::MethodTable<ShopItem2D>& m) { m.Add("OnBuyClick", &ShopItem2D::OnBuyClick); }

void ShopItem2D::Requires(engine::Requirements& r) {
  r("_icon", &ShopItem2D::_icon)("_name", &ShopItem2D::_name)("_des", &ShopItem2D::_des)
      ("buyButton", &ShopItem2D::buyButton)("buyText", &ShopItem2D::buyText)("ownedSprite", &ShopItem2D::ownedSprite)
      ("GameManager2D::share", &GameManager2D::share)("SkillManager2D::share", &SkillManager2D::share)
      ("SkillWindow2D::share", &SkillWindow2D::share)("Dialogue::share", &Dialogue::share);
}

std::string ShopItem2D::Description(int id, int coolTime, int price) {
  return "Point : ATK * " + std::to_string(SkillInfo2D::AttackMultiple(id)) + "\nCoolTime : " + std::to_string(coolTime) +
         "\nCostMoney : " + std::to_string(price);
}

void ShopItem2D::SetISkilltemInfo(int id) {
  SkillInfo2D* info = SkillManager2D::share ? SkillManager2D::share->GetSkillInfoById(id) : nullptr;
  if (!info) throw std::runtime_error("shop row: no skill " + std::to_string(id) + " in the catalogue");
  _icon->sprite = engine().resources.LoadSprite(SkillInfo2D::IconPath(info->id));
  _name->text = info->name;
  skillId = info->id;
  costMoney = info->BM;
  if (info->BS == 1) {
    isBuy = true;
    if (SkillWindow2D::share) SkillWindow2D::share->AddSkillToWindow(skillId);
    ShowOwned();
  } else {
    isBuy = false;
  }
  _des->text = Description(id, info->CT, info->BM);
}

void ShopItem2D::OnBuyClick() {
  Dialogue* notice = Dialogue::share;
  if (isBuy) {
    notice->Show(kRed, "This item have been puchased");
    return;
  }
  GameManager2D* gm = GameManager2D::share;
  if (gm->myMoney >= costMoney) {
    gm->CostMoney(costMoney);
    // The coins and the skill in one commit: a crash never keeps the one without the other.
    XmlTransaction t;
    gm->SaveMyMoneyToXml(t);
    SkillManager2D::share->SetSkillBuyState(t, skillId, true);
    const bool saved = t.Commit();
    SkillWindow2D::share->AddSkillToWindow(skillId);
    notice->Show("Puchase Successful!");
    if (!saved) gm->ShowUnsavedNotice();
    isBuy = true;
    ShowOwned();
  } else {
    notice->Show(kRed, "Coins Shortage!");
  }
}

void ShopItem2D::ShowOwned() {
  buyButton->sprite = ownedSprite;
  buyButton->color = {0.55f, 0.55f, 0.6f, 1};
  buyText->text = "Owned";
}

void ShopItem2D::DumpFields(engine::FieldWriter& f) const {
  f("skillId", skillId);
  f("costMoney", costMoney);
  f("isBuy", isBuy);
  if (_des) f("_des", _des->text);
}
