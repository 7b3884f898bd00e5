// Every enemy kind stands out on every battle background: laid over the band
// where the fighters stand, few of its body's pixels come as dark or as light
// as the picture behind them. Found playing: on the club stage's dark floor
// and amp stacks the hooded lancer and the punk all but vanished.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "enemies/EnemyKinds.h"
#include "scenes/FightLayout.h"
#include "tests/content/ArtFiles.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  SDL_Surface* s = nullptr;
  explicit Picture(const fs::path& file) {
    if (SDL_Surface* raw = IMG_Load(file.c_str())) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Picture() { SDL_FreeSurface(s); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  uint32_t at(int x, int y) const { return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; }
};

float Luma(uint32_t p) {
  const float r = (p & 0xff) / 255.0f, g = ((p >> 8) & 0xff) / 255.0f, b = ((p >> 16) & 0xff) / 255.0f;
  return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

// The share of an enemy's solid pixels within `close` of the brightness of
// the background behind them, over a spread of places in the band.
float LostShare(const Picture& bg, const Picture& page, const art_test::AtlasFrame& f, float close) {
  using namespace bandbrawl::fightlayout;
  // The street art grows with the view (as the battle lays it): picture
  // pixels per world unit, and the row of a world height.
  const float grow = kOrthographicSize / 2.4f * 1.02f, bgPerUnit = 100 / grow;
  auto row = [&](float worldY) { return 240 - (worldY - kLensShiftY) * bgPerUnit; };
  const float feetInFrame = static_cast<float>(f.frameH) * (1 - static_cast<float>(f.py)) - static_cast<float>(f.top);
  const float footX = static_cast<float>(f.frameW) * static_cast<float>(f.px) - static_cast<float>(f.left);
  const float scale = 100 / bgPerUnit;  // frame pixels per picture pixel
  long solid = 0, lost = 0;
  for (float feet : {-0.5f, -1.25f, -2.0f})
    for (int x0 : {110, 260, 430, 600, 760}) {
      const float y0 = row(feet);
      for (int by = 0; by < bg.s->h; ++by)
        for (int bx = 0; bx < bg.s->w; ++bx) {
          const int fx = static_cast<int>(footX + (static_cast<float>(bx) - static_cast<float>(x0)) * scale);
          const int fy = static_cast<int>(feetInFrame + (static_cast<float>(by) - y0) * scale);
          if (fx < 0 || fy < 0 || fx >= f.w || fy >= f.h) continue;
          const uint32_t p = page.at(f.x + fx, f.y + fy);
          if ((p >> 24) < 200) continue;
          ++solid;
          if (std::fabs(Luma(p) - Luma(bg.at(bx, by))) < close) ++lost;
        }
    }
  return solid ? static_cast<float>(lost) / static_cast<float>(solid) : 1;
}

TEST(FightersOnFloors, EveryEnemyStandsOutOnEveryBattleBackground) {
  for (const auto& stem : art_test::pngStems(art_test::resourceDir() / "map")) {
    if (stem.rfind("bg_", 0) != 0) continue;
    Picture bg(art_test::resourceDir() / "map" / (stem + ".png"));
    ASSERT_NE(bg.s, nullptr) << stem;
    for (const OrdinaryEnemyKind& k : kOrdinaryEnemyKinds) {
      const std::string folder = "enemy/" + std::to_string(k.id);
      art_test::AtlasFrame idle;
      for (const auto& f : art_test::folderFrames(folder))
        if (f.name == "idl_00") idle = f;
      ASSERT_TRUE(idle.ok) << folder;
      Picture page(art_test::resourceDir() / (folder + "-" + std::to_string(idle.page) + ".png"));
      ASSERT_NE(page.s, nullptr) << folder;
      const float lost = LostShare(bg, page, idle, 0.08f);
      std::printf("%s %d %.3f\n", stem.c_str(), k.id, lost);
      EXPECT_LT(lost, 0.2f) << k.id << " on " << stem << ": that share of its body is as bright as the picture behind";
    }
  }
}

}  // namespace
