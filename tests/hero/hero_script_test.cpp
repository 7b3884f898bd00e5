#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "support/RunGame.h"

using namespace testing_support;

namespace {

// The hero's own part of the dump (up to its first child), without blanks.
std::string HeroPart(const std::string& dump) {
  const size_t from = dump.find("\"path\":\"Hero\"");
  if (from == std::string::npos) return {};
  // Without a child the second find gives npos, and substr then simply runs to the end of the
  // dump.
  std::string part = dump.substr(from, dump.find("\"path\":\"Hero/", from) - from);
  std::erase_if(part, [](unsigned char c) { return std::isspace(c); });
  return part;
}

TEST(HeroScript, TheHeroWalksRightThenRunsIntoBlowThree) {
  TempDir tmp;
  const fs::path dump = tmp.path / "out.json";
  ASSERT_EQ(RunGame("--scene 3 --level 1 --seconds 2.3 --input '" BB_TEST_DATA_DIR "/scripts/walk_and_attack.txt' "
                    "--data-dir '" + tmp.path.string() + "' --dump '" + dump.string() + "'"),
            0);
  const std::string hero = HeroPart(ReadAll(dump));
  ASSERT_FALSE(hero.empty()) << "no hero in the dump";

  const size_t at = hero.find("\"position\":[");
  ASSERT_NE(at, std::string::npos);
  const float x = std::stof(hero.substr(at + 12));
  // A second of walking at 4 units/s; then the blows after the first step in
  // toward the thug coming up, whom blow 1 struck, no nearer than a unit.
  EXPECT_GT(x, -2 + 4 * 1.0f - 0.1f);
  EXPECT_LT(x, -2 + 4 * 1.0f + 0.5f);

  for (const char* field : {"\"heroState\":\"Atk\"", "\"atksList\":[1,2,3]", "\"curSprites\":\"hero/atk3/00\"",
                            "\"anima_speed\":18", "\"isGround\":true", "\"_hp\":200"})
    EXPECT_NE(hero.find(field), std::string::npos) << field << " in " << hero;
}

}  // namespace
