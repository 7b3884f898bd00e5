/*
 * Builds the skill catalogue from the player's "SkillInfo" document, mending it from the shipped
 * one, and writes the bought and loaded flags back. Awake publishes the instance and starts
 * InitSKillDict, which runs ReadSkills and, at the end of a good pass, AddMissingSkills. The flag
 * setters leave dict untouched.
 */
#include "data/SkillManager2D.h"

#include <stdexcept>

#include "data/FaultTally.h"
#include "data/RecordReader.h"
#include "data/XmlText.h"
#include "data/XmlTransaction.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* kDoc = "SkillInfo";
constexpr const char* kPath = "/Infos/skill";
}  // namespace

void SkillManager2D::Awake() {
  share = this;
  InitSKillDict();
}

void SkillManager2D::OnDestroy() {
  // Another instance may have taken share since, and its pointer must survive this one's end.
  if (share == this) share = nullptr;
}

// A bad value takes the shipped skill's (matched by id). A copy whose ids
// cannot be trusted is set aside and the shipped catalogue read instead.
void SkillManager2D::InitSKillDict() {
  for (int attempt = 0;; ++attempt) {
    const std::string problem = ReadSkills();
    if (problem.empty()) return;
    // The first problem sets the copy aside, so the second pass reads shipped content. A problem
    // there cannot be mended, and throwing keeps the loop from running forever.
    if (attempt > 0) throw std::invalid_argument(std::string(kDoc) + ": " + problem);
    XmlManager::SetAside(kDoc, problem);
  }
}

std::string SkillManager2D::ReadSkills() {
  // A pass that failed may have left some skills behind, which would look like duplicates now.
  dict.clear();
  skillInfoList = XmlManager::GetXml(kDoc, kPath);
  std::map<int, pugi::xml_node> shipped;
  // Has to live until AddMissingSkills returns, as the nodes in shipped point into its document.
  const XmlNodeList shippedList = XmlManager::GetShipped(kDoc, kPath);
  for (const auto& node : shippedList) {
    try {
      shipped.emplace(xmltext::AttrInt(node, "id"), node);
    } catch (const std::invalid_argument&) {
    }
  }
  constexpr int kMost = 10000000;
  FaultTally faults(kDoc);
  for (const auto& node : skillInfoList) {
    SkillInfo2D s;
    try {
      s.id = xmltext::AttrInt(node, "id");
      auto match = shipped.find(s.id);
      // A skill with no shipped row has no fallback: a bad value then throws, and the whole copy
      // is reported unusable.
      RecordReader r(kDoc, node, match == shipped.end() ? pugi::xml_node() : match->second, &faults);
      s.BS = r.Int("BS", 0, 1);
      s.LS = r.Int("LS", 0, 1);
      s.CMV = r.Int("CMV", 0, kMost);
      s.CT = r.Int("CT", 0, kMost);
      s.BM = r.Int("BM", 0, kMost);
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    s.name = xmltext::Attr(node, "name");
    if (!dict.emplace(s.id, s).second) return "skill id " + std::to_string(s.id) + " appears twice";
  }
  AddMissingSkills(shipped);
  return "";
}

// A shipped skill the copy lost (a hand-deleted row) comes back as shipped,
// in the catalogue and in the copy, so the hero and the shop find it and a
// purchase of it has a row to be saved in.
void SkillManager2D::AddMissingSkills(const std::map<int, pugi::xml_node>& shipped) {
  std::vector<XmlChange> rows;
  FaultTally faults(std::string(kDoc) + " (" + XmlManager::CopyPath(kDoc) + ")");
  for (const auto& [id, node] : shipped) {
    if (dict.count(id)) continue;
    SkillInfo2D s;
    // The shipped row is read as the copy, with no fallback. A bad value throws past ReadSkills,
    // which calls this outside its try block.
    RecordReader r(kDoc, node, pugi::xml_node());
    s.id = id;
    s.BS = r.Int("BS", 0, 1);
    s.LS = r.Int("LS", 0, 1);
    s.CMV = r.Int("CMV", 0, 10000000);
    s.CT = r.Int("CT", 0, 10000000);
    s.BM = r.Int("BM", 0, 10000000);
    s.name = xmltext::Attr(node, "name");
    dict.emplace(id, s);
    faults.Add("missing", "has no skill " + std::to_string(id) + "; the shipped one is added", std::to_string(id));
    // The id is left out because each change already carries it to name its row.
    for (const pugi::xml_attribute& a : node.attributes())
      if (std::string(a.name()) != "id") rows.push_back({id, a.name(), a.value()});
  }
  if (!rows.empty()) XmlManager::SetXml(kDoc, kPath, rows);
}

// The pointer leads into dict and is void once ReadSkills clears it.
SkillInfo2D* SkillManager2D::GetSkillInfoById(int skillId) {
  auto it = dict.find(skillId);
  return it == dict.end() ? nullptr : &it->second;
}

void SkillManager2D::SetSkillBuyState(int skillId, bool isBuy) {
  XmlManager::SetXml(kDoc, kPath, skillId, "BS", isBuy ? "1" : "0");
}

void SkillManager2D::SetSkillBuyState(XmlTransaction& t, int skillId, bool isBuy) {
  // Nothing is saved until the caller commits t.
  t.SetXml(kDoc, kPath, skillId, "BS", isBuy ? "1" : "0");
}

bool SkillManager2D::SetSKillLockState(int skillId, bool isLock) {
  XmlTransaction t;
  t.SetXml(kDoc, kPath, skillId, "LS", isLock ? "1" : "0");
  return t.Commit();
}

void SkillManager2D::DumpFields(engine::FieldWriter& f) const {
  std::vector<int> ids, bought, loaded;
  // The map runs in ascending id order, so the same place in all three lists means the same skill.
  for (auto& [id, s] : dict) {
    ids.push_back(id);
    bought.push_back(s.BS);
    loaded.push_back(s.LS);
  }
  f("ids", ids);
  f("BS", bought);
  f("LS", loaded);
}
