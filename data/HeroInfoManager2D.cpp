/*
 * Reads the hero profile into one record on Awake, and writes its attributes and the purse back to
 * the same document. Each value passes through RecordReader, which checks its range and falls back
 * on the shipped profile. The saves come in pairs: one commits a transaction of its own, the other
 * adds to the caller's.
 */
#include "data/HeroInfoManager2D.h"

#include <algorithm>
#include <climits>

#include "data/FaultTally.h"
#include "data/RecordReader.h"
#include "data/XmlText.h"
#include "data/XmlTransaction.h"

namespace {
constexpr const char* kDoc = "HeroInfo";
constexpr const char* kPath = "/Infos/Info";
}  // namespace

void HeroInfoManager2D::Awake() {
  share = this;
  InitHeroIfno();
}

void HeroInfoManager2D::OnDestroy() {
  // Cleared only by its present holder: if another manager has taken share in its Awake,
  // destroying this one must not unset it.
  if (share == this) share = nullptr;
}

// A bad or missing value takes the shipped one (logged), so the record
// always holds a whole profile and no save can write zeros the game never had.
void HeroInfoManager2D::InitHeroIfno() {
  heroInfoList = XmlManager::GetXml(kDoc, kPath);
  if (heroInfoList.empty()) {
    // Saves would reach no element and be lost: start again from the shipped copy.
    XmlManager::SetAside(kDoc, "has no <Info> element");
    heroInfoList = XmlManager::GetXml(kDoc, kPath);
  }
  const XmlNodeList shipped = XmlManager::GetShipped(kDoc, kPath);
  constexpr float kMost = kMostAttribute;
  // Writes its lines when it goes out of scope, after the loop, or while an exception from a
  // reader unwinds.
  FaultTally faults(kDoc);
  for (size_t i = 0; i < heroInfoList.size(); ++i) {
    // Element i pairs with shipped element i, or with the last shipped one when there are fewer.
    // With no shipped elements the fallback is a null node, and a bad value then throws instead of
    // being replaced.
    const pugi::xml_node fallback = shipped.empty() ? pugi::xml_node() : shipped[std::min(i, shipped.size() - 1)];
    RecordReader r(kDoc, heroInfoList[i], fallback, &faults);
    heroInfo.hp = r.Float("hp", 1, kMost);
    heroInfo.mp = r.Float("mp", 0, kMost);
    heroInfo.atk = r.Float("atk", 0, kMost);
    // A percentage, hence the bound of 100 in place of kMost.
    heroInfo.defend = r.Float("def", 0, 100);
    heroInfo.costHPMoney = r.Int("CHM", 0, kMostCost);
    heroInfo.costMPMoney = r.Int("CMM", 0, kMostCost);
    heroInfo.costAtkMoney = r.Int("CAM", 0, kMostCost);
    heroInfo.costDefMoney = r.Int("CDM", 0, kMostCost);
    heroInfo.money = r.Int("money", 0, INT_MAX);
  }
}

void HeroInfoManager2D::SaveHeroInfoToXml() {
  XmlTransaction t;
  SaveHeroInfoToXml(t);
  t.Commit();
}

// Changes nothing by itself for good: the caller commits, so these four values can go out together
// with other changes.
void HeroInfoManager2D::SaveHeroInfoToXml(XmlTransaction& t) {
  using xmltext::FromFloat;
  t.SetXml(kDoc, kPath, "hp", FromFloat(heroInfo.hp));
  t.SetXml(kDoc, kPath, "mp", FromFloat(heroInfo.mp));
  t.SetXml(kDoc, kPath, "atk", FromFloat(heroInfo.atk));
  t.SetXml(kDoc, kPath, "def", FromFloat(heroInfo.defend));
}

void HeroInfoManager2D::SetMoneyToXML(int money) {
  XmlTransaction t;
  SetMoneyToXML(t, money);
  t.Commit();
}

void HeroInfoManager2D::SetMoneyToXML(XmlTransaction& t, int money) {
  t.SetXml(kDoc, kPath, "money", xmltext::FromInt(money));
}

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
