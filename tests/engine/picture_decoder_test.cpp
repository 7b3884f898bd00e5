// Pictures decoded on the decoder's thread: the same surface as one decoded
// here, converted as SDL would for the renderer, and told opaque without a copy.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/resources/PictureDecoder.h"

namespace fs = std::filesystem;
using engine::DecodedPicture;
using engine::PictureDecoder;

namespace {

struct Pictures : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("bandbrawl-decoder-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // A w x h RGBA picture whose pixel (x, y) is (x, y, 7, alpha(x, y)).
  std::string Write(const std::string& name, int w, int h, Uint8 (*alpha)(int, int)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Uint32 p = SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y), 7, alpha(x, y));
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &p, 4);
      }
    const std::string file = (dir / name).string();
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    return file;
  }
};

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0)
      return false;
  return true;
}

TEST_F(Pictures, ADecodedPictureIsConvertedAsSdlWouldAndToldOpaqueOrNot) {
  const std::string solid = Write("solid.png", 5, 3, [](int, int) -> Uint8 { return 255; });
  const std::string holed = Write("holed.png", 5, 3, [](int x, int y) -> Uint8 { return x == 4 && y == 2 ? 254 : 255; });
  // The software renderer's formats: the picture's RGBA is not among them.
  const std::vector<uint32_t> formats = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888};
  const std::vector<uint32_t> software = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
  for (const std::string& file : {solid, holed}) {
    DecodedPicture d = PictureDecoder::Decode(file, software);
    ASSERT_NE(d.surface, nullptr) << d.error;
    EXPECT_EQ(d.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(d.opaque, file == solid);
    SDL_Surface* raw = IMG_Load(file.c_str());
    SDL_Surface* sdl = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_TRUE(SamePixels(d.surface, sdl)) << file;
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(raw);
    SDL_FreeSurface(d.surface);
    // A renderer that takes the picture's own format gets it as it is.
    DecodedPicture own = PictureDecoder::Decode(file, formats);
    ASSERT_NE(own.surface, nullptr);
    EXPECT_EQ(own.surface->format->format, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_EQ(own.opaque, file == solid) << "alpha read in place in either layout";
    SDL_FreeSurface(own.surface);
  }
  const DecodedPicture missing = PictureDecoder::Decode((dir / "none.png").string(), software);
  EXPECT_EQ(missing.surface, nullptr);
  EXPECT_FALSE(missing.error.empty());
}

TEST_F(Pictures, RequestedPicturesComeBackOnceEachWhetherReadyOrWaitedFor) {
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) {
    std::string name = "p";  // appended: GCC 12 warns falsely on "p" + to_string at -O3
    name += std::to_string(i);
    name += ".png";
    files.push_back(Write(name, 64 + i, 64, [](int x, int) -> Uint8 { return x ? 255 : 0; }));
  }
  PictureDecoder decoder({SDL_PIXELFORMAT_ARGB8888});
  for (const std::string& f : files) decoder.Request(f);
  decoder.Request(files[0]);  // asked twice: still one job
  EXPECT_EQ(decoder.pending(), files.size());
  EXPECT_TRUE(decoder.Requested(files[3]));
  // Taking one waits for it (or decodes it here) and removes it.
  DecodedPicture last = decoder.Take(files[5]);
  ASSERT_NE(last.surface, nullptr);
  EXPECT_EQ(last.surface->w, 69);
  EXPECT_FALSE(last.opaque);
  SDL_FreeSurface(last.surface);
  if (last.fromWorker) decoder.Release();
  EXPECT_FALSE(decoder.Requested(files[5]));
  // The rest arrive through TakeReady, each once.
  std::vector<std::string> seen;
  for (int spins = 0; seen.size() < 5 && spins < 5000; ++spins) {
    std::string file;
    DecodedPicture d;
    if (!decoder.TakeReady(file, d)) {
      SDL_Delay(1);
      continue;
    }
    ASSERT_NE(d.surface, nullptr) << file;
    EXPECT_TRUE(d.fromWorker);
    // Until it is released the worker decodes nothing more.
    EXPECT_FALSE(decoder.TakeReady(file, d)) << "one decoded ahead at a time";
    SDL_FreeSurface(d.surface);
    decoder.Release();
    seen.push_back(file);
  }
  EXPECT_EQ(seen, std::vector<std::string>(files.begin(), files.begin() + 5)) << "in request order";
  EXPECT_EQ(decoder.pending(), 0u);
  // A file never requested is decoded on the spot.
  DecodedPicture here = decoder.Take(files[2]);
  EXPECT_NE(here.surface, nullptr);
  SDL_FreeSurface(here.surface);
}

}  // namespace
