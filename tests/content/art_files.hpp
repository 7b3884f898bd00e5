// Helpers for the art tests: read the generated resource folder with plain file access.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bbtest {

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

// Number of frames of a folder whose files are 00.png, 01.png, ... with no gaps (-1 if any gap or stray file).
inline int contiguousFrames(const std::filesystem::path& folder, const std::string& prefix = "") {
  int n = 0;
  for (const std::string& s : pngStems(folder)) {
    if (s.rfind(prefix, 0) != 0) continue;
    char want[16];
    std::snprintf(want, sizeof want, "%s%02d", prefix.c_str(), n);
    if (s != want) return -1;
    ++n;
  }
  return n;
}

}  // namespace bbtest
