/*
 * Turns the level rows into Level values and writes one row's flag back through XmlManager.
 * LoadLevels reads the document anew at each call, so a vector fetched before SetLevels keeps its
 * old flags.
 */
#include "data/LevelSystem.h"

#include "data/XmlManager.h"
#include "data/XmlText.h"

namespace {
constexpr const char* kPath = "/levels/level";
}

std::vector<Level> LevelSystem::LoadLevels() {
  std::vector<Level> levels;
  for (const auto& node : XmlManager::GetXml(xmlName, kPath)) {
    Level l;
    l.ID = xmltext::Attr(node, "id");
    l.Name = xmltext::Attr(node, "name");
    l.UnLock = xmltext::Attr(node, "unlock") == "1";
    levels.push_back(std::move(l));
  }
  return levels;
}

void LevelSystem::SetLevels(int id, bool unlock) { XmlManager::SetXml(xmlName, kPath, id, "unlock", unlock ? "1" : "0"); }
