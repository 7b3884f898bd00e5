/*
 * Checks how the hero profile and the skill catalogue are read, repaired and saved. Each test sets
 * the shipped document, may write a player's copy over it, builds the manager in a scene and then
 * compares its records, the stored document and the log. The records in memory and the document
 * are separate states: some setters change only the document, so the tests read both sides.
 */
#include <gtest/gtest.h>

#include "data/HeroInfoManager2D.h"
#include "data/SkillManager2D.h"
#include "support/EngineHarness.h"
#include "support/XmlStoreFixture.h"

using testing_support::EngineHarness;
using testing_support::LogCapture;

namespace {

// Shares the XML store set-up and adds a running engine, since the managers are components and
// need a scene.
class Records : public testing_support::XmlStoreFixture {
 protected:
  // Lives as long as the test, so a manager returned by Build can be used after the load.
  EngineHarness h;
  template <class T>
  T* Build() {
    T* made = nullptr;
    // Adding the component inside the load callback lets the harness start it with the scene; the
    // captured pointer carries it out to the test.
    h.Load([&](engine::Scene& s) { made = s.CreateObject("Manager")->AddComponent<T>(); });
    return made;
  }
  // Reads through XmlManager, so it shows what the store holds now and not what a manager has in
  // memory. The index i must exist.
  std::string AttrOf(const std::string& doc, const std::string& path, size_t i, const char* attr) {
    return XmlManager::GetXml(doc, path)[i].attribute(attr).value();
  }
};

TEST_F(Records, ProfileTakesTheLastElementAndSavesIntoAll) {
  shipped["xml/HeroInfo"] =
      "<Infos><Info hp=\"100\" mp=\"50\" atk=\"5\" def=\"0\" CHM=\"1\" CMM=\"2\" CAM=\"3\" CDM=\"4\" money=\"10\"/>"
      "<Info hp=\"200\" mp=\"80\" atk=\"10\" def=\"10\" CHM=\"3\" CMM=\"4\" CAM=\"20\" CDM=\"30\" money=\"400\"/>"
      "</Infos>";
  auto* m = Build<HeroInfoManager2D>();
  EXPECT_EQ(HeroInfoManager2D::share, m);
  HeroInfo& info = m->GetHeroInfo();
  EXPECT_EQ(info.hp, 200);
  EXPECT_EQ(info.defend, 10);
  EXPECT_EQ(info.costDefMoney, 30);
  EXPECT_EQ(info.money, 400);

  // 287.5 shows that a fraction survives the save. Both elements must receive the values, although
  // only the last one was read.
  info.hp = 287.5f;
  m->SaveHeroInfoToXml();
  // The purse goes to the document by its own call: the document ends at 250 while the record
  // still says 400.
  m->SetMoneyToXML(250);
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ(AttrOf("HeroInfo", "/Infos/Info", i, "hp"), "287.5");
    EXPECT_EQ(AttrOf("HeroInfo", "/Infos/Info", i, "money"), "250");
  }
  EXPECT_EQ(AttrOf("HeroInfo", "/Infos/Info", 0, "CHM"), "1") << "prices are never written";
  EXPECT_EQ(info.money, 400) << "the record's purse is not touched by the save";
  EXPECT_EQ(&m->GetHeroInfo(), &info);
}

