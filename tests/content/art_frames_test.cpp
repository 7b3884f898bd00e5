// Frame counts the characters' state machines rely on: a motion that is too
// short, or whose last frame is one of its event frames, never strikes or never ends.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "enemies/BossKinds.h"
#include "enemies/EnemyKinds.h"
#include "tests/content/ArtFiles.h"

namespace {

namespace fs = std::filesystem;
using art_test::contiguousFrames;
using art_test::resourceDir;

struct MotionRule {
  std::string folder;        // under the resource root
  int minFrames;             // every event frame must exist and the end test must follow it
  std::set<int> badLast;     // last-frame numbers that an earlier branch swallows
};

void expectRule(const MotionRule& r) {
  SCOPED_TRACE(r.folder);
  int n = contiguousFrames(r.folder);
  ASSERT_GT(n, 0) << "missing or gapped frames";
  EXPECT_GE(n, r.minFrames);
  EXPECT_EQ(r.badLast.count(n - 1), 0u) << "last frame " << n - 1 << " is an event frame: the motion never ends";
}

TEST(ArtFrames, HeroMotionsReachTheirEventFramesAndEnd) {
  const MotionRule rules[] = {
      {"hero/idle", 1, {}},
      {"hero/run", 1, {}},
      {"hero/atk1", 5, {}},      // strike on 3, hand-over from half its length
      {"hero/atk2", 6, {}},      // strike on 4
      {"hero/atk3", 8, {}},      // strike on 6
      {"hero/damage", 3, {1}},   // frame 1 slides back and skips the end test
      {"hero/die", 3, {1}},      // frame 1 throws the hero
      {"hero/skill1", 5, {1, 3, 7, 14}},
      {"hero/skill2", 8, {1, 2, 5, 7}},  // effect on 7
      {"hero/skill3", 8, {3, 4, 6, 7}},  // leap on 6, projectiles on 7
  };
  for (const auto& r : rules) expectRule(r);
}

TEST(ArtFrames, BossMotionsOutlastTheirActionFrames) {
  const MotionRule common[] = {{"idle", 1, {}}, {"walk", 1, {}}, {"damage", 2, {}}, {"die", 2, {}}};
  const MotionRule perBoss[] = {
      {"boss/2001/atk1", 3, {1}},        {"boss/2001/skill1", 5, {3}},    {"boss/2001/skill2", 5, {3}},
      {"boss/2002/atk1", 4, {1, 2}},     {"boss/2002/skill1", 11, {}},    {"boss/2002/skill2", 5, {1, 2, 3}},
      {"boss/2003/atk1", 5, {1, 3}},     {"boss/2003/skill1", 9, {1, 2, 5, 7}},
      {"boss/2003/skill3", 8, {2, 4, 6}},
      {"boss/2004/atk1", 2, {1}},        {"boss/2004/skill1", 5, {3}},    {"boss/2004/skill2", 5, {1, 2, 3}},
  };
  for (const BossKind& k : kBossKinds)
    for (const auto& c : common) expectRule({"boss/" + std::to_string(k.id) + "/" + c.folder, c.minFrames, c.badLast});
  for (const auto& r : perBoss) expectRule(r);

  // The ground blow fires on the second-to-last frame, which frames 1 and 3 would shadow.
  int n = contiguousFrames("boss/2003/skill2");
  ASSERT_GE(n, 3);
  EXPECT_NE(n - 2, 1);
  EXPECT_NE(n - 2, 3);
}

TEST(ArtFrames, EnemyFoldersSplitIntoTheFiveMotions) {
  const int atkIndex = 4;  // default blow frame of an ordinary enemy's attack
  for (const OrdinaryEnemyKind& k : kOrdinaryEnemyKinds) {
    SCOPED_TRACE(k.id);
    const std::string folder = "enemy/" + std::to_string(k.id);
    auto stems = art_test::frameStems(folder);
    ASSERT_FALSE(stems.empty());
    for (const auto& s : stems) {
      std::string p = s.substr(0, 3);
      EXPECT_TRUE(p == "idl" || p == "wal" || p == "atk" || p == "dam" || p == "die") << s << " joins no motion";
    }
    for (const char* prefix : {"idl_", "wal_", "dam_", "die_"})
      EXPECT_GE(contiguousFrames(folder, prefix), 1) << prefix;
    // The blow-frame test comes before the last-frame test: atk_index + 1 frames never end.
    EXPECT_GE(contiguousFrames(folder, "atk_"), atkIndex + 2);
  }
}

// Every frame of one character is cut from one canvas size, its feet pinned.
TEST(ArtFrames, CharacterFramesShareACanvasAndAFeetPivot) {
  std::vector<std::vector<std::string>> characters = {
      {"hero/idle", "hero/run", "hero/atk1", "hero/atk2", "hero/atk3", "hero/damage", "hero/die", "hero/skill1",
       "hero/skill2", "hero/skill3"}};
  for (const OrdinaryEnemyKind& k : kOrdinaryEnemyKinds) characters.push_back({"enemy/" + std::to_string(k.id)});
  for (const BossKind& k : kBossKinds) {
    const int id = k.id;
    std::set<std::string> motions;
    for (const auto& f : art_test::atlasFrames(resourceDir() / ("boss/" + std::to_string(id) + ".atlas")))
      motions.insert("boss/" + std::to_string(id) + "/" + f.name.substr(0, f.name.find('/')));
    characters.push_back({motions.begin(), motions.end()});
  }
  for (const auto& folders : characters) {
    ASSERT_FALSE(folders.empty());
    art_test::AtlasFrame first;
    for (const auto& folder : folders) {
      SCOPED_TRACE(folder);
      const auto frames = art_test::folderFrames(folder);
      ASSERT_FALSE(frames.empty());
      for (const auto& f : frames) {
        ASSERT_TRUE(f.ok) << f.name;
        if (!first.ok) first = f;
        EXPECT_EQ(f.frameW, first.frameW) << f.name;
        EXPECT_EQ(f.frameH, first.frameH) << f.name;
        EXPECT_DOUBLE_EQ(f.px, 0.5) << f.name;
        EXPECT_GT(f.py, 0.0) << f.name;  // feet a little above the bottom edge ...
        EXPECT_LT(f.py, 0.2) << f.name;  // ... not at the picture's centre
      }
    }
  }
}

}  // namespace
