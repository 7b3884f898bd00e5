#include "data/HeroInfoManager2D.h"

#include "data/XmlText.h"

namespace {
constexpr const char* kDoc = "HeroInfo";
constexpr const char* kPath = "/Infos/Info";
}  // namespace

void HeroInfoManager2D::Awake() {
  share = this;
  InitHeroIfno();
}

void HeroInfoManager2D::OnDestroy() {
  if (share == this) share = nullptr;
}

void HeroInfoManager2D::InitHeroIfno() {
  heroInfoList = XmlManager::GetXml(kDoc, kPath);
  using namespace xmltext;
  for (const auto& node : heroInfoList) {
    heroInfo.hp = AttrFloat(node, "hp");
    heroInfo.mp = AttrFloat(node, "mp");
    heroInfo.atk = AttrFloat(node, "atk");
    heroInfo.defend = AttrFloat(node, "def");
    heroInfo.costHPMoney = AttrInt(node, "CHM");
    heroInfo.costMPMoney = AttrInt(node, "CMM");
    heroInfo.costAtkMoney = AttrInt(node, "CAM");
    heroInfo.costDefMoney = AttrInt(node, "CDM");
    heroInfo.money = AttrInt(node, "money");
  }
}

void HeroInfoManager2D::SaveHeroInfoToXml() {
  using xmltext::FromFloat;
  XmlManager::SetXml(kDoc, kPath, "hp", FromFloat(heroInfo.hp));
  XmlManager::SetXml(kDoc, kPath, "mp", FromFloat(heroInfo.mp));
  XmlManager::SetXml(kDoc, kPath, "atk", FromFloat(heroInfo.atk));
  XmlManager::SetXml(kDoc, kPath, "def", FromFloat(heroInfo.defend));
}

void HeroInfoManager2D::SetMoneyToXML(int money) { XmlManager::SetXml(kDoc, kPath, "money", xmltext::FromInt(money)); }

void HeroInfoManager2D::DumpFields(engine::FieldWriter& f) const {
  f("hp", heroInfo.hp);
  f("mp", heroInfo.mp);
  f("atk", heroInfo.atk);
  f("defend", heroInfo.defend);
  f("costHPMoney", heroInfo.costHPMoney);
  f("costMPMoney", heroInfo.costMPMoney);
  f("costAtkMoney", heroInfo.costAtkMoney);
  f("costDefMoney", heroInfo.costDefMoney);
  f("money", heroInfo.money);
}
