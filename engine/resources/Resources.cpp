/*
 * Turns resource paths into templates, text, sprites, sound clips and fonts found under a root
 * folder, reading only headers and description files, not pixels or samples. Sprites, clips and
 * fonts are built on first request and kept in maps of unique_ptr, so the pointers handed out stay
 * good while the maps grow. Sprites can come from single pictures, atlases or sheets, and all of
 * them end up in one map by path. Beside that, each file is stamped with the number of the scene
 * that last asked for it; BeginScene moves the number on, and InUse compares the two to tell what
 * the current scene still needs.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace engine {

Resources::Resources(std::string root) : root_(std::move(root)) {}

std::string Resources::File(const std::string& path, const char* ext) const {
  // The extension is appended as text, not swapped in, so a dot in a resource name survives: "a.b"
  // becomes "a.b.png".
  return (fs::path(root_) / (path + ext)).string();
}

// --- Templates ------------------------------------------------------------------

void Resources::RegisterTemplate(const std::string& path, Template t) { templates_[path] = std::move(t); }

const Template* Resources::FindTemplate(const std::string& path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

const Template& Resources::LoadTemplate(const std::string& path) const {
  if (const Template* t = FindTemplate(path)) return *t;
  throw ResourceError("no template \"" + path + "\"");
}

std::vector<std::string> Resources::templatePaths() const {
  std::vector<std::string> out;
  for (auto& [p, t] : templates_) out.push_back(p);
  return out;
}

// --- Text -----------------------------------------------------------------------

bool Resources::HasText(const std::string& path) const {
  return fs::is_regular_file(File(path, ".xml")) || fs::is_regular_file(File(path, ".txt"));
}

std::string Resources::LoadText(const std::string& path) const {
  // When both files exist the .xml one wins.
  for (const char* ext : {".xml", ".txt"}) {
    std::ifstream in(File(path, ext), std::ios::binary);
    if (!in) continue;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  throw ResourceError("no text resource \"" + path + "\" under " + root_);
}

// --- Sprites ----------------------------------------------------------------------

Vector2 Resources::PivotFor(const std::string& folder, const std::string& stem) {
  // The folder's table is read once. A folder without sprites.txt gets an empty table, which is
  // kept too, so the file is not looked for again.
  auto it = pivots_.find(folder);
  if (it == pivots_.end()) {
    std::map<std::string, Vector2> table;
    std::ifstream in((fs::path(root_) / folder / "sprites.txt").string());
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream l(line);
      std::string name;
      Vector2 p;
      // A line that does not hold a name and two numbers is passed over; a repeated name takes its
      // last line.
      if (l >> name >> p.x >> p.y) table[name] = p;
    }
    it = pivots_.emplace(folder, std::move(table)).first;
  }
  if (auto p = it->second.find(stem); p != it->second.end()) return p->second;
  // "*" is the folder's default pivot; without it a sprite pivots at its centre.
  if (auto p = it->second.find("*"); p != it->second.end()) return p->second;
  return {0.5f, 0.5f};
}

// Tries the cache, a picture file of its own, an atlas above it, then a sheet named by its parent
// path; the first hit wins. Each hit stamps the file for the current scene, cached ones too, or a
// sprite reused from an earlier scene would count as unused. A miss is not remembered, so asking
// again repeats the file checks.
const Sprite* Resources::FindSprite(const std::string& path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) {
    Use(it->second->file, scene_);
    return it->second.get();
  }
  const std::string file = File(path, ".png");
  int w = 0, h = 0;
  if (ReadPngSize(file, w, h)) {
    auto s = std::make_unique<Sprite>();
    s->path = path;
    const size_t slash = path.rfind('/');
    s->name = slash == std::string::npos ? path : path.substr(slash + 1);
    s->file = file;
    s->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    s->pivot = PivotFor(slash == std::string::npos ? "" : path.substr(0, slash), s->name);
    Use(file, scene_);
    return (sprites_[path] = std::move(s)).get();
  }
  // The path names a sprite here, so the atlas search starts at its parent. True only says that an
  // atlas covers the path; whether it holds this sprite is seen in the map afterwards.
  if (LoadAtlasFor(path, false))
    if (auto it = sprites_.find(path); it != sprites_.end()) {
      Use(it->second->file, scene_);
      return it->second.get();
    }
  // A sprite inside a sheet: "Drug/Drug/<name>".
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && fs::is_regular_file(File(path.substr(0, slash), ".sheet"))) {
    LoadSheet(path.substr(0, slash));
    if (auto it = sprites_.find(path); it != sprites_.end()) {
      Use(it->second->file, scene_);
      return it->second.get();
    }
  }
  return nullptr;
}

const Sprite* Resources::LoadSprite(const std::string& path) {
  if (const Sprite* s = FindSprite(path)) return s;
  throw ResourceError("no sprite \"" + path + "\" under " + root_);
}

// The results are left in sprites_ and lists_, where the callers look for them; the return value
// carries nothing.
const Sprite* Resources::LoadSheet(const std::string& sheetPath) {
  // Reading a sheet twice would replace its Sprite objects and leave pointers handed out earlier
  // dangling.
  if (lists_.count(sheetPath)) return nullptr;
  const std::string image = File(sheetPath, ".png");
  int w = 0, h = 0;
  if (!ReadPngSize(image, w, h)) throw ResourceError("sheet \"" + sheetPath + "\" has no picture");
  std::ifstream in(File(sheetPath, ".sheet"));
  std::vector<const Sprite*> list;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream l(line);
    auto s = std::make_unique<Sprite>();
    if (!(l >> s->name >> s->rect.x >> s->rect.y >> s->rect.width >> s->rect.height))
      throw ResourceError("sheet \"" + sheetPath + "\" line " + std::to_string(lineNo) + " is malformed");
    Vector2 p{0.5f, 0.5f};
    // The pivot is optional and taken only when both numbers are there.
    if (l >> p.x >> p.y) s->pivot = p;
    s->path = sheetPath + "/" + s->name;
    s->file = image;
    list.push_back(s.get());
    sprites_[s->path] = std::move(s);
  }
  // Names sort as plain text, so "run10" comes before "run2" unless the numbers are padded.
  std::sort(list.begin(), list.end(), [](const Sprite* a, const Sprite* b) { return a->name < b->name; });
  lists_[sheetPath] = list;
  return nullptr;
}

// Walks up the path until a group has an .atlas file. For "A/B/c" it tries "A/B" and then "A";
// with includeSelf it tries "A/B/c" first, as a folder of frames may itself be the group.
bool Resources::LoadAtlasFor(const std::string& path, bool includeSelf) {
  std::string group = path;
  if (!includeSelf) {
    const size_t slash = group.rfind('/');
    if (slash == std::string::npos) return false;
    group.resize(slash);
  }
  for (;;) {
    auto it = atlases_.find(group);
    if (it == atlases_.end()) {
      const bool exists = fs::is_regular_file(File(group, ".atlas"));
      // Absent atlases are remembered as well, so later searches through the same folders skip the
      // disk.
      it = atlases_.emplace(group, exists).first;
      if (exists) LoadAtlas(group);
    }
    // The nearest atlas ends the walk even if it lacks the sprite asked for; one higher up is not
    // tried.
    if (it->second) return true;
    const size_t slash = group.rfind('/');
    if (slash == std::string::npos) return false;
    group.resize(slash);
  }
}

void Resources::LoadAtlas(const std::string& group) {
  std::ifstream in(File(group, ".atlas"));
  std::string line;
  int lineNo = 0;
  std::map<std::string, std::vector<const Sprite*>> folders;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream l(line);
    std::string name;
    int page = -1;
    auto s = std::make_unique<Sprite>();
    // A frame is stored without its empty border: rect is the part on the page, trim its offset
    // inside the full frame. The two must fit together: with a frame 100 wide and trim.x 10, a
    // rect 90 wide passes and 91 is refused.
    if (!(l >> name >> page >> s->rect.x >> s->rect.y >> s->rect.width >> s->rect.height >> s->trim.x >> s->trim.y >>
          s->frameSize.x >> s->frameSize.y >> s->pivot.x >> s->pivot.y) ||
        page < 0 || s->rect.width <= 0 || s->rect.height <= 0 || s->frameSize.x < s->trim.x + s->rect.width ||
        s->frameSize.y < s->trim.y + s->rect.height)
      throw ResourceError("atlas \"" + group + "\" line " + std::to_string(lineNo) + " is malformed");
    s->path = group + "/" + name;
    // The name may hold folders of its own, so the split is made on the whole path: group "A" with
    // name "b/c1" gives folder "A/b" and sprite name "c1".
    const size_t slash = s->path.rfind('/');
    s->name = s->path.substr(slash + 1);
    s->file = File(group + "-" + std::to_string(page), ".png");
    folders[s->path.substr(0, slash)].push_back(s.get());
    sprites_[s->path] = std::move(s);
  }
  for (auto& [folder, list] : folders) {
    std::sort(list.begin(), list.end(), [](const Sprite* a, const Sprite* b) { return a->name < b->name; });
    // emplace leaves a list that already exists for the folder as it is.
    lists_.emplace(folder, std::move(list));
  }
}

std::vector<const Sprite*> Resources::LoadAllSprites(const std::string& path) {
  if (auto it = lists_.find(path); it != lists_.end()) {
    Use(it->second, scene_);
    return it->second;
  }
  if (fs::is_regular_file(File(path, ".sheet"))) {
    LoadSheet(path);
    Use(lists_[path], scene_);
    return lists_[path];
  }
  if (LoadAtlasFor(path, true))
    if (auto it = lists_.find(path); it != lists_.end()) {
      Use(it->second, scene_);
      return it->second;
    }
  std::vector<std::string> stems;
  const fs::path dir = fs::path(root_) / path;
  std::error_code ec;
  // A missing folder is no error: it gives an empty list, which is cached like any other.
  if (fs::is_directory(dir, ec))
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".png") stems.push_back(e.path().stem().string());
  std::sort(stems.begin(), stems.end());
  std::vector<const Sprite*> list;
  for (auto& s : stems)
    if (const Sprite* sp = FindSprite(path + "/" + s)) list.push_back(sp);
  // No Use call is needed here, as FindSprite has stamped each file already.
  lists_[path] = list;
  return list;
}

// --- Audio ----------------------------------------------------------------------------

const AudioClip* Resources::ClipFromFile(const std::string& path, const std::string& file) {
  auto c = std::make_unique<AudioClip>();
  c->path = path;
  const size_t slash = path.rfind('/');
  c->name = slash == std::string::npos ? path : path.substr(slash + 1);
  c->file = file;
  // The header is read before the clip is stored, so a broken file throws and leaves no entry
  // behind.
  if (file.ends_with(".wav") && !ReadWavInfo(file, c->length, c->frequency, c->channels))
    throw ResourceError("clip \"" + path + "\" is not a readable WAV file");
  if (file.ends_with(".ogg") && !ReadOggInfo(file, c->length, c->frequency, c->channels))
    throw ResourceError("clip \"" + path + "\" is not a readable Ogg Vorbis file");
  return (clips_[path] = std::move(c)).get();
}

const AudioClip* Resources::LoadClip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) {
    Use(it->second->file, scene_);
    return it->second.get();
  }
  // A .wav is preferred over an .ogg of the same name.
  for (const char* ext : {".wav", ".ogg"}) {
    const std::string file = File(path, ext);
    if (fs::is_regular_file(file)) {
      Use(file, scene_);
      return ClipFromFile(path, file);
    }
  }
  throw ResourceError("no audio clip \"" + path + "\" under " + root_);
}

std::vector<const AudioClip*> Resources::LoadAllClips(const std::string& folder) {
  std::vector<std::string> stems;
  std::error_code ec;
  const fs::path dir = fs::path(root_) / folder;
  if (fs::is_directory(dir, ec))
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && (e.path().extension() == ".wav" || e.path().extension() == ".ogg"))
        stems.push_back(e.path().stem().string());
  std::sort(stems.begin(), stems.end());
  // A clip present as both .wav and .ogg gives its stem twice; it is to be listed once.
  stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
  std::vector<const AudioClip*> out;
  for (auto& s : stems) out.push_back(LoadClip(folder + "/" + s));
  return out;
}

// --- Scene use ------------------------------------------------------------------------

void Resources::Use(const std::string& file, uint64_t scene) {
  // A sprite without a file has nothing to keep loaded.
  if (file.empty()) return;
  uint64_t& last = lastUse_[file];
  // The stamp never goes back: a file reserved for scene 4 and then used in scene 3 stays at 4, so
  // the reservation holds.
  last = std::max(last, scene);
}

void Resources::Use(const std::vector<const Sprite*>& sprites, uint64_t scene) {
  const std::string* previous = nullptr;  // a folder's frames mostly share a page
  for (const Sprite* s : sprites)
    if (!previous || s->file != *previous) {
      Use(s->file, scene);
      previous = &s->file;
    }
}

// From here on, files stamped only by earlier scenes are no longer in use. Reserve must therefore
// come before this call to carry a file into the new scene, since it stamps the number about to
// begin.
void Resources::BeginScene() { ++scene_; }

void Resources::Reserve(const std::vector<const Sprite*>& sprites) { Use(sprites, scene_ + 1); }

void Resources::KeepAcrossScenes(std::vector<std::string> prefixes) {
  // Prefixes are joined to the root just as File does it, because InUse compares them as text.
  // "Menu" also covers "MenuOld/a.png"; "Menu/" does not.
  for (auto& p : prefixes) kept_.push_back((fs::path(root_) / p).string());
}

bool Resources::InUse(const std::string& file) const {
  // At or above the current number: a file reserved for the next scene counts as in use already.
  if (auto it = lastUse_.find(file); it != lastUse_.end() && it->second >= scene_) return true;
  return std::any_of(kept_.begin(), kept_.end(), [&](const std::string& p) { return file.rfind(p, 0) == 0; });
}

// --- Fonts ------------------------------------------------------------------------------

const Font* Resources::LoadFont(const std::string& name) {
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
  // The game's own Fonts folder comes first, so a font shipped there wins over the system's copy.
  const std::vector<fs::path> places = {fs::path(root_) / "Fonts", "/usr/share/fonts/truetype/dejavu",
                                        "/usr/share/fonts/truetype", "/usr/local/share/fonts"};
  for (auto& dir : places) {
    const fs::path f = dir / (name + ".ttf");
    if (fs::is_regular_file(f)) {
      auto font = std::make_unique<Font>();
      font->name = name;
      font->file = f.string();
      return (fonts_[name] = std::move(font)).get();
    }
  }
  throw ResourceError("no font \"" + name + "\" (install fonts-dejavu-core)");
}

// --- File headers --------------------------------------------------------------------------

bool ReadPngSize(const std::string& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  // The 8-byte signature, then the first chunk's length, its type at 12, the width at 16 and the
  // height at 20.
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR") return false;
  // PNG numbers are big-endian: bytes 0, 0, 1, 0 make 256. A value with its top bit set turns
  // negative and fails the check below.
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  width = be(16);
  height = be(20);
  return width > 0 && height > 0;
}

bool ReadWavInfo(const std::string& file, float& seconds, int& frequency, int& channels) {
  std::ifstream in(file, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return false;
  // WAV numbers are little-endian, so the bytes are taken from the last to the first: 0x44, 0xAC,
  // 0, 0 make 44100.
  auto le = [](const unsigned char* p, int n) {
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
  };
  int bits = 0;
  bool haveFmt = false;
  unsigned char hdr[8];
  while (in.read(reinterpret_cast<char*>(hdr), 8)) {
    const std::string id(reinterpret_cast<char*>(hdr), 4);
    const unsigned size = le(hdr + 4, 4);
    if (id == "fmt ") {
      unsigned char f[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) return false;
      channels = static_cast<int>(le(f + 2, 2));
      frequency = static_cast<int>(le(f + 4, 4));
      bits = static_cast<int>(le(f + 14, 2));
      haveFmt = true;
      // Skips what is left of a longer format chunk. Chunks are padded to an even length, and the
      // padding byte is not counted in size.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (id == "data") {
      // The length can be reckoned only once the format is known, so a data chunk ahead of it
      // fails the file.
      if (!haveFmt || channels <= 0 || frequency <= 0 || bits <= 0) return false;
      // Bytes over bytes per second: 352800 bytes of 16-bit stereo at 44100 Hz are 352800 / (2 * 2
      // * 44100) = 2 seconds.
      seconds = static_cast<float>(size) / static_cast<float>(channels * (bits / 8) * frequency);
      return true;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return false;
}

// The browser build ships its music as Ogg Vorbis. The first page holds the
// identification header; the last page's granule position is the length in
// samples, which the encoder keeps from the WAV, so the length comes out as
// the WAV's, to the bit.
bool ReadOggInfo(const std::string& file, float& seconds, int& frequency, int& channels) {
  std::ifstream in(file, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto byte = [&](size_t i) { return static_cast<unsigned char>(data[i]); };
  auto le = [&](size_t at, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | byte(at + static_cast<size_t>(i));
    return v;
  };
  if (data.size() < 28 || data.compare(0, 4, "OggS") != 0) return false;
  // A page header is 27 bytes plus a segment table whose length is in byte 26; with one segment
  // the packet starts at 28.
  const size_t packet = 27 + byte(26);
  if (data.size() < packet + 16 || byte(packet) != 1 || data.compare(packet + 1, 6, "vorbis") != 0) return false;
  // The packet type, "vorbis" and a 4-byte version fill the first 11 bytes; the channel count and
  // the sample rate follow.
  channels = byte(packet + 11);
  frequency = static_cast<int>(le(packet + 12, 4));
  // The granule position takes bytes 6 to 13 of a page header, hence the 14 bytes that must follow
  // the last "OggS".
  const size_t last = data.rfind("OggS");
  if (last == std::string::npos || last + 14 > data.size() || channels <= 0 || frequency <= 0) return false;
  const uint64_t samples = le(last + 6, 8);
  // As ReadWavInfo reckons it from the 16-bit data the samples came from.
  const uint64_t size = samples * static_cast<uint64_t>(channels) * 2;
  // 88200 stereo samples at 44100 Hz become 352800 bytes, divided by 176400 a second: 2 seconds,
  // through the same float division as a 16-bit WAV.
  seconds = static_cast<float>(size) / static_cast<float>(channels * 2 * frequency);
  return true;
}

}  // namespace engine
