#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "ArtFiles.h"

namespace {

// An empty skill button sits over the fight: the picture must let it show
// through, an outline and a small mark at most.
TEST(SkillButtonArt, TheEmptySlotIsMostlySeeThrough) {
  const auto file = art_test::resourceDir() / "button" / "null.png";
  SDL_Surface* raw = IMG_Load(file.c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  int covering = 0, centreCovering = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint32_t*>(s->pixels) + y * (s->pitch / 4);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] >> 24) < 128) continue;
      ++covering;
      const int dx = 2 * x - s->w, dy = 2 * y - s->h;
      if (dx * dx + dy * dy < (s->w / 2) * (s->w / 2)) ++centreCovering;  // within half the radius
    }
  }
  EXPECT_LT(covering, s->w * s->h / 5) << "pixels at least half opaque";
  EXPECT_LT(centreCovering, s->w * s->h / 25) << "the middle of the slot";
  SDL_FreeSurface(s);
}

}  // namespace
