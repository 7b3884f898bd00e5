// Checks the shipped documents against what their readers select and parse:
// a document that fails here fails a component's set-up in the game.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/LevelStages.h"
#include "data/SkillKinds.h"
#include "enemies/BossKinds.h"
#include "enemies/EnemyKinds.h"
#include "knapsack/PotionKinds.h"

namespace {

// How an attribute's text must look; parses() holds the rule for each.
enum class Kind { Int, Float, Text };

struct Attr {
  const char* name;
  Kind kind;
};

// What one reader needs from its document. The first test walks a table of these, so covering
// another document with a fixed path takes only a new row in shapes().
struct DocShape {
  const char* doc;
  const char* path;  // the XPath its reader selects
  std::vector<Attr> attrs;
  const char* uniqueKey;  // attribute whose values must not repeat, or nullptr
};

// Integers as plain digits without leading zeros (the store matches ids as
// text, so "07" would never match 7); floats in the short general form.
const std::regex kIntForm("-?(0|[1-9][0-9]*)");
// The point is optional, but a fraction must end in a nonzero digit: "1.5" and "0.05" pass, while
// "1.50", "1.", ".5" and "1e3" do not.
const std::regex kFloatForm("-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?");

// Checks the spelling first and the conversion second. The pattern turns away "07", "+7" and stray
// spaces; the conversion must then use up the whole text. Text passes even when empty, as its
// presence is checked in expectAttrs.
bool parses(const std::string& text, Kind kind) {
  if (kind == Kind::Text) return true;
  if (!std::regex_match(text, kind == Kind::Int ? kIntForm : kFloatForm)) return false;
  if (kind == Kind::Int) {
    long v = 0;
    // Digits alone do not prove that the number fits: a value too large for a long matches the
    // pattern, and only the error code here shows it.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
  }
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

// The nodes are handles into the document's tree, so both are kept together and live equally long.
struct Loaded {
  pugi::xml_document doc;
  pugi::xpath_node_set nodes;
};

// Fills a caller's object because the fatal assertion needs a void function. A failed parse leaves
// only this function: the caller goes on with an empty node set, which its own checks must catch.
void load(Loaded& out, const std::string& name, const std::string& path) {
  const std::string file = std::string(BB_SOURCE_DIR) + "/xml/" + name + ".xml";
  const pugi::xml_parse_result r = out.doc.load_file(file.c_str());
  ASSERT_TRUE(r) << file << ": " << r.description() << " at offset " << r.offset;
  out.nodes = out.doc.select_nodes(path.c_str());
}

const std::vector<DocShape>& shapes() {
  static const std::vector<DocShape> s = {
      {"HeroInfo", "/Infos/Info",
       {{"hp", Kind::Float}, {"mp", Kind::Float}, {"atk", Kind::Float}, {"def", Kind::Float}, {"CHM", Kind::Int},
        {"CMM", Kind::Int}, {"CAM", Kind::Int}, {"CDM", Kind::Int}, {"money", Kind::Int}},
       nullptr},
      {"SkillInfo", "/Infos/skill",
       {{"id", Kind::Int}, {"BS", Kind::Int}, {"LS", Kind::Int}, {"CMV", Kind::Int}, {"CT", Kind::Int},
        {"BM", Kind::Int}, {"name", Kind::Text}},
       "id"},
      {"DrugInfo", "/Infos/drug",
       {{"id", Kind::Int}, {"spriteName", Kind::Text}, {"name", Kind::Text}, {"LS", Kind::Text}, {"type", Kind::Text},
        {"value", Kind::Int}, {"BM", Kind::Int}},
       "id"},
      {"KnapsackInfo", "/Infos/grid", {{"id", Kind::Int}, {"childId", Kind::Int}, {"count", Kind::Int}}, "id"},
      {"levelLock", "/Infos/Info", {{"id", Kind::Int}, {"name", Kind::Text}, {"lock", Kind::Text}}, "id"},
      {"level_01", "/levels/level", {{"id", Kind::Int}, {"name", Kind::Text}, {"unlock", Kind::Text}}, "id"},
      {"MapInfo", "/Infos/Info",
       {{"levelId", Kind::Int}, {"time", Kind::Int}, {"mapId", Kind::Int}, {"music", Kind::Int},
        {"course", Kind::Text}},
       "levelId"},
  };
  return s;
}

// Kept apart from shapes() because the path into EnemyList changes with the level.
const std::vector<Attr> kSpawnAttrs = {{"enemyId", Kind::Int},
                                       {"hp", Kind::Float},
                                       {"atk", Kind::Float},
                                       {"thinkTime", Kind::Float},
                                       {"addMoney", Kind::Int}};

// A missing attribute ends the check of this node, while a badly formed one is reported and the
// rest are still looked at.
void expectAttrs(const pugi::xml_node& n, const std::vector<Attr>& attrs, const std::string& where) {
  for (const Attr& a : attrs) {
    const pugi::xml_attribute at = n.attribute(a.name);
    // Needed before the value is read: pugixml gives an empty string for a missing attribute, and
    // that would pass as Text.
    ASSERT_TRUE(at) << where << ": missing " << a.name;
    EXPECT_TRUE(parses(at.value(), a.kind)) << where << ": " << a.name << "=\"" << at.value() << "\"";
  }
}

// A missing or unreadable attribute counts as 0, and repeated values fall together in the set. The
// comparisons made with it therefore show which ids exist, not how often; repeats are caught by
// uniqueKey in the first test.
std::set<int> intsOf(const pugi::xpath_node_set& nodes, const char* attr) {
  std::set<int> out;
  for (const auto& n : nodes) out.insert(n.node().attribute(attr).as_int());
  return out;
}

// Every level of data/LevelStages.h.
std::set<int> AllLevels() {
  std::set<int> out;
  for (int id = 0; id < kLevelCount; ++id) out.insert(id);
  return out;
}

}  // namespace

TEST(XmlDocuments, EveryReaderFindsItsAttributesInTheirForm) {
  for (const DocShape& shape : shapes()) {
    SCOPED_TRACE(shape.doc);
    Loaded d;
    load(d, shape.doc, shape.path);
    ASSERT_FALSE(d.nodes.empty()) << shape.path << " selects nothing";
    std::set<std::string> seen;
    for (const auto& n : d.nodes) {
      expectAttrs(n.node(), shape.attrs, shape.doc);
      if (shape.uniqueKey) {
        // Compared as text, and insert reports false when the value was seen before.
        EXPECT_TRUE(seen.insert(n.node().attribute(shape.uniqueKey).value()).second)
            << "duplicate " << shape.uniqueKey << " " << n.node().attribute(shape.uniqueKey).value();
      }
    }
  }
}

TEST(XmlDocuments, LevelTablesCoverEveryLevelWithOnlyTheFirstOpen) {
  Loaded lock, list, map;
  load(lock, "levelLock", "/Infos/Info");
  load(list, "level_01", "/levels/level");
  load(map, "MapInfo", "/Infos/Info");
  // Comparing whole sets catches both a level without a row and a row for a level that does not
  // exist.
  EXPECT_EQ(intsOf(lock.nodes, "id"), AllLevels());
  EXPECT_EQ(intsOf(list.nodes, "id"), AllLevels());
  EXPECT_EQ(intsOf(map.nodes, "levelId"), AllLevels());

  // The two lists read their flags with opposite defaults; both must agree.
  for (const auto& n : lock.nodes) {
    const int id = n.node().attribute("id").as_int();
    // Here anything but "0" counts as open, even a missing flag, so each level after the first
    // must say "0" outright.
    EXPECT_EQ(std::string(n.node().attribute("lock").value()) != "0", id == 0) << "levelLock id " << id;
  }
  for (const auto& n : list.nodes) {
    const int id = n.node().attribute("id").as_int();
    // Here only an exact "1" counts as open, so a missing flag means locked.
    EXPECT_EQ(std::string(n.node().attribute("unlock").value()) == "1", id == 0) << "level_01 id " << id;
  }
  // The level-select screen shows the levels in document order.
  int expected = 0;
  // Stricter than the set comparison above: the rows must read 0, 1, 2 and so on, without a gap or
  // a swap.
  for (const auto& n : lock.nodes) EXPECT_EQ(n.node().attribute("id").as_int(), expected++);

  for (const auto& n : map.nodes) {
    const int id = n.node().attribute("levelId").as_int();
    EXPECT_EQ(std::string(n.node().attribute("course").value()) == "1", id == 0) << "only level 0 is the tutorial";
    EXPECT_GT(n.node().attribute("time").as_int(), 30) << "level " << id;
    EXPECT_GE(n.node().attribute("music").as_int(), 0);
    EXPECT_EQ(n.node().attribute("mapId").as_int(), StageOfLevel(id)) << "level " << id << " fights on its stage's background";
  }
}

TEST(XmlDocuments, EveryLevelHasEnemiesAndBossesComeLast) {
  for (int level : AllLevels()) {
    SCOPED_TRACE("level " + std::to_string(level));
    Loaded d;
    // Each level has its own element, so level 3 is read from /Infos/level3/Info.
    load(d, "EnemyList", "/Infos/level" + std::to_string(level) + "/Info");
    ASSERT_FALSE(d.nodes.empty());
    std::vector<int> ids;
    for (const auto& n : d.nodes) {
      expectAttrs(n.node(), kSpawnAttrs, "EnemyList");
      EXPECT_GT(n.node().attribute("hp").as_float(), 0.0f);
      EXPECT_GT(n.node().attribute("thinkTime").as_float(), 0.0f);
      ids.push_back(n.node().attribute("enemyId").as_int());
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const bool last = i + 1 == ids.size();
      // Only the final row of a boss level is held to the stage's boss. Earlier rows of that
      // level, and every row of other levels, must name an ordinary kind.
      if (IsBossLevel(level) && last) {
        EXPECT_EQ(ids[i], kLevelStages[StageOfLevel(level)].boss);
        EXPECT_NE(FindBossKind(ids[i]), nullptr) << ids[i] << " is in no row of BossKinds.h";
      } else {
        EXPECT_NE(FindOrdinaryEnemyKind(ids[i]), nullptr) << ids[i] << " is no ordinary kind";
      }
    }
  }
}

TEST(XmlDocuments, NewGameStartsEmptyHandedButCanFollowTheTutorial) {
  Loaded hero, skills, drugs, pack;
  load(hero, "HeroInfo", "/Infos/Info");
  load(skills, "SkillInfo", "/Infos/skill");
  load(drugs, "DrugInfo", "/Infos/drug");
  load(pack, "KnapsackInfo", "/Infos/grid");
  ASSERT_FALSE(hero.nodes.empty());

  // The skills the hero casts must be in the catalogue or their look-ups
  // fail; every skill of the catalogue has its row (its icon and multiple).
  const std::set<int> skillIds = intsOf(skills.nodes, "id");
  for (const SkillKind& k : kSkillKinds) {
    // Catalogue entries with no positive heroSkill are not required to have a row; the loop below
    // checks the opposite direction, from rows to catalogue.
    if (k.heroSkill > 0) {
      EXPECT_TRUE(skillIds.count(k.id)) << k.id;
    }
  }
  for (int id : skillIds) EXPECT_NE(FindSkillKind(id), nullptr) << id << " is in no row of SkillKinds.h";

  // The tutorial buys a skill and then a health point with the starting coins.
  const pugi::xml_node h = hero.nodes.first().node();
  const int money = h.attribute("money").as_int();
  // A start value above any sensible price: if no skill has BS 0, the subtraction below goes far
  // below zero and the test fails instead of passing unnoticed.
  int cheapest = 1 << 30;
  for (const auto& n : skills.nodes)
    if (n.node().attribute("BS").as_int() == 0) cheapest = std::min(cheapest, n.node().attribute("BM").as_int());
  // The coins are spent in sequence, so it is the rest that must cover CHM: with 500 coins and a
  // cheapest skill at 300, CHM may be at most 200.
  EXPECT_GE(money - cheapest, h.attribute("CHM").as_int());
  EXPECT_LE(h.attribute("def").as_float(), 50.0f) << "the attribute window caps defence at 50";

  // The potion list holds the potion table, with its types and no other
  // potion; a bigger bottle of a type restores more.
  std::map<int, pugi::xml_node> byId;
  // The map holds light handles into the tree owned by drugs, which has to outlive it.
  for (const auto& n : drugs.nodes) byId[n.node().attribute("id").as_int()] = n.node();
  for (const auto& [id, node] : byId) EXPECT_NE(FindPotionKind(id), nullptr) << id << " is in no row of PotionKinds.h";
  for (const PotionKind& k : kPotionKinds) {
    // Fatal and placed first, because indexing the map with an absent id would quietly add an
    // empty node.
    ASSERT_TRUE(byId.count(k.id)) << k.id;
    EXPECT_STREQ(byId[k.id].attribute("type").value(), k.type) << k.id;
    // Each potion is compared with all smaller ones of its type, so values must rise strictly with
    // size. Potions of equal size or of different types are not compared.
    for (const PotionKind& smaller : kPotionKinds)
      if (std::string(smaller.type) == k.type && smaller.size < k.size) {
        EXPECT_GT(byId[k.id].attribute("value").as_int(), byId[smaller.id].attribute("value").as_int()) << k.id;
      }
  }

  // Every slot starts empty; a nonzero count would restore a potion id 0.
  for (const auto& n : pack.nodes) {
    EXPECT_EQ(n.node().attribute("childId").as_int(), 0);
    EXPECT_EQ(n.node().attribute("count").as_int(), 0);
  }
}
