// Atlas frames by path and by folder, and which files a scene uses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Painter.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;
using engine::Rect;
using engine::Resources;
using engine::Sprite;
using engine::Vector2;

namespace {

struct ResourceFolder : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("bandbrawl-resources-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((dir / file).parent_path());
    std::ofstream(dir / file, std::ios::binary) << text;
  }
  // The header of a PNG of w x h: all the loader reads.
  void Png(const std::string& file, int w, int h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (int v : {w, h}) b += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    Write(file, b);
  }
};

TEST_F(ResourceFolder, AtlasFramesLoadByPathAndFolderWithTheirWholeFrame) {
  Write("chars.atlas",
        "# name page x y w h left top frame-w frame-h pivot-x pivot-y\n"
        "walk/01 0 10 0 4 6 2 1 8 8 0.5 0.25\n"
        "walk/00 1 0 0 8 8 0 0 8 8 0.5 0.25\n"
        "stand 0 0 0 2 2 3 3 8 8 0.5 0.5\n");
  Resources r(dir.string());
  const auto walk = r.LoadAllSprites("chars/walk");
  ASSERT_EQ(walk.size(), 2u);
  EXPECT_EQ(walk[0]->name, "00");
  EXPECT_EQ(walk[1]->path, "chars/walk/01");
  EXPECT_EQ(walk[1], r.LoadSprite("chars/walk/01")) << "one object per path";
  EXPECT_EQ(walk[0]->file, (dir / "chars-1.png").string());
  EXPECT_EQ(walk[1]->file, (dir / "chars-0.png").string());
  EXPECT_EQ(walk[1]->rect, (Rect{10, 0, 4, 6}));
  EXPECT_EQ(walk[1]->size(), (Vector2{8, 8})) << "the whole frame, not the kept part";
  EXPECT_EQ(walk[1]->worldSize(), (Vector2{0.08f, 0.08f}));
  EXPECT_EQ(walk[1]->pivot, (Vector2{0.5f, 0.25f}));
  EXPECT_EQ(walk[1]->keptUv(), (Rect{0.25f, 0.125f, 0.5f, 0.75f}));
  EXPECT_EQ(walk[0]->keptUv(), (Rect{0, 0, 1, 1}));
  const auto top = r.LoadAllSprites("chars");
  ASSERT_EQ(top.size(), 1u) << "the group's own frames; the walk's are in their folder";
  EXPECT_EQ(top[0], r.LoadSprite("chars/stand"));
  EXPECT_EQ(r.FindSprite("chars/walk/02"), nullptr);
  EXPECT_TRUE(r.LoadAllSprites("chars/run").empty());
}

TEST_F(ResourceFolder, AMalformedAtlasLineNamesTheAtlasAndLine) {
  const char* bad[] = {
      "f 0 0 0 4 4 6 0 8 8 0.5 0.5\n",  // kept part past the frame's right edge
      "f 0 0 0 0 4 0 0 8 8 0.5 0.5\n",  // nothing kept
      "f 0 0 0 4 4 0 0 8\n",           // too short
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    Write("odd.atlas", std::string("# header\n") + line);
    Resources r(dir.string());
    try {
      r.LoadSprite("odd/f");
      ADD_FAILURE() << "no error";
    } catch (const engine::ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find("\"odd\" line 2"), std::string::npos) << e.what();
    }
  }
}

// A file is in use from the scene that asked for it until the next scene
// begins without asking; a read-ahead carries into the next; kept prefixes always.
TEST_F(ResourceFolder, AFileIsInUseByTheScenesThatAskForIt) {
  Png("map/a.png", 4, 4);
  Png("map/b.png", 4, 4);
  Png("ui/button.png", 4, 4);
  Write("Sound/click.wav", "");
  Resources r(dir.string());
  r.KeepAcrossScenes({"ui/"});
  const std::string a = (dir / "map/a.png").string(), b = (dir / "map/b.png").string(),
                    button = (dir / "ui/button.png").string();
  r.BeginScene();
  r.LoadSprite("map/a");
  r.LoadSprite("ui/button");
  EXPECT_TRUE(r.InUse(a));
  EXPECT_FALSE(r.InUse(b));
  r.Reserve({r.LoadSprite("map/b")});
  r.BeginScene();
  EXPECT_FALSE(r.InUse(a)) << "the new scene has not asked for it";
  EXPECT_TRUE(r.InUse(b)) << "read ahead for this scene";
  EXPECT_TRUE(r.InUse(button)) << "kept across scenes";
  r.LoadAllSprites("map");
  EXPECT_TRUE(r.InUse(a)) << "asked for again, through its folder";
  r.BeginScene();
  EXPECT_FALSE(r.InUse(a) || r.InUse(b));
  EXPECT_TRUE(r.InUse(button));
}