// A hand-edited copy with one bad value: that value takes the shipped one,
// the rest are kept, and a save writes only values the game held.
TEST_F(Records, ABadOrMissingProfileValueTakesTheShippedOneAndKeepsTheRest) {
  shipped["xml/HeroInfo"] =
      "<Infos><Info hp=\"200\" mp=\"100\" atk=\"10\" def=\"5\" CHM=\"3\" CMM=\"4\" CAM=\"20\" CDM=\"30\" "
      "money=\"400\"/></Infos>";
  // The first four values and the money differ from the shipped ones, so each result tells which
  // source it came from. The four prices are the same in both.
  const std::string good =
      "hp=\"321\" mp=\"123\" atk=\"17\" def=\"12\" CHM=\"3\" CMM=\"4\" CAM=\"20\" CDM=\"30\" money=\"777\"";
  // One fault per row. 1e39 is a proper number but beyond the range of a float, so it is refused
  // like text.
  struct Case {
    const char* attr;
    const char* bad;  // nullptr: the attribute is missing
    const char* logged;
  } cases[] = {
      {"hp", "abc", "attribute hp = \"abc\" is not a number"},
      {"hp", "nan", "attribute hp = \"nan\" is not a number"},
      {"mp", "inf", "attribute mp = \"inf\" is not a number"},
      {"atk", "1e39", "attribute atk = \"1e39\" is not a number"},
      {"atk", nullptr, "attribute atk is missing"},
      {"def", "-5", "attribute def = \"-5\" is out of range"},
      {"money", "99999999999", "attribute money = \"99999999999\" is not a number"},
      {"CHM", "", "attribute CHM = \"\" is not a number"},
  };
  for (const Case& c : cases) {
    std::string attrs = good;
    const std::string key = std::string(c.attr) + "=\"";
    // Searching with a leading space keeps a key from matching the tail of a longer one. The first
    // attribute has no space before it, hence the plain search, and the + 1 steps over the space.
    const size_t at = attrs.find(" " + key) == std::string::npos ? attrs.find(key) : attrs.find(" " + key) + 1;
    const size_t close = attrs.find('"', at + key.size());
    // Cuts the whole attribute with its closing quote: for hp the start is 0 and the quote is at
    // 7, so 8 characters go. A null bad value puts nothing back.
    attrs.erase(at, close + 1 - at);
    if (c.bad) attrs.insert(at, key + c.bad + "\"");
    WriteCopy("HeroInfo", "<Infos><Info " + attrs + "/></Infos>");
    // Must exist before Build, because the message is logged while the manager loads.
    LogCapture log;
    auto* m = Build<HeroInfoManager2D>();
    const HeroInfo& info = m->GetHeroInfo();
    const std::string attr = c.attr;
    EXPECT_EQ(info.hp, attr == "hp" ? 200 : 321) << c.logged;
    EXPECT_EQ(info.mp, attr == "mp" ? 100 : 123) << c.logged;
    EXPECT_EQ(info.atk, attr == "atk" ? 10 : 17) << c.logged;
    EXPECT_EQ(info.defend, attr == "def" ? 5 : 12) << c.logged;
    EXPECT_EQ(info.money, attr == "money" ? 400 : 777) << c.logged;
    EXPECT_EQ(info.costHPMoney, 3) << c.logged;
    EXPECT_TRUE(log.Contains("HeroInfo: <Info> " + std::string(c.logged))) << c.logged;

    // Saving after the repair shows that the replaced value is written, not a 0 left by the failed
    // read.
    m->SaveHeroInfoToXml();
    m->SetMoneyToXML(info.money);
    for (const char* a : {"hp", "mp", "atk", "def", "money"})
      EXPECT_NE(AttrOf("HeroInfo", "/Infos/Info", 0, a), "0") << c.logged << ": " << a << " saved as 0";
  }
}

TEST_F(Records, AProfileWithoutAnInfoElementIsSetAsideAndReseeded) {
  shipped["xml/HeroInfo"] =
      "<Infos><Info hp=\"200\" mp=\"100\" atk=\"10\" def=\"5\" CHM=\"3\" CMM=\"4\" CAM=\"20\" CDM=\"30\" "
      "money=\"400\"/></Infos>";
  // Well-formed XML but without a record to repair, so the copy as a whole is replaced and the old
  // one stays under the .bad suffix.
  WriteCopy("HeroInfo", "<Infos/>");
  LogCapture log;
  auto* m = Build<HeroInfoManager2D>();
  EXPECT_EQ(m->GetHeroInfo().hp, 200);
  EXPECT_TRUE(IOUntility::isFileExists(XmlManager::CopyPath("HeroInfo") + ".bad"));
  EXPECT_TRUE(log.Contains("has no <Info> element"));
}

TEST_F(Records, SkillFlagsGoToTheFileAndTheRecordsKeepTheirValues) {
  shipped["xml/SkillInfo"] =
      "<Infos><skill id=\"2001\" BS=\"1\" LS=\"1\" name=\"A\" CMV=\"20\" CT=\"5\" BM=\"200\"/>"
      "<skill id=\"2002\" BS=\"0\" LS=\"0\" name=\"B\" CMV=\"30\" CT=\"8\" BM=\"300\"/></Infos>";
  auto* m = Build<SkillManager2D>();
  m->SetSkillBuyState(2002, true);
  // Locks and then unlocks, so the "0" expected below has to come from the second call.
  m->SetSKillLockState(2002, true);
  m->SetSKillLockState(2002, false);
  EXPECT_EQ(AttrOf("SkillInfo", "/Infos/skill", 1, "BS"), "1");
  EXPECT_EQ(AttrOf("SkillInfo", "/Infos/skill", 1, "LS"), "0");
  EXPECT_EQ(AttrOf("SkillInfo", "/Infos/skill", 0, "BS"), "1");
  EXPECT_EQ(m->GetSkillInfoById(2002)->BS, 0) << "records follow the file only at the next load";
  EXPECT_EQ(m->GetSkillInfoById(2005), nullptr);
  // Loading again brings the purchase into the records.
  m->InitSKillDict();
  EXPECT_EQ(m->GetSkillInfoById(2002)->BS, 1);
}

TEST_F(Records, ADuplicateSkillIdFailsAfterTheFirstRecords) {
  shipped["xml/SkillInfo"] =
      "<Infos><skill id=\"2001\" BS=\"1\" LS=\"0\" CMV=\"20\" CT=\"5\" BM=\"200\"/>"
      "<skill id=\"2001\" BS=\"0\" LS=\"0\" CMV=\"30\" CT=\"8\" BM=\"300\"/></Infos>";
  LogCapture log;
  auto* m = Build<SkillManager2D>();
  ASSERT_NE(m->GetSkillInfoById(2001), nullptr);
  // CMV 20 belongs to the first element; the second with the same id would have given 30.
  EXPECT_EQ(m->GetSkillInfoById(2001)->CMV, 20);
  EXPECT_EQ(m->GetSkillInfoById(2001)->name, "");
  EXPECT_TRUE(log.Contains("appears twice"));
}

