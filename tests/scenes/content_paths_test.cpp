/*
 * Checks that the paths, enemy ids and levels the game uses lead to content that loads. The
 * fixture sets up the game on a fresh engine for each test. One test looks resources up without
 * building them, the next instantiates enemies one by one, and the last runs whole battle scenes
 * and fails on captured log lines.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <set>

#include "core/GameSetting.h"
#include "data/SkillInfo2D.h"
#include "data/SkillKinds.h"
#include "enemies/EnemyBase.h"
#include "knapsack/PotionKinds.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"

using testing_support::EngineHarness;
using testing_support::LogCapture;

namespace {

// Every enemy id the shipped waves name.
std::set<int> ShippedEnemyIds() {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(BB_SOURCE_DIR "/xml/EnemyList.xml"));
  std::set<int> ids;
  // The set folds repeats, so an enemy in many waves is checked once. An attribute that is absent
  // or not a number reads as 0.
  for (auto& n : doc.select_nodes("/Infos/*/Info")) ids.insert(n.node().attribute("enemyId").as_int());
  return ids;
}

struct ContentPaths : ::testing::Test {
  EngineHarness h;
  void SetUp() override { bandbrawl::SetUpGame(h.engine); }
};

TEST_F(ContentPaths, EveryFixedPathTheGameLoadsExists) {
  auto& r = h.engine.resources;
  for (const char* t : {"Prefabs/tips", "Prefabs/tips_hero", "Prefabs/tips_image", "Prefabs/Enemy/enemyBar"})
    EXPECT_NE(r.FindTemplate(t), nullptr) << t;
  for (const SkillKind& k : kSkillKinds) EXPECT_NE(r.FindSprite(SkillInfo2D::IconPath(k.id)), nullptr) << k.id;
  EXPECT_NE(r.FindSprite("button/null"), nullptr);
  // An exact match: a potion kind added without its sprite fails, and so does a spare sprite.
  EXPECT_EQ(r.LoadAllSprites("Drug/Drug").size(), static_cast<size_t>(kPotionCount));
  EXPECT_FALSE(r.LoadAllClips("Sound/button").empty());
  for (int id : ShippedEnemyIds()) {
    EXPECT_NE(r.FindTemplate("Prefabs/Enemy/" + std::to_string(id)), nullptr) << id;
    // Ids up to 1999 must also have sprites under enemy/; 2001, say, needs only its template.
    if (id <= 1999) {
      EXPECT_FALSE(r.LoadAllSprites("enemy/" + std::to_string(id)).empty()) << id;
    }
  }
}

// Each boss id fights as its own character; an id with no row is an error that
// names it, never some other boss or kind.
TEST_F(ContentPaths, EveryEnemyIdSpawnsItsOwnKindAndAnUnknownIdIsAnErrorNamingIt) {
  struct Case {
    int id;
    const char* character;  // nullptr: no such enemy
  };
  for (const Case& c : {Case{1001, "EnemyAI2D"}, Case{1004, "EnemyAI2D"}, Case{2001, "BinNvAI2D"},
                        Case{2002, "HeShangAI2D"}, Case{2003, "HouZiAI2D"}, Case{2004, "PanZiAI2D"}, Case{1005, nullptr},
                        Case{2005, nullptr}, Case{0, nullptr}}) {
    SCOPED_TRACE(c.id);
    // Instantiate needs a scene, so the first case loads an empty one and later cases share it.
    if (!h.engine.scene()) h.Load([](engine::Scene&) {}, 99);
    const std::string path = "Prefabs/Enemy/" + std::to_string(c.id);
    if (!c.character) {
      try {
        h.engine.resources.LoadTemplate(path);
        ADD_FAILURE() << "a template for an unknown id";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      }
      continue;
    }
    engine::GameObject* o = h.scene().Instantiate(h.engine.resources.LoadTemplate(path));
    auto* enemy = o->GetComponent<EnemyBase>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->typeName(), c.character);
  }
}

TEST_F(ContentPaths, EveryLevelOfTheBattleBuildsAndRunsWithoutAMissingResource) {
  for (int level = 0; level <= 11; ++level) {
    GameSetting::curLevelId = level;
    // Capture starts before the load, so lines logged while the scene is built count too. A new
    // capture per level ties each line to its level.
    LogCapture log;
    h.engine.scenes.LoadNow(3);
    for (int i = 0; i < 600; ++i) h.engine.Frame(1.0f / 60.0f);  // ten seconds: waves come out
    for (const std::string& line : log.lines) ADD_FAILURE() << "level " << level << ": " << line;
  }
  // The level id is static and would carry over into later tests.
  GameSetting::Reset();
}

}  // namespace
