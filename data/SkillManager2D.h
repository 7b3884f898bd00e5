#pragma once
// The skill catalogue, keyed by id, read when the battle scene is built. The
// setters write the flags straight to the document; the records keep the
// values read at set-up until the scene loads again.
#include <map>
#include <string>

#include "data/SkillInfo2D.h"
#include "data/XmlManager.h"
#include "engine/scene/Component.h"

class XmlTransaction;

class SkillManager2D : public engine::Behaviour<SkillManager2D> {
 public:
  static inline SkillManager2D* share = nullptr;

  XmlNodeList skillInfoList;
  std::map<int, SkillInfo2D> dict;

  void Awake() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  void InitSKillDict();
  /// One pass over the copy; what makes it unusable, or "".
  std::string ReadSkills();
  /// Shipped skills the copy lacks, added to the catalogue and the copy.
  void AddMissingSkills(const std::map<int, pugi::xml_node>& shipped);
  /// nullptr when the catalogue has no such id.
  SkillInfo2D* GetSkillInfoById(int skillId);
  void SetSkillBuyState(int skillId, bool isBuy);
  /// The same as part of a larger commit (a purchase saves coins and flag together).
  void SetSkillBuyState(XmlTransaction& t, int skillId, bool isBuy);
  /// "Lock" means loaded onto a skill button. False when the flag could
  /// not be written yet (kept in memory, saved later).
  bool SetSKillLockState(int skillId, bool isLock);
};
