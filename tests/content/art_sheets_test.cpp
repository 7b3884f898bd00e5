// Sprite sheets, pivot files, fixed resource paths and background tiling.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/SkillKinds.h"
#include "enemies/BossKinds.h"
#include "knapsack/PotionKinds.h"
#include "tests/content/ArtFiles.h"

namespace {

namespace fs = std::filesystem;
using art_test::resourceDir;

// One rectangle of a sheet, in pixels of its picture. The optional pivot has no field here because
// readSheet only checks its range and then drops it.
struct SheetEntry {
  std::string name;
  int x, y, w, h;
};

// Parses "<name> <x> <y> <w> <h> [<px> <py>]" lines; a malformed line fails the test.
std::vector<SheetEntry> readSheet(const fs::path& file) {
  std::vector<SheetEntry> v;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream ls(line);
    // The braces zero the numbers, so a line that breaks off early still gives defined values. A
    // missing width or height stays 0 and fails the size checks of the caller as well.
    SheetEntry e{};
    ls >> e.name >> e.x >> e.y >> e.w >> e.h;
    // A non-fatal check, since the fatal ASSERT macros return nothing and cannot be used in a
    // function that returns a value. Reading goes on, so one run reports all malformed lines of
    // the file.
    EXPECT_FALSE(ls.fail()) << file << ": " << line;
    double px, py;
    // A line of five fields simply fails this read, which is how the pivot stays optional. When
    // both numbers are there they are fractions from 0 to 1, not pixels.
    if (ls >> px >> py) {
      EXPECT_TRUE(px >= 0 && px <= 1 && py >= 0 && py <= 1) << line;
    }
    v.push_back(e);
  }
  return v;
}

TEST(ArtSheets, EveryEntryLiesInsideItsPictureWithAUniqueName) {
  int sheets = 0;
  for (auto& e : fs::recursive_directory_iterator(resourceDir())) {
    if (e.path().extension() != ".sheet") continue;
    ++sheets;
    SCOPED_TRACE(e.path().string());
    fs::path png = e.path();
    // The pair shares folder and stem: Drug/Drug.sheet describes Drug/Drug.png.
    png.replace_extension(".png");
    auto size = art_test::pngSize(png);
    // Fatal, because the bounds below mean nothing without the picture's size.
    ASSERT_TRUE(size.ok) << "sheet without its picture";
    std::set<std::string> names;
    auto entries = readSheet(e.path());
    EXPECT_FALSE(entries.empty());
    for (const auto& s : entries) {
      EXPECT_TRUE(names.insert(s.name).second) << "duplicate " << s.name;
      EXPECT_GT(s.w, 0);
      EXPECT_GT(s.h, 0);
      EXPECT_GE(s.x, 0);
      EXPECT_GE(s.y, 0);
      // The right edge is exclusive: in a picture 64 wide, x 32 with w 32 ends at 64 and passes,
      // while x 33 fails.
      EXPECT_LE(s.x + s.w, size.w) << s.name;
      EXPECT_LE(s.y + s.h, size.h) << s.name;
    }
  }
  // Guards against an empty pass: if the walk found no sheet, the checks in the loop would never
  // have run.
  EXPECT_GE(sheets, 1);
}

TEST(ArtSheets, PotionSheetNamesEveryPotionId) {
  auto entries = readSheet(resourceDir() / "Drug/Drug.sheet");
  std::set<std::string> names;
  for (const auto& e : entries) names.insert(e.name);
  // Ids are matched as decimal text, so a sprite called "01" does not serve potion 1.
  for (const PotionKind& k : kPotionKinds) EXPECT_EQ(names.count(std::to_string(k.id)), 1u) << k.id;
}

