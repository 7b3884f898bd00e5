// Helpers for the art tests: read the generated resource folder with plain file access.
// Characters' and effects' frames live in atlases: see atlasFrames.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace art_test {

inline std::filesystem::path resourceDir() { return std::filesystem::path(BB_DEFAULT_RESOURCE_DIR); }

// File stems of the PNGs directly inside `folder`, in name order (the loader's order).
inline std::vector<std::string> pngStems(const std::filesystem::path& folder) {
  std::vector<std::string> v;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".png") v.push_back(e.path().stem().string());
  std::sort(v.begin(), v.end());
  return v;
}

struct PngSize {
  int w = 0, h = 0;
  bool ok = false;
};

// Width and height from the PNG header; no decoder needed.
inline PngSize pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char b[24] = {};
  in.read(reinterpret_cast<char*>(b), 24);
  PngSize s;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (!in || !std::equal(sig, sig + 8, b)) return s;
  auto be = [&](int o) { return int(b[o]) << 24 | int(b[o + 1]) << 16 | int(b[o + 2]) << 8 | int(b[o + 3]); };
  s.w = be(16);
  s.h = be(20);
  s.ok = true;
  return s;
}

// One frame of an atlas ("<group>.atlas" beside its pages "<group>-<n>.png").
struct AtlasFrame {
  std::string name;  // under the group: "idle/00", or "idl_00" when the group is the folder
  int page = -1, x = 0, y = 0, w = 0, h = 0, left = 0, top = 0, frameW = 0, frameH = 0;
  double px = -1, py = -1;
  bool ok = false;   // the line read whole
};

inline std::vector<AtlasFrame> atlasFrames(const std::filesystem::path& atlasFile) {
  std::vector<AtlasFrame> v;
  std::ifstream in(atlasFile);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream l(line);
    AtlasFrame f;
    f.ok = static_cast<bool>(l >> f.name >> f.page >> f.x >> f.y >> f.w >> f.h >> f.left >> f.top >> f.frameW >>
                             f.frameH >> f.px >> f.py);
    v.push_back(f);
  }
  return v;
}

// The atlas that holds the frames of `folder` (a folder under the resource
// root, as the game names it), found as the loader finds it; empty if none.
inline std::filesystem::path atlasOf(const std::string& folder, std::string* group = nullptr) {
  std::string g = folder;
  for (;;) {
    const auto file = resourceDir() / (g + ".atlas");
    if (std::filesystem::is_regular_file(file)) {
      if (group) *group = g;
      return file;
    }
    const size_t slash = g.rfind('/');
    if (slash == std::string::npos) return {};
    g.resize(slash);
  }
}

// The frames of a folder the game loads as one, in name order: its own
// PNGs, or its frames in an atlas.
inline std::vector<AtlasFrame> folderFrames(const std::string& folder) {
  std::string group;
  const auto file = atlasOf(folder, &group);
  std::vector<AtlasFrame> out;
  if (file.empty()) return out;
  const std::string under = folder == group ? "" : folder.substr(group.size() + 1) + "/";
  for (auto& f : atlasFrames(file))
    if (f.name.rfind(under, 0) == 0 && f.name.find('/', under.size()) == std::string::npos) {
      f.name = f.name.substr(under.size());
      out.push_back(f);
    }
  std::sort(out.begin(), out.end(), [](const AtlasFrame& a, const AtlasFrame& b) { return a.name < b.name; });
  return out;
}

inline std::vector<std::string> frameStems(const std::string& folder) {
  std::vector<std::string> v = pngStems(resourceDir() / folder);
  for (const auto& f : folderFrames(folder)) v.push_back(f.name);
  std::sort(v.begin(), v.end());
  return v;
}

// Number of frames of a folder named 00, 01, ... with no gaps (-1 if any gap or stray frame).
inline int contiguousFrames(const std::string& folder, const std::string& prefix = "") {
  int n = 0;
  for (const std::string& s : frameStems(folder)) {
    if (s.rfind(prefix, 0) != 0) continue;
    char want[16];
    std::snprintf(want, sizeof want, "%s%02d", prefix.c_str(), n);
    if (s != want) return -1;
    ++n;
  }
  return n;
}

}  // namespace art_test
