// The game binary opens a real window under a virtual X server and writes a
// screenshot of the sandbox scene.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(WindowedScreenshot, SandboxUnderXvfbIsNotBlank) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path dir = fs::temp_directory_path() / ("bandbrawl-shot-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path png = dir / "sandbox.png";
  // The generated art when it is there; without it the sandbox draws plain blocks.
  fs::path resources = BB_DEFAULT_RESOURCE_DIR;
  if (!fs::is_directory(resources)) fs::create_directories(resources = dir / "resources");
  // The test environment selects SDL's dummy driver; the binary must use X here.
  const std::string command = std::string("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 1280x720x24\" ") +
                              BB_BINARY + " --scene 100 --frames 30 --resources " + resources.string() + " --data-dir " + (dir / "data").string() +
                              " --screenshot " + png.string() + " > " + (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 720);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  std::set<Uint32> colours;
  for (int y = 0; y < rgba->h; y += 3) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; x += 3) colours.insert(row[x]);
  }
  EXPECT_GT(colours.size(), 1u) << "the screenshot is one colour";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  fs::remove_all(dir);
}

}  // namespace
