/*
 * Loads the Drug/Drug sprites through engine::Resources, collects their names and looks up each
 * potion's spriteName from xml/DrugInfo.xml in that set. The final count keeps the test from
 * passing when the XPath selects nothing.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <set>
#include <string>

#include "engine/resources/Resources.h"

// The potion table names its pictures; the generated sheet must hold them.
TEST(PotionPictures, EveryShippedPotionHasItsPictureInTheSheet) {
  engine::Resources res(BB_DEFAULT_RESOURCE_DIR);
  std::set<std::string> inSheet;
  for (const engine::Sprite* s : res.LoadAllSprites("Drug/Drug")) inSheet.insert(s->name);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(BB_SOURCE_DIR "/xml/DrugInfo.xml"));
  int potions = 0;
  for (auto& n : doc.select_nodes("/Infos/drug")) {
    ++potions;
    EXPECT_EQ(inSheet.count(n.node().attribute("spriteName").value()), 1u) << n.node().attribute("id").value();
  }
  EXPECT_GT(potions, 0);
}
