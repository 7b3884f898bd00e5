#pragma once
// The player's settings: the music and sound volumes, full screen, and the
// fight's key and pad bindings (Controls). They live in a document of their
// own, "Settings" (the player's folder's Settings.xml, written the first time
// something changes; until then the shipped one is read), saved through the same store as the game's documents: a
// temporary file synced and renamed over the old one; a copy that does not
// parse is kept aside as Settings.xml.bad and the shipped defaults are used.
// A single value that does not read (a scancode of no key the game knows, a
// volume outside 0 to 1, a key bound twice) is logged and takes its default.
//
// The music and sound switches of the menus are GameSetting's and are not
// saved; the volumes here scale what those switches let play.
namespace engine {
class Engine;
}

class Settings {
 public:
  Settings() = delete;
  static constexpr const char* kDocument = "Settings";

  /// 0..1.
  static inline float musicVolume = 1;
  static inline float soundVolume = 1;
  /// The game opens full screen.
  static inline bool fullscreen = false;

  /// Reads the player's document (the shipped one while there is none) into
  /// the fields above and into Controls.
  static void Load();
  /// Writes the fields and every binding as one commit. False when the folder
  /// cannot be written: the store keeps them and saves them later.
  static bool Save();
  /// The launch defaults, without touching the document (tests).
  static void Reset();
  /// The volumes onto the engine's mixer: music to its music group, sound to
  /// its voice and effect groups.
  static void ApplyVolumes(engine::Engine& engine);
};
