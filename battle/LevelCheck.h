#pragma once
// Whether a level can be played with the documents as they stand: its
// "MapInfo" entry exists and holds a sane clock, background and track, and
// its "EnemyList" entries parse and name enemies the game has. A bad hand edit then gives a clear message
// instead of a battle frozen by an exception halfway through its set-up.
#include <cstddef>
#include <functional>
#include <string>

/// "" when the level can be played, else what is wrong. maps and tracks are
/// the counts the battle scene offers (0: not known, not checked);
/// knownEnemy, when given, tells whether an enemy id has a template.
std::string LevelProblem(int levelId, size_t maps, size_t tracks,
                         const std::function<bool(int)>& knownEnemy = nullptr);
/// The template path of an enemy id, as the battle spawns it.
std::string EnemyTemplatePath(int enemyId);
