/*
 * Checks a level's entries in MapInfo and EnemyList and returns the first problem found as
 * readable text, or an empty string. Range checks return their message directly, while exceptions
 * thrown during reading are caught and turned into the same kind of message.
 */
#include "battle/LevelCheck.h"

#include <cmath>
#include <stdexcept>

#include "data/XmlManager.h"
#include "data/XmlText.h"

namespace {
constexpr int kLongestClock = 24 * 3600;  // a day: longer is a typo

std::string OutOf(const char* what, int value, size_t count) {
  return std::string(what) + " " + std::to_string(value) + " is not one of 0.." + std::to_string(count - 1);
}
}  // namespace

std::string LevelProblem(int levelId, size_t maps, size_t tracks) {
  using namespace xmltext;
  const std::string level = "level " + std::to_string(levelId);
  try {
    bool found = false;
    // The loop doesn't stop at the first match, so duplicate entries for a level must each pass.
    for (const auto& node : XmlManager::GetXml("MapInfo", "/Infos/Info")) {
      if (AttrInt(node, "levelId") != levelId) continue;
      found = true;
      const int time = AttrInt(node, "time");
      const int mapId = AttrInt(node, "mapId");
      const int music = AttrInt(node, "music");
      if (time <= 0 || time > kLongestClock)
        return level + ": MapInfo time " + std::to_string(time) + " is not 1.." + std::to_string(kLongestClock);
      // With maps at 5, a mapId of 5 gives "mapId 5 is not one of 0..4". A count of 0 skips the
      // upper limit, and OutOf then gets 1 because count - 1 would wrap round on an unsigned 0.
      if (mapId < 0 || (maps && static_cast<size_t>(mapId) >= maps)) return level + ": MapInfo " + OutOf("mapId", mapId, maps ? maps : 1);
      if (music < 0 || (tracks && static_cast<size_t>(music) >= tracks)) return level + ": MapInfo " + OutOf("music", music, tracks ? tracks : 1);
    }
    if (!found) return level + ": MapInfo has no entry with levelId " + std::to_string(levelId);
    const auto enemies = XmlManager::GetXml("EnemyList", "/Infos/level" + std::to_string(levelId) + "/Info");
    // An empty enemy list passes, as there is no entry to fail.
    for (const auto& node : enemies) {
      if (AttrInt(node, "enemyId") <= 0)
        return level + ": EnemyList enemyId " + Attr(node, "enemyId") + " is not an enemy";
      for (const char* a : {"hp", "atk", "thinkTime"})
        if (AttrFloat(node, a) < 0) return level + ": EnemyList " + a + " " + Attr(node, a) + " is negative";
      // Negative pay would take the coins below 0, which the profile refuses to read.
      if (AttrInt(node, "addMoney") < 0) return level + ": EnemyList addMoney " + Attr(node, "addMoney") + " is negative";
    }
  } catch (const std::exception& e) {
    return level + ": " + e.what();
  }
  return "";
}
