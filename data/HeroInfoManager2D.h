#pragma once
// Loads the hero profile when the battle scene is built and is the only
// writer of the "HeroInfo" document.
#include "data/HeroInfo.h"
#include "data/XmlManager.h"
#include "engine/scene/Component.h"

class XmlTransaction;

class HeroInfoManager2D : public engine::Behaviour<HeroInfoManager2D> {
 public:
  static inline HeroInfoManager2D* share = nullptr;

  /// Bounds of a sound profile: a value outside them reads as damage.
  static constexpr float kMostAttribute = 1e7f;
  static constexpr int kMostCost = 10000000;

  XmlNodeList heroInfoList;
  HeroInfo heroInfo;

  void Awake() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  void InitHeroIfno();
  HeroInfo& GetHeroInfo() { return heroInfo; }
  /// Writes hp, mp, atk and def of the record back.
  void SaveHeroInfoToXml();
  /// Writes the purse; the record's own money is left as read.
  void SetMoneyToXML(int money);
  /// The same two saves as parts of a larger commit.
  void SaveHeroInfoToXml(XmlTransaction& t);
  void SetMoneyToXML(XmlTransaction& t, int money);
};