// Vertices across a whole frame, cut to the part an atlas keeps.
TEST(CropToKept, AQuadStaysOneSmallerQuadAndTrianglesAreClipped) {
  Sprite s;
  s.rect = {0, 0, 4, 2};
  s.frameSize = {8, 8};
  s.trim = {2, 4};  // the kept part: u 0.25..0.75, v 0.5..0.75
  const engine::Color c = engine::Color::white();
  // A 80 x 80 quad (bl, br, tr, tl; v downward) as DrawQuad gives it.
  const engine::Vertex bl{{0, 0}, {0, 1}, c}, br{{80, 0}, {1, 1}, c}, tr{{80, 80}, {1, 0}, c},
      tl{{0, 80}, {0, 0}, c};
  const engine::Vertex quad[6] = {bl, br, tr, bl, tr, tl};
  std::vector<engine::Vertex> out;
  engine::CropToKept(s, quad, 6, out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].position, (Vector2{20, 20}));
  EXPECT_EQ(out[2].position, (Vector2{60, 40}));
  EXPECT_EQ(out[0].uv, (Vector2{0, 1}));
  EXPECT_EQ(out[2].uv, (Vector2{1, 0}));
  EXPECT_TRUE(out[0].position == out[3].position && out[2].position == out[4].position) << "still a b c, a c d";

  // Mirrored: the same screen rectangle, its uvs running the other way.
  const engine::Vertex mbl{{0, 0}, {1, 1}, c}, mbr{{80, 0}, {0, 1}, c}, mtr{{80, 80}, {0, 0}, c},
      mtl{{0, 80}, {1, 0}, c};
  const engine::Vertex mirrored[6] = {mbl, mbr, mtr, mbl, mtr, mtl};
  out.clear();
  engine::CropToKept(s, mirrored, 6, out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].position, (Vector2{20, 20}));
  EXPECT_EQ(out[2].position, (Vector2{60, 40}));
  EXPECT_EQ(out[0].uv, (Vector2{1, 1}));

  // One triangle (the lower-right half): clipped to the kept part, area kept.
  out.clear();
  engine::CropToKept(s, quad, 3, out);
  ASSERT_EQ(out.size() % 3, 0u);
  ASSERT_FALSE(out.empty());
  double area = 0;
  for (size_t i = 0; i < out.size(); i += 3) {
    const Vector2 p = out[i].position, q = out[i + 1].position, r = out[i + 2].position;
    area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    for (size_t k = i; k < i + 3; ++k) {
      EXPECT_GE(out[k].uv.x, -1e-5f);
      EXPECT_LE(out[k].uv.x, 1 + 1e-5f);
      EXPECT_GE(out[k].uv.y, -1e-5f);
      EXPECT_LE(out[k].uv.y, 1 + 1e-5f);
    }
  }
  // The kept rectangle x 20..60, y 20..40 below the diagonal y = x: 40 x 20 less the corner triangle.
  EXPECT_NEAR(area, 40 * 20 - 20 * 20 / 2.0, 1e-3);

  // Wholly in the clear part: nothing.
  const engine::Vertex corner[3] = {tl, {{10, 80}, {0.125f, 0}, c}, {{0, 70}, {0, 0.125f}, c}};
  out.clear();
  engine::CropToKept(s, corner, 3, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace

// A whole atlas group is read ahead by its name: every frame of every folder.
TEST_F(ResourceFolder, AllSpritesUnderAGroupIncludeItsFolders) {
  Write("boss.atlas",
        "walk/00 0 0 0 4 4 0 0 4 4 0.5 0\n"
        "walk/01 1 0 0 4 4 0 0 4 4 0.5 0\n"
        "die/00 1 4 0 4 4 0 0 4 4 0.5 0\n");
  Write("bosses/keep.txt", "");
  Resources r(dir.string());
  const auto all = r.LoadSpritesUnder("boss");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->path, "boss/die/00");
  EXPECT_EQ(all[2]->path, "boss/walk/01");
  EXPECT_EQ(r.LoadSpritesUnder("boss/walk").size(), 2u);
  EXPECT_TRUE(r.LoadSpritesUnder("bosses").empty()) << "a folder without pictures";
  r.BeginScene();
  r.LoadSpritesUnder("boss");
  EXPECT_TRUE(r.InUse((dir / "boss-1.png").string())) << "marked as used like any other load";
}
