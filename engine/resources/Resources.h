#pragma once
// Resources by path, relative to the resource folder and without extension:
//   sprite    "enemy/1001/idl_00"  -> <root>/enemy/1001/idl_00.png
//   folder    "enemy/1001"         -> every PNG in it, in name order
//   sheet     "Drug/Drug"          -> <root>/Drug/Drug.png + Drug.sheet, sub-sprites in name order;
//             one of them by        "Drug/Drug/<name>"
//   text      "xml/HeroInfo"       -> <root>/xml/HeroInfo.xml (or .txt)
//   clip      "Sound/button/click1"-> <root>/Sound/button/click1.wav (or .ogg); a folder as for sprites
//   font      "DejaVuSans"         -> <root>/Fonts/DejaVuSans.ttf, else the system's fonts
//   template  "Prefabs/tips"       -> a factory registered by code (scenes/)
//
// Atlases: "<group>.atlas" lists frames packed into pages "<group>-<n>.png",
// one line each: "<name> <page> <x> <y> <w> <h> <left> <top> <frame-w>
// <frame-h> <px> <py>", the sprite "<group>/<name>" being the page's rectangle
// x y w h, cut from a whole frame of frame-w x frame-h whose top-left lies
// left, top pixels before it (the rest was clear). A folder under the group
// ("hero/idle" of "hero.atlas", or the group itself) lists its frames.
//
// Pivots: a folder may hold sprites.txt, lines "<stem> <px> <py>" (normalised,
// from the bottom-left) and "* <px> <py>" for the folder's default; otherwise
// the centre. A .sheet holds lines "<name> <x> <y> <w> <h> [<px> <py>]",
// pixels from the picture's top-left. 100 pixels make one world unit.
//
// The same path always gives the same Sprite object (players compare them).
// A missing resource throws ResourceError naming the path.
//
// Scene use: every sprite or clip handed out marks its file as used by the
// current scene (or, through Reserve, by the next one). When a scene has been
// built the painter and the mixer let go of what the new scene has not asked
// for (they read it again on demand), except files under the prefixes kept
// across scenes (the interface art every scene shares).
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/resources/Template.h"

namespace engine {

struct ResourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Sprite {
  /// Resource path and last segment.
  std::string path, name;
  /// The picture file it is cut from.
  std::string file;
  /// Pixels within the file, x and y from the top-left.
  Rect rect;
  /// An atlas frame: the whole frame's size in pixels, of which the file keeps
  /// only `rect`, lying `trim` pixels right of and below the frame's top-left.
  /// Zero for a sprite that is all of `rect`.
  Vector2 frameSize{};
  Vector2 trim{};
  /// Normalised, from the whole frame's bottom-left.
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  /// The whole frame in pixels.
  Vector2 size() const { return frameSize.x > 0 ? frameSize : Vector2{rect.width, rect.height}; }
  /// Size in world units.
  Vector2 worldSize() const { return size() / pixelsPerUnit; }
  /// The part the file holds, in uv across the whole frame (v downward).
  Rect keptUv() const {
    if (frameSize.x <= 0 || frameSize.y <= 0) return {0, 0, 1, 1};
    return {trim.x / frameSize.x, trim.y / frameSize.y, rect.width / frameSize.x, rect.height / frameSize.y};
  }
};

/// The frames of a motion: a folder's or a sheet's sprites in order (LoadAllSprites).
using SpriteArray = std::vector<const Sprite*>;

struct AudioClip {
  std::string path, name, file;
  /// Seconds.
  float length = 0;
  int frequency = 0;
  int channels = 0;
};

struct Font {
  std::string name, file;
};

class Resources {
 public:
  explicit Resources(std::string root);
  const std::string& root() const { return root_; }

  void RegisterTemplate(const std::string& path, Template t);
  const Template& LoadTemplate(const std::string& path) const;
  const Template* FindTemplate(const std::string& path) const;
  std::vector<std::string> templatePaths() const;

  std::string LoadText(const std::string& path) const;
  bool HasText(const std::string& path) const;

  const Sprite* LoadSprite(const std::string& path);
  /// nullptr instead of an error.
  const Sprite* FindSprite(const std::string& path);
  /// A folder's or a sheet's sprites in name order; empty when there is neither.
  std::vector<const Sprite*> LoadAllSprites(const std::string& path);

  const AudioClip* LoadClip(const std::string& path);
  std::vector<const AudioClip*> LoadAllClips(const std::string& folder);

  const Font* LoadFont(const std::string& name);

  /// A new scene is being built: what is asked for from now on is its own.
  void BeginScene();
  /// Counts the scenes begun; the painter and the mixer compare it to notice a new one.
  uint64_t sceneCount() const { return scene_; }
  /// Marks the files of `sprites` as used by the next scene (a background load's preloads).
  void Reserve(const std::vector<const Sprite*>& sprites);
  /// Files under these resource paths ("ui/", "Sound/button/") are never let go.
  void KeepAcrossScenes(std::vector<std::string> prefixes);
  /// The file (as in Sprite::file, AudioClip::file) is used by the current
  /// scene, reserved for the next or kept across scenes.
  bool InUse(const std::string& file) const;

 private:
  void Use(const std::string& file, uint64_t scene);
  void Use(const std::vector<const Sprite*>& sprites, uint64_t scene);
  std::string File(const std::string& path, const char* ext) const;
  const Sprite* LoadSheet(const std::string& sheetPath);
  /// Loads the atlas that holds `path` or the folder `path` (itself or an
  /// ancestor named as a group); false if there is none.
  bool LoadAtlasFor(const std::string& path, bool includeSelf);
  void LoadAtlas(const std::string& group);
  Vector2 PivotFor(const std::string& folder, const std::string& stem);
  const AudioClip* ClipFromFile(const std::string& path, const std::string& file);

  std::string root_;
  std::map<std::string, Template> templates_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::vector<const Sprite*>> lists_;
  std::map<std::string, std::map<std::string, Vector2>> pivots_;  // folder -> stem -> pivot
  std::map<std::string, bool> atlases_;                            // group -> it exists (once looked for)
  uint64_t scene_ = 0;
  std::map<std::string, uint64_t> lastUse_;  // file -> the last scene that asked for it
  std::vector<std::string> kept_;           // full path prefixes
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::map<std::string, std::unique_ptr<Font>> fonts_;
};

/// Width and height of a PNG from its header; false if it is not a PNG.
bool ReadPngSize(const std::string& file, int& width, int& height);
/// Length and format of a PCM WAV file; false if it is not one.
bool ReadWavInfo(const std::string& file, float& seconds, int& frequency, int& channels);
/// The same for an Ogg Vorbis file; false when it is not one.
bool ReadOggInfo(const std::string& file, float& seconds, int& frequency, int& channels);

}  // namespace engine
