#pragma once
// Whether a level can be played with the documents as they stand: its
// "MapInfo" entry exists and holds a sane clock, background and track, and
// its "EnemyList" entries parse. A bad hand edit then gives a clear message
// instead of a battle frozen by an exception halfway through its set-up.
#include <cstddef>
#include <string>

/// "" when the level can be played, else what is wrong. maps and tracks are
/// the counts the battle scene offers (0: not known, not checked).
std::string LevelProblem(int levelId, size_t maps, size_t tracks);
