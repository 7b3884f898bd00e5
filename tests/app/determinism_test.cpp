#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scenes/SandboxScene.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;
using testing_support::ReadAll;
using testing_support::TempDir;

namespace {

struct Determinism : ::testing::Test {
  TempDir tmp;
  // Runs the sandbox headless for three seconds and returns the dump.
  std::string Run(int seed, const std::string& tag) {
    const fs::path data = tmp.path / ("data-" + tag), resources = tmp.path / "resources";
    fs::create_directories(data);
    fs::create_directories(resources);
    const fs::path dump = tmp.path / ("dump-" + tag + ".json");
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + BB_BINARY +
                            "' --headless --scene " + std::to_string(bandbrawl::kSandboxSceneIndex) + " --seed " +
                            std::to_string(seed) + " --seconds 3 --data-dir '" + data.string() + "' --resources '" +
                            resources.string() + "' --dump '" + dump.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return ReadAll(dump);
  }
};

TEST_F(Determinism, SameSeedSameDumpByteForByteAndTheSeedMatters) {
  ASSERT_FALSE(tmp.path.empty());
  const std::string first = Run(7, "a");
  const std::string second = Run(7, "b");
  ASSERT_FALSE(first.empty());
  // The bodies, the trigger zone and the per-frame query are all in the dump.
  for (const char* field : {"\"Runner0\"", "\"velocity\"", "\"entries\"", "\"inReach\"", "\"phase\""})
    EXPECT_NE(first.find(field), std::string::npos) << field;
  EXPECT_TRUE(first == second) << "two runs with seed 7 differ";
  EXPECT_NE(Run(8, "c"), first);
}

}  // namespace
