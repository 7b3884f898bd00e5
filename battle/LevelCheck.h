#pragma once
// Whether a level can be played with the documents as they stand: its
// "MapInfo" entry exists and holds a sane clock, background and track, and
// its "EnemyList" has entries that parse, each number within bounds. A bad
// hand edit then gives a clear message instead of a battle frozen by an
// exception halfway through its set-up, a fight won with nobody in it, or a
// number too large for the arithmetic of a blow.
#include <cstddef>
#include <string>
#include <vector>

#include "battle/EnemySpawnData.h"

/// "" when the level can be played, else what is wrong. maps and tracks are
/// the counts the battle scene offers (0: not known, not checked).
std::string LevelProblem(int levelId, size_t maps, size_t tracks);

/// The level's spawn list as "EnemyList" gives it, every entry checked:
/// "" and the list, or what is wrong (a level with no entry included).
std::string ReadSpawnList(int levelId, std::vector<EnemySpawnData>& out);

/// The most any number of a spawn entry may be (a thinking time too, in
/// seconds): far above the game's, far below what overflows a blow's arithmetic.
inline constexpr float kMostEnemyValue = 1e7f;