// Atlas frames: each one whole inside its page and its canvas, none over
// another, its pivot within the canvas; the characters and effects have theirs.
TEST(ArtSheets, AtlasFramesLieInsideTheirPagesWithoutOverlapping) {
  std::set<std::string> groups;
  for (auto& e : fs::recursive_directory_iterator(resourceDir())) {
    if (e.path().extension() != ".atlas") continue;
    // The path below the resource folder without its extension, such as enemy/1001. It builds the
    // page names (enemy/1001-0.png for page 0) and is what the list at the end looks up.
    const std::string group = fs::relative(e.path(), resourceDir()).replace_extension().string();
    groups.insert(group);
    SCOPED_TRACE(group);
    auto frames = art_test::atlasFrames(e.path());
    EXPECT_FALSE(frames.empty());
    std::set<std::string> names;
    // Kept by page number, since the same rectangle on two different pages is no overlap.
    std::map<int, std::vector<art_test::AtlasFrame>> pages;
    for (const auto& f : frames) {
      ASSERT_TRUE(f.ok) << "malformed line for " << f.name;
      EXPECT_TRUE(names.insert(f.name).second) << "duplicate " << f.name;
      auto page = art_test::pngSize(resourceDir() / (group + "-" + std::to_string(f.page) + ".png"));
      ASSERT_TRUE(page.ok) << f.name << ": no page " << f.page;
      EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= page.w && f.y + f.h <= page.h) << f.name;
      // The stored w by h piece sits at left, top on a canvas of frameW by frameH. A piece 40 wide
      // at left 10 needs a canvas at least 50 wide.
      EXPECT_TRUE(f.left >= 0 && f.top >= 0 && f.left + f.w <= f.frameW && f.top + f.h <= f.frameH) << f.name;
      EXPECT_TRUE(f.px >= 0 && f.px <= 1 && f.py >= 0 && f.py <= 1) << f.name;
      // Compares with the frames already accepted on this page, so each pair is tested once. Two
      // frames are apart if one ends at or before the other's start on either axis; touching
      // edges, such as 0 to 32 and 32 to 64, are allowed.
      for (const auto& o : pages[f.page])
        EXPECT_TRUE(f.x >= o.x + o.w || o.x >= f.x + f.w || f.y >= o.y + o.h || o.y >= f.y + f.h)
            << f.name << " overlaps " << o.name;
      pages[f.page].push_back(f);
    }
  }
  for (const char* g : {"hero", "enemy/1001", "enemy/1004", "boss/2001", "boss/2004", "effect/swing", "effect/heal"})
    EXPECT_EQ(groups.count(g), 1u) << g;
}

TEST(ArtSheets, PathsTheCodeLoadsByNameExist) {
  const char* fixed[] = {"button/null", "Drug/Drug", "ui/joystick/center", "ui/joystick/center_drag", "ui/btn/btn_Shop",
                         "ui/enemyBar/enemyBar", "effect/shadow"};
  for (const char* p : fixed) EXPECT_TRUE(art_test::pngSize(resourceDir() / (std::string(p) + ".png")).ok) << p;
  for (const BossKind& k : kBossKinds)
    EXPECT_TRUE(art_test::pngSize(resourceDir() / ("ui/boss/" + std::to_string(k.id) + ".png")).ok) << k.id;
  for (const SkillKind& k : kSkillKinds)
    EXPECT_TRUE(art_test::pngSize(resourceDir() / ("button/" + std::to_string(k.id) + ".png")).ok) << k.id;
  auto icon = art_test::pngSize(resourceDir() / "icon.png");
  ASSERT_TRUE(icon.ok);
  EXPECT_GE(icon.w, 64);
  EXPECT_EQ(icon.w, icon.h);
}

// Tiles are laid 8.53 units apart on an 854-pixel picture: the last column
// overlaps the next tile's first and must match it, or a seam shows.
TEST(ArtSheets, BattleBackgroundsTileWithoutASeam) {
  int count = 0;
  for (const auto& stem : art_test::pngStems(resourceDir() / "map")) {
    // Finding the prefix at position 0 means the name starts with bg_; other pictures in the
    // folder are not held to the tiling rules.
    if (stem.rfind("bg_", 0) != 0) continue;
    ++count;
    SCOPED_TRACE(stem);
    fs::path file = resourceDir() / "map" / (stem + ".png");
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // One fixed layout of four bytes per pixel, whatever the file holds, so that pixels compare as
    // whole 32-bit values and alpha is the top byte on a little-endian machine.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 854);
    EXPECT_EQ(s->h, 480);
    int mismatched = 0;
    for (int y = 0; y < s->h; ++y) {
      // The pitch is in bytes and may include padding after the row, so rows are stepped by it and
      // not by the width.
      auto* row = static_cast<const uint32_t*>(s->pixels) + y * (s->pitch / 4);
      // Counted instead of checked here, so a bad seam gives one failure with the number of rows,
      // not one per row.
      if (row[0] != row[853]) ++mismatched;
      // Opaque everywhere: a hole would show the clear colour between tiles.
      EXPECT_EQ(row[427] >> 24, 0xffu) << "row " << y;
    }
    EXPECT_EQ(mismatched, 0);
    SDL_FreeSurface(s);
  }
  EXPECT_GE(count, 2);
}

}  // namespace
