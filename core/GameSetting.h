#pragma once
// Process-wide switches and values that survive a change of scene. Every
// launch starts from these defaults; nothing here is saved.
namespace engine {
class FieldWriter;
}

class GameSetting {
 public:
  GameSetting() = delete;

  static inline bool isMusic = true;
  static inline bool isSound = true;
  /// The level chosen on the level-select screen.
  static inline int curLevelId = 0;
  /// A fight is running: the clock, spawning, enemies and the hero's control depend on it.
  static inline bool isGame = false;
  /// While set, nothing reaches the host.
  static inline bool isTest = true;
  /// The development keys answer (R a test blow, T a big potion at the
  /// hero's feet, Y a random potion, B saves the pack): --dev, a script's
  /// "dev" line, or a test.
  static inline bool isDev = false;
  /// The scene the loading screen opens next.
  static inline int NextSceneId = 0;
  /// The ground band the hero walks in (world y).
  static inline float MaxGroundHeight = -0.5f;
  static inline float MinGroundHeight = -2.0f;

  static constexpr int level_mainMenu = 0;
  static constexpr int level_select = 1;
  static constexpr int level_loading = 2;
  static constexpr int level_play = 3;

  /// Back to the launch defaults (a fresh process; tests).
  static void Reset();
  static void Dump(engine::FieldWriter& f);
};
