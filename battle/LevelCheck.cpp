/*
 * Checks a level's XML data and reports the first problem found as text, with an empty string
 * meaning the level can be played. ReadSpawnList turns the level's enemy rows into spawn entries,
 * refusing values out of range. LevelProblem checks the level's map entries first, then runs
 * ReadSpawnList on a list it throws away, so both hold enemies to the same rules. Standard
 * exceptions raised while reading are returned as text too.
 */
#include "battle/LevelCheck.h"

#include <cmath>
#include <stdexcept>

#include "data/XmlManager.h"
#include "data/XmlText.h"

namespace {
constexpr int kLongestClock = 24 * 3600;  // a day: longer is a typo

// The count must be at least 1, since count - 1 is unsigned and would wrap at 0. Value 7 with
// count 5 reads "7 is not one of 0..4".
std::string OutOf(const char* what, int value, size_t count) {
  return std::string(what) + " " + std::to_string(value) + " is not one of 0.." + std::to_string(count - 1);
}

// The casts drop the fraction, so the text shows whole numbers instead of six decimals.
std::string Bounds(float lo, float hi) {
  return std::to_string(static_cast<long long>(lo)) + ".." + std::to_string(static_cast<long long>(hi));
}
}  // namespace

// Use the list only when the result is empty: a refused row returns at once and leaves the earlier
// rows in it.
std::string ReadSpawnList(int levelId, std::vector<EnemySpawnData>& out) {
  using namespace xmltext;
  out.clear();
  const std::string level = "level" + std::to_string(levelId);
  try {
    for (const auto& node : XmlManager::GetXml("EnemyList", "/Infos/" + level + "/Info")) {
      EnemySpawnData d;
      d.enemyId = AttrInt(node, "enemyId");
      if (d.enemyId <= 0) return "EnemyList enemyId " + Attr(node, "enemyId") + " is not an enemy";
      struct Number {
        const char* name;
        // A reference into d, so storing the parsed number in the loop fills the entry itself.
        float& value;
        float most;
      } numbers[] = {{"hp", d.hp, kMostEnemyValue}, {"atk", d.atk, kMostEnemyValue}, {"thinkTime", d.thinkTime, kMostEnemyValue}};
      for (const Number& n : numbers) {
        n.value = AttrFloat(node, n.name);
        if (n.value < 0) return "EnemyList " + std::string(n.name) + " " + Attr(node, n.name) + " is negative";
        if (n.value > n.most)
          return "EnemyList " + std::string(n.name) + " " + Attr(node, n.name) + " is not within " + Bounds(0, n.most);
      }
      // Negative pay would take the coins below 0, which the profile refuses to read.
      d.addMoney = AttrInt(node, "addMoney");
      if (d.addMoney < 0) return "EnemyList addMoney " + Attr(node, "addMoney") + " is negative";
      if (d.addMoney > kMostEnemyValue)
        return "EnemyList addMoney " + Attr(node, "addMoney") + " is not within " + Bounds(0, kMostEnemyValue);
      out.push_back(d);
    }
  } catch (const std::exception& e) {
    out.clear();
    return e.what();
  }
  // Nobody to fight would win the level at once and open the next one.
  if (out.empty()) return "EnemyList has no enemy for " + level;
  return "";
}

// A maps or tracks count of 0 skips the upper limit for that id; negative ids are still refused.
std::string LevelProblem(int levelId, size_t maps, size_t tracks) {
  using namespace xmltext;
  const std::string level = "level " + std::to_string(levelId);
  try {
    bool found = false;
    for (const auto& node : XmlManager::GetXml("MapInfo", "/Infos/Info")) {
      // The loop does not stop at a match, so duplicate entries for the level are checked too.
      if (AttrInt(node, "levelId") != levelId) continue;
      found = true;
      const int time = AttrInt(node, "time");
      const int mapId = AttrInt(node, "mapId");
      const int music = AttrInt(node, "music");
      if (time <= 0 || time > kLongestClock)
        return level + ": MapInfo time " + std::to_string(time) + " is not 1.." + std::to_string(kLongestClock);
      // With 3 maps, mapId 3 is refused as not one of 0..2. With maps at 0 only a negative id gets
      // here, and passing 1 keeps the printed range at 0..0.
      if (mapId < 0 || (maps && static_cast<size_t>(mapId) >= maps)) return level + ": MapInfo " + OutOf("mapId", mapId, maps ? maps : 1);
      if (music < 0 || (tracks && static_cast<size_t>(music) >= tracks)) return level + ": MapInfo " + OutOf("music", music, tracks ? tracks : 1);
    }
    if (!found) return level + ": MapInfo has no entry with levelId " + std::to_string(levelId);
  } catch (const std::exception& e) {
    return level + ": " + e.what();
  }
  std::vector<EnemySpawnData> spawns;
  if (std::string problem = ReadSpawnList(levelId, spawns); !problem.empty()) return level + ": " + problem;
  return "";
}
