/*
 * Mends the level locks and turns them into a list. Load runs Repair first and then fetches the
 * document again, so the list shows the mended values. Repair checks the copy's rows, then looks
 * for shipped rows the copy lacks, and gathers the changes by numeric id to hand them over in a
 * single SetXml call.
 */
#include "data/LevelLock.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "data/FaultTally.h"
#include "data/XmlManager.h"
#include "data/XmlText.h"

namespace {
bool Sound(const std::string& lock) { return lock == "0" || lock == "1"; }
}  // namespace

void LevelLock::Repair() {
  using xmltext::Attr;
  const XmlNodeList copy = XmlManager::GetXml(kDoc, kPath);
  const XmlNodeList shipped = XmlManager::GetShipped(kDoc, kPath);
  std::map<std::string, pugi::xml_node> shippedById;
  // emplace keeps the first row when a shipped id occurs twice.
  for (const auto& node : shipped) shippedById.emplace(Attr(node, "id"), node);
  auto shippedLock = [&](const std::string& id) {
    // Level 0 is answered before the lookup, so it opens whatever the shipped row says.
    if (id == "0") return std::string("1");
    auto it = shippedById.find(id);
    const std::string lock = it == shippedById.end() ? "" : Attr(it->second, "lock");
    return Sound(lock) ? lock : std::string("0");
  };

  FaultTally faults(std::string(kDoc) + " (" + XmlManager::CopyPath(kDoc) + ")");
  std::vector<XmlChange> changes;
  std::set<std::string> present;
  for (const auto& node : copy) {
    const std::string id = Attr(node, "id");
    // Noted before any check, so a row with a damaged lock still counts as present and is not
    // added again below.
    present.insert(id);
    const std::string lock = Attr(node, "lock");
    // "0" is a sound value, but not for level 0, so this case needs its own test.
    const bool lockedStart = id == "0" && lock == "0";
    if (Sound(lock) && !lockedStart) continue;
    int n = 0;
    try {
      n = xmltext::ToInt(id);
    } catch (const std::invalid_argument&) {
      continue;  // no number to address it by; the level select shows it locked
    }
    const std::string wanted = shippedLock(id);
    changes.push_back({n, "lock", wanted});
    if (lockedStart)
      faults.Add("start", "level 0 is locked; it is opened, as every game starts there");
    else
      faults.Add("lock",
                 "level " + id + (node.attribute("lock") ? " has lock=\"" + lock + "\"" : " has no lock") +
                     "; the shipped value " + wanted + " is used",
                 "level " + id);
  }
  for (const auto& node : shipped) {
    const std::string id = Attr(node, "id");
    if (present.count(id)) continue;
    int n = 0;
    try {
      n = xmltext::ToInt(id);
    } catch (const std::invalid_argument&) {
      continue;
    }
    // The name and lock of a missing level are two changes under one id. The lock goes through
    // shippedLock, so it is checked like the others.
    changes.push_back({n, "name", Attr(node, "name")});
    changes.push_back({n, "lock", shippedLock(id)});
    // The choice of kind is the same for the whole run. An empty copy and 12 shipped levels give
    // one log line, with 11 more counted behind the first.
    faults.Add(copy.empty() ? "rows" : "missing",
               copy.empty() ? "has no levels; the shipped ones are used" : "has no level " + id + "; the shipped one is added",
               "level " + id);
  }
  if (!changes.empty()) XmlManager::SetXml(kDoc, kPath, changes);
}

std::vector<Level> LevelLock::Load() {
  Repair();
  std::vector<Level> levels;
  for (const auto& node : XmlManager::GetXml(kDoc, kPath)) {
    Level l;
    l.ID = xmltext::Attr(node, "id");
    l.Name = xmltext::Attr(node, "name");
    l.UnLock = xmltext::Attr(node, "lock") != "0";
    levels.push_back(std::move(l));
  }
  return levels;
}
