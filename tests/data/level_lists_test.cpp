/*
 * Loads a small level list through LevelSystem, checks how the unlock text becomes a flag, then
 * changes flags and loads again to see them persist.
 */
#include <gtest/gtest.h>

#include "data/LevelSystem.h"
#include "support/XmlStoreFixture.h"

namespace {

class LevelLists : public testing_support::XmlStoreFixture {};

TEST_F(LevelLists, UnlockOfOneOpensAndAnythingElseLocks) {
  shipped["xml/level_01"] =
      "<levels><level id=\"0\" name=\"A\" unlock=\"1\"/><level id=\"1\" name=\"B\"/>"
      "<level id=\"2\" name=\"C\" unlock=\"yes\"/><level id=\"3\" unlock=\"0\"/></levels>";
  auto levels = LevelSystem::LoadLevels();
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels[0].ID, "0");
  EXPECT_EQ(levels[0].Name, "A");
  std::vector<bool> open;
  for (auto& l : levels) open.push_back(l.UnLock);
  EXPECT_EQ(open, (std::vector<bool>{true, false, false, false}));

  // One change in each direction. The list must be loaded again, as the vector above was filled
  // before the calls.
  LevelSystem::SetLevels(2, true);
  LevelSystem::SetLevels(0, false);
  levels = LevelSystem::LoadLevels();
  EXPECT_FALSE(levels[0].UnLock);
  EXPECT_TRUE(levels[2].UnLock);
}

}  // namespace