TEST_F(Records, ABadSkillValueTakesTheShippedOneAndBadIdsReseedTheCatalogue) {
  shipped["xml/SkillInfo"] =
      "<Infos><skill id=\"2001\" BS=\"0\" LS=\"0\" CMV=\"20\" CT=\"5\" BM=\"200\"/>"
      "<skill id=\"2002\" BS=\"0\" LS=\"0\" CMV=\"30\" CT=\"8\" BM=\"300\"/></Infos>";
  // The copy's first skill is always bought, while the shipped one is not. BS of 2001 thus tells a
  // repair of one value (1) from a replacement of the whole catalogue (0). A bad value under id
  // 2009 falls in the second group, as no shipped skill has that id to lend a value.
  struct Case {
    const char* second;  // the player's second skill element
    int bought2001;      // 1: the player's own flag was kept
    const char* logged;
  } cases[] = {
      {"id=\"2002\" BS=\"x\" LS=\"0\" CMV=\"30\" CT=\"8\" BM=\"300\"", 1, "attribute BS = \"x\" is not a number"},
      {"id=\"2002\" BS=\"1\" LS=\"7\" CMV=\"30\" CT=\"8\" BM=\"300\"", 1, "attribute LS = \"7\" is out of range"},
      {"id=\"2002\" BS=\"1\" LS=\"0\" CT=\"8\" BM=\"300\"", 1, "attribute CMV is missing"},
      {"id=\"abc\" BS=\"1\" LS=\"0\" CMV=\"30\" CT=\"8\" BM=\"300\"", 0, "kept as"},
      {"id=\"2009\" BS=\"1\" LS=\"0\" CMV=\"x\" CT=\"8\" BM=\"300\"", 0, "kept as"},
      {"id=\"2001\" BS=\"1\" LS=\"0\" CMV=\"30\" CT=\"8\" BM=\"300\"", 0, "appears twice"},
  };
  for (const Case& c : cases) {
    WriteCopy("SkillInfo", std::string("<Infos><skill id=\"2001\" BS=\"1\" LS=\"1\" CMV=\"20\" CT=\"5\" BM=\"200\"/><skill ") +
                               c.second + "/></Infos>");
    LogCapture log;
    auto* m = Build<SkillManager2D>();
    ASSERT_NE(m->GetSkillInfoById(2001), nullptr) << c.logged;
    ASSERT_NE(m->GetSkillInfoById(2002), nullptr) << c.logged;
    EXPECT_EQ(m->GetSkillInfoById(2001)->BS, c.bought2001) << c.logged;
    EXPECT_EQ(m->GetSkillInfoById(2002)->CMV, 30) << c.logged;
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  }
}

// A hand-deleted row would leave the hero without a skill cost and a
// purchase without a row to be saved in: the shipped skill comes back.
TEST_F(Records, ASkillTheCopyLostComesBackAsShippedAndItsPurchaseIsSaved) {
  shipped["xml/SkillInfo"] =
      "<Infos><skill id=\"2001\" BS=\"1\" LS=\"1\" name=\"A\" CMV=\"20\" CT=\"5\" BM=\"200\"/>"
      "<skill id=\"2002\" BS=\"0\" LS=\"0\" name=\"B\" CMV=\"30\" CT=\"8\" BM=\"300\"/></Infos>";
  WriteCopy("SkillInfo", "<Infos><skill id=\"2001\" BS=\"1\" LS=\"0\" name=\"A\" CMV=\"20\" CT=\"5\" BM=\"200\"/></Infos>");
  LogCapture log;
  auto* m = Build<SkillManager2D>();
  ASSERT_NE(m->GetSkillInfoById(2002), nullptr);
  EXPECT_EQ(m->GetSkillInfoById(2002)->CMV, 30);
  EXPECT_EQ(m->GetSkillInfoById(2002)->name, "B");
  EXPECT_EQ(m->GetSkillInfoById(2001)->LS, 0) << "the player's own flags stay";
  EXPECT_TRUE(log.Contains("has no skill 2002"));
  // The row for 2002 was absent from the player's copy, so this write succeeds only if the load
  // put it back in the document.
  m->SetSkillBuyState(2002, true);
  LogCapture again;
  m->InitSKillDict();
  EXPECT_EQ(m->GetSkillInfoById(2002)->BS, 1) << "the purchase found its row";
  EXPECT_EQ(m->GetSkillInfoById(2002)->CT, 8);
  // The second load must find nothing to repair. The message is evaluated only on failure, when
  // the list has a first line.
  EXPECT_TRUE(again.lines.empty()) << again.lines.front();
}

}  // namespace
