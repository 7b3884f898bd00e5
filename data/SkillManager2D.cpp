#include "data/SkillManager2D.h"

#include <stdexcept>

#include "data/XmlText.h"

namespace {
constexpr const char* kDoc = "SkillInfo";
constexpr const char* kPath = "/Infos/skill";
}  // namespace

void SkillManager2D::Awake() {
  share = this;
  InitSKillDict();
}

void SkillManager2D::OnDestroy() {
  if (share == this) share = nullptr;
}

void SkillManager2D::InitSKillDict() {
  dict.clear();
  skillInfoList = XmlManager::GetXml(kDoc, kPath);
  using namespace xmltext;
  for (const auto& node : skillInfoList) {
    SkillInfo2D s;
    s.id = AttrInt(node, "id");
    s.BS = AttrInt(node, "BS");
    s.LS = AttrInt(node, "LS");
    s.CMV = AttrInt(node, "CMV");
    s.CT = AttrInt(node, "CT");
    s.BM = AttrInt(node, "BM");
    s.name = Attr(node, "name");
    if (!dict.emplace(s.id, s).second)
      throw std::invalid_argument("SkillInfo: skill id " + std::to_string(s.id) + " appears twice");
  }
}

SkillInfo2D* SkillManager2D::GetSkillInfoById(int skillId) {
  auto it = dict.find(skillId);
  return it == dict.end() ? nullptr : &it->second;
}

void SkillManager2D::SetSkillBuyState(int skillId, bool isBuy) {
  XmlManager::SetXml(kDoc, kPath, skillId, "BS", isBuy ? "1" : "0");
}

void SkillManager2D::SetSKillLockState(int skillId, bool isLock) {
  XmlManager::SetXml(kDoc, kPath, skillId, "LS", isLock ? "1" : "0");
}

void SkillManager2D::DumpFields(engine::FieldWriter& f) const {
  std::vector<int> ids, bought, loaded;
  for (auto& [id, s] : dict) {
    ids.push_back(id);
    bought.push_back(s.BS);
    loaded.push_back(s.LS);
  }
  f("ids", ids);
  f("BS", bought);
  f("LS", loaded);
}
