#pragma once
// The levels, in stages of three: the level select shows one column a stage
// (its banner "ui/select/stage_<n>", its boss badge), the third level of each
// closes with its boss, its levels fight on its background (their "MapInfo"
// mapId is the stage's number) and kills there drop potions of its sizes.
// The documents hold the levels themselves, one entry a level: "levelLock"
// and "level_01" (name, open), "MapInfo" (clock, background, music) and
// "EnemyList" (the waves). The art generator paints every stage's
// background and banner, stopping with an error naming one it cannot.
// Plain values only, so the generators can read it too.

struct LevelStage {
  /// The battle background of its levels.
  const char* background;
  /// The boss its third level ends with (enemies/BossKinds.h).
  int boss;
  /// Percent chances that a kill's potion is a small or a middle one; a big one takes the rest.
  int dropSmall, dropMiddle;
};

inline constexpr int kLevelsPerStage = 3;

inline constexpr LevelStage kLevelStages[] = {
    {"map/bg_01", 2001, 50, 30},  // city street: levels 0-2
    {"map/bg_02", 2002, 30, 50},  // rock club: 3-5
    {"map/bg_03", 2003, 20, 30},  // festival field: 6-8
    {"map/bg_04", 2004, 20, 30},  // frozen rooftop: 9-11
};

inline constexpr int kStageCount = sizeof(kLevelStages) / sizeof(kLevelStages[0]);
/// Levels 0 to kLevelCount - 1.
inline constexpr int kLevelCount = kStageCount * kLevelsPerStage;

/// The stage of level `levelId`; a level past the last stage counts as the last, one below 0 as the first.
constexpr int StageOfLevel(int levelId) {
  if (levelId < 0) return 0;
  return levelId / kLevelsPerStage < kStageCount ? levelId / kLevelsPerStage : kStageCount - 1;
}

/// The level whose fight ends with the stage's boss.
constexpr bool IsBossLevel(int levelId) {
  return levelId >= 0 && levelId < kLevelCount && levelId % kLevelsPerStage == kLevelsPerStage - 1;
}

constexpr bool StageRowsAreSound() {
  for (const LevelStage& s : kLevelStages)
    if (!s.background || s.boss <= 2000 || s.dropSmall < 0 || s.dropMiddle < 0 || s.dropSmall + s.dropMiddle > 100)
      return false;
  return kStageCount > 0;
}
static_assert(StageRowsAreSound(), "kLevelStages: a stage without a background, a boss id of 2000 or below, or "
                                   "drop chances outside 0..100");
