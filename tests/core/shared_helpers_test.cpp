/*
 * Pins down the Tilvo number helpers at their edges and the values that GameSetting::Reset
 * restores.
 */
#include <gtest/gtest.h>

#include "core/GameSetting.h"
#include "core/Tilvo.h"

TEST(Tilvo, ClampsTestTheUpperBoundFirst) {
  // The last two rows have crossed bounds, which make the order visible: with lo 10 and hi 3, 7 is
  // over hi and gives 3, while 2 passes that test and is then raised to 10.
  struct Case {
    int value, lo, hi, expected;
  } cases[] = {{5, 0, 5, 5}, {-2, 0, 5, 0}, {3, 0, 5, 3}, {7, 10, 3, 3}, {2, 10, 3, 10}};
  for (const Case& c : cases) EXPECT_EQ(Tilvo::Clamp(c.value, c.lo, c.hi), c.expected) << c.value;
  EXPECT_FLOAT_EQ(Tilvo::Clamp(2.5f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Tilvo::ClampMin(3, 3), 3);
  EXPECT_EQ(Tilvo::ClampMax(3, 3), 3);
  EXPECT_FLOAT_EQ(Tilvo::ClampMin(-1.5f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(Tilvo::ClampMax(120.0f, 100.0f), 100.0f);
}

TEST(Tilvo, DistancesAlongOneAxis) {
  // The result is an absolute difference and the other components don't count.
  EXPECT_FLOAT_EQ(Tilvo::GetDisX({1, 5, 0}, {4, -5, 9}), 3);
  EXPECT_FLOAT_EQ(Tilvo::GetDisY({1, 5, 0}, {4, -5, 9}), 10);
}

TEST(GameSettingDefaults, AFreshLaunchStartsFromTheDefaults) {
  GameSetting::isMusic = false;
  GameSetting::curLevelId = 7;
  GameSetting::Reset();
  EXPECT_TRUE(GameSetting::isMusic);
  EXPECT_TRUE(GameSetting::isSound);
  EXPECT_TRUE(GameSetting::isTest);
  EXPECT_FALSE(GameSetting::isGame);
  EXPECT_EQ(GameSetting::curLevelId, 0);
  EXPECT_FLOAT_EQ(GameSetting::MinGroundHeight, -2.0f);
  EXPECT_FLOAT_EQ(GameSetting::MaxGroundHeight, -0.5f);
}
