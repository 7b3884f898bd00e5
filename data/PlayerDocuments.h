#pragma once
// The game's own documents in a data folder ("HeroInfo" lives in "HeroInfo.xml").
// Only files with these names (and the save record) are ever replaced,
// removed, recorded or laid down for a replay: a data folder may hold the
// player's other files, and they are never touched.
#include <array>
#include <string>

inline constexpr std::array<const char*, 9> kPlayerDocuments = {
    "HeroInfo", "SkillInfo", "DrugInfo", "KnapsackInfo", "levelLock", "level_01", "MapInfo", "EnemyList", "Settings"};

/// Whether fileName is "<one of kPlayerDocuments>.xml".
inline bool IsPlayerDocumentFile(const std::string& fileName) {
  for (const char* d : kPlayerDocuments)
    if (fileName == std::string(d) + ".xml") return true;
  return false;
}
