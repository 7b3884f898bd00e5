/*
 * Plays a scripted boss fight in the real program and compares the final dumps as text: the same
 * seed must give the same bytes, another seed must not. Before comparing, it reads single numbers
 * out of the first dump to prove that the fight took place, since two runs in which nothing
 * happened would agree as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/RunGame.h"

namespace fs = std::filesystem;
using testing_support::ReadAll;
using testing_support::TempDir;

namespace {

// The number after "field": in the first component of `type` in a dump.
double FieldOf(const std::string& dump, const std::string& type, const std::string& field) {
  const size_t at = dump.find("\"type\":\"" + type + "\"");
  // NAN makes the equality and ordering checks below fail, so a missing component or field can't
  // pass unnoticed.
  if (at == std::string::npos) return NAN;
  const size_t f = dump.find("\"" + field + "\":", at);
  if (f == std::string::npos) return NAN;
  // Skips the name, its two quotes and the colon: for "hp" that is 2 + 3 = 5 characters. Searching
  // with the quotes also keeps "hp" apart from "_hp".
  return std::strtod(dump.c_str() + f + field.size() + 3, nullptr);
}

struct Determinism : ::testing::Test {
  TempDir tmp;
  // Plays the scripted boss fight headless and returns the final dump.
  std::string Run(int seed, const std::string& tag) {
    // Each run gets a fresh folder with the same two files, so that only the seed can make a
    // difference.
    const fs::path data = tmp.path / ("data-" + tag);
    fs::create_directories(data);
    fs::copy_file(BB_TEST_DATA_DIR "/scripts/boss_fight_EnemyList.xml", data / "EnemyList.xml");
    fs::copy_file(BB_TEST_DATA_DIR "/scripts/boss_fight_SkillInfo.xml", data / "SkillInfo.xml");
    const fs::path dump = tmp.path / ("dump-" + tag + ".json");
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + BB_BINARY +
                            "' --headless --scene 3 --level 2 --seed " + std::to_string(seed) +
                            " --seconds 34 --input '" BB_TEST_DATA_DIR "/scripts/boss_fight.txt' --data-dir '" +
                            data.string() + "' --dump '" + dump.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return ReadAll(dump);
  }
};

TEST_F(Determinism, AScriptedBossFightGivesTheSameDumpByteForByteAndTheSeedMatters) {
  ASSERT_FALSE(tmp.path.empty());
  const std::string first = Run(5, "a");
  // Two empty dumps would be equal, so an unreadable one ends the test here.
  ASSERT_FALSE(first.empty());
  // The run is the fight it claims: the ordinary enemies fell, the skills were
  // cast, and the boss and the hero traded blows.
  EXPECT_EQ(FieldOf(first, "GameManager2D", "mSpawnDataList"), 0) << "every wave came out";
  EXPECT_EQ(first.find("\"path\":\"Enemies/100"), std::string::npos) << "the ordinary enemies fell";
  EXPECT_GT(FieldOf(first, "GameManager2D", "myMoney"), FieldOf(first, "HeroInfoManager2D", "money"))
      << "their coins were paid";
  EXPECT_LT(FieldOf(first, "Hero2D", "_mp"), FieldOf(first, "Hero2D", "startMp") - 90) << "three skills cast";
  EXPECT_LT(FieldOf(first, "BinNvAI2D", "hp"), FieldOf(first, "BinNvAI2D", "mStartHP")) << "the boss was hit";
  EXPECT_LT(FieldOf(first, "Hero2D", "_hp"), FieldOf(first, "Hero2D", "startHp")) << "the hero was hit";

  // Compared inside EXPECT_TRUE, so that a failure prints the short message and not two whole
  // dumps.
  EXPECT_TRUE(first == Run(5, "b")) << "two runs with seed 5 differ";
  EXPECT_NE(Run(6, "c"), first);
}

}  // namespace
