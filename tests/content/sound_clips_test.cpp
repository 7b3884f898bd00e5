// Checks the generated clips as the game and a listener meet them: files the
// scenes load exist and are well-formed PCM, nothing clips or pops, and music
// loops long enough and without a jump at the seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/BossKinds.h"
#include "enemies/EnemyKinds.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = BB_DEFAULT_RESOURCE_DIR;

struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<std::int16_t> samples;
  double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Walks the RIFF chunks the way a loader would; fails the test on anything off.
Wav readWav(const fs::path& file) {
  std::ifstream f(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  Wav w;
  EXPECT_GE(bytes.size(), 44u) << file;
  if (bytes.size() < 44) return w;
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0) << file;
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVE", 4), 0) << file;
  EXPECT_EQ(le32(bytes.data() + 4), bytes.size() - 8) << file << ": RIFF size";
  std::size_t pos = 12;
  bool haveFmt = false, haveData = false;
  while (pos + 8 <= bytes.size()) {
    const std::uint32_t size = le32(bytes.data() + pos + 4);
    const unsigned char* body = bytes.data() + pos + 8;
    if (pos + 8 + size > bytes.size()) {
      ADD_FAILURE() << file << ": chunk runs past the end";
      break;
    }
    if (std::memcmp(bytes.data() + pos, "fmt ", 4) == 0) {
      w.format = le16(body);
      w.channels = le16(body + 2);
      w.rate = static_cast<int>(le32(body + 4));
      w.bits = le16(body + 14);
      EXPECT_EQ(le32(body + 8), static_cast<std::uint32_t>(w.rate * w.channels * w.bits / 8)) << file;
      haveFmt = true;
    } else if (std::memcmp(bytes.data() + pos, "data", 4) == 0) {
      w.samples.resize(size / 2);
      std::memcpy(w.samples.data(), body, w.samples.size() * 2);
      haveData = true;
    }
    pos += 8 + size + (size & 1);
  }
  EXPECT_TRUE(haveFmt && haveData) << file;
  return w;
}

std::vector<fs::path> clipsUnder(const std::string& folder) {
  std::vector<fs::path> out;
  const fs::path dir = kRoot / folder;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".wav") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
  double acc = 0;
  for (std::size_t i = from; i < from + count; ++i) acc += double(s[i]) * s[i];
  return std::sqrt(acc / double(count));
}

// The clips that scene fields and resource paths refer to. Arrays the code
// indexes without checking (heSounds, skillSounds, huijianSound) must be full.
const char* const kRequired[] = {
    "Sound/button/click_01", "Sound/ui/sword",          "Sound/ui/ready_go",     "Sound/ui/boss_warn",
    "Sound/item/pickup",     "Sound/hero/he_01",        "Sound/hero/he_02",      "Sound/hero/baoqi",
    "Sound/hero/huijian_01", "Sound/hero/huijian_zhongji", "Sound/hero/skill_01", "Sound/hero/skill_02",
    "Sound/hero/skill_03",   "Sound/hero/skill_04",     "Sound/hero/skill_05",   "Sound/hero/hurt",
    "Sound/hero/die",        "Sound/hit/hit_01",        "Sound/hit/heavy_01",    "Music/menu",
    "Music/select",          "Music/battle_01",         "Music/battle_02",       "Music/battle_03",
    "Music/battle_boss",     "Music/revive",            "Music/win",             "Music/lose",
};

const char* const kLoops[] = {"Music/menu",      "Music/select",    "Music/battle_01", "Music/battle_02",
                              "Music/battle_03", "Music/battle_boss", "Music/revive"};

}  // namespace

TEST(SoundClips, EveryClipTheGameLoadsIsMonoPcm16) {
  std::vector<std::string> paths(std::begin(kRequired), std::end(kRequired));
  for (const OrdinaryEnemyKind& k : kOrdinaryEnemyKinds) paths.push_back("Sound/enemy/die_" + std::to_string(k.id));
  for (const BossKind& k : kBossKinds)
    for (const char* clip : {"hurt_01", "hurt_02", "hurt_03", "die", "he", "skill_01", "skill_02"})
      paths.push_back("Sound/boss/" + std::to_string(k.id) + "/" + clip);
  for (const auto& p : paths) {
    SCOPED_TRACE(p);
    const fs::path file = kRoot / (p + ".wav");
    ASSERT_TRUE(fs::exists(file));
    const Wav w = readWav(file);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    if (p.rfind("Sound/", 0) == 0) {
      EXPECT_EQ(w.rate, 44100);
      EXPECT_GT(w.seconds(), 0.03);
      EXPECT_LT(w.seconds(), 3.0) << "effects stay short";
    } else {
      EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
    }
  }
  // The button sounds are loaded as a folder and picked at random.
  EXPECT_GE(clipsUnder("Sound/button").size(), 2u);
}

TEST(SoundClips, NothingClipsPopsOrIsSilent) {
  auto all = clipsUnder("Sound");
  const auto music = clipsUnder("Music");
  all.insert(all.end(), music.begin(), music.end());
  ASSERT_FALSE(all.empty());
  for (const auto& file : all) {
    SCOPED_TRACE(file.string());
    const Wav w = readWav(file);
    ASSERT_FALSE(w.samples.empty());
    int peak = 0;
    for (auto s : w.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(peak, 32440) << "within 1% of full scale counts as clipping";
    EXPECT_GT(peak, 8000) << "too quiet to hear over the music";
    // A one-shot that starts away from zero clicks on every play. Loops start
    // mid-signal on purpose (their seam test covers them).
    const bool isLoop = std::find_if(std::begin(kLoops), std::end(kLoops), [&](const char* l) {
                          return file == kRoot / (std::string(l) + ".wav");
                        }) != std::end(kLoops);
    if (!isLoop) {
      EXPECT_LT(std::abs(int(w.samples.front())), 330);
    }
  }
}

TEST(SoundClips, MusicLoopsAreLongAndSeamless) {
  for (const char* path : kLoops) {
    SCOPED_TRACE(path);
    const Wav w = readWav(kRoot / (std::string(path) + ".wav"));
    ASSERT_GT(w.samples.size(), 1000u);
    EXPECT_GE(w.seconds(), 30.0);

    // The jump from the last sample back to the first must look like any
    // other step of the track, not like a cut.
    std::vector<int> steps;
    for (std::size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(w.samples.back() - w.samples.front()), p99) << "click at the loop point";

    // No fade at either end: a faded loop dips in level every time round.
    const std::size_t q = static_cast<std::size_t>(w.rate / 2);
    const double whole = rms(w.samples, 0, w.samples.size());
    EXPECT_GT(rms(w.samples, 0, q), 0.4 * whole);
    EXPECT_GT(rms(w.samples, w.samples.size() - q, q), 0.4 * whole);
  }
}

TEST(SoundClips, WinAndLoseJinglesEndInSilence) {
  // These play once (not looped), so they must ring out instead of stopping dead.
  for (const char* path : {"Music/win", "Music/lose"}) {
    SCOPED_TRACE(path);
    const Wav w = readWav(kRoot / (std::string(path) + ".wav"));
    ASSERT_GT(w.samples.size(), 1000u);
    EXPECT_GE(w.seconds(), 3.0);
    const std::size_t tail = static_cast<std::size_t>(w.rate / 20);
    EXPECT_LT(rms(w.samples, w.samples.size() - tail, tail), 100.0);
  }
}
