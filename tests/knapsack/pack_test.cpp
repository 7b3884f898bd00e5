// The pack: pick-ups into slots, taking potions out, restoring and saving
// the slots with "KnapsackInfo", and damaged copies of it.
#include <pugixml.hpp>

#include <filesystem>
#include <vector>

#include "data/IOUntility.h"
#include "knapsack/PackItem.h"
#include "support/RunGame.h"
#include "KnapsackFixture.h"

using namespace knapsack_test;
using testing_support::LogCapture;

namespace {

// Drives the pack through picking up, removing and stacking potions, and through saving and
// restoring its slots. A test writes the "KnapsackInfo" text, builds the battle that restores it
// and changes slots through PackWindow and PackGrid. Outside the tutorial, leaving the battle
// saves the slots, and the test then reads the document with Saved or builds the battle again.
// Documents have to be written after a Leave and before the next Battle, or the leave would write
// over them. The tests on damaged documents compare log lines as well as slots.
struct Pack : KnapsackFixture {
  // Null when the slot holds no item. The item is found by its clone's name, so renaming the
  // prefab would make this null for filled slots too.
  engine::GameObject* Item(PackGrid* slot) {
    engine::Transform* t = slot->transform().Find("packItem(Clone)");
    return t ? &t->gameObject() : nullptr;
  }
  std::string Shown(PackGrid* slot) {
    return slot->text_number && slot->text_number->gameObject().activeSelf() ? slot->text_number->text : "";
  }
  // childId and count of a slot as saved.
  std::pair<int, int> Saved(int id) {
    // Parsed anew from the document at each call. -1 marks a missing row or attribute, while a
    // slot saved as empty reads 0 and 0.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(Doc("KnapsackInfo").c_str()));
    auto n = doc.select_node(("/Infos/grid[@id='" + std::to_string(id) + "']").c_str()).node();
    return {n.attribute("childId").as_int(-1), n.attribute("count").as_int(-1)};
  }
};

TEST_F(Pack, APickUpGoesToTheFirstSlotThatIsEmptyOrHoldsTheSamePotion) {
  struct Case {
    const char* name;
    std::string slots;
    int slot, count;
  };
  // The search takes slots in order and stops at the first that fits. With 3002 in slot 3 and slot
  // 1 empty, slot 1 starts a new stack of 1; with 3001 in slot 1 and two of 3002 in slot 2, slot 2
  // grows to 3.
  const std::vector<Case> cases = {
      {"an empty slot before a matching one takes a new stack", Slots({{3, 3002, 4}}), 1, 1},
      {"a matching slot before any empty one grows", Slots({{1, 3001, 1}, {2, 3002, 2}}), 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Leave();
    WriteDoc("KnapsackInfo", c.slots);
    Battle();
    EXPECT_TRUE(pack().PickItem(3002, 1));
    h.Frames(1);
    PackGrid* s = Slot(c.slot);
    EXPECT_EQ(s->childId, 3002);
    EXPECT_EQ(s->itemCount, c.count);
    EXPECT_EQ(Shown(s), std::to_string(c.count));
    ASSERT_NE(Item(s), nullptr);
    EXPECT_EQ(Item(s)->GetComponent<PackItem>()->id, 3002);
    EXPECT_EQ(s->transform().GetChild(s->transform().childCount() - 1)->gameObject().name, "num") << "drawn over the item";
  }
}

TEST_F(Pack, AFullPackKeepsNothingAndTheShortcutBarIsNeverFilled) {
  // Slots 1 to 12 are taken and slot 12 alone holds 3003, so 3002 has nowhere to go while 3003
  // still finds its stack.
  WriteDoc("KnapsackInfo", Slots({{1, 3001, 1}, {2, 3001, 1}, {3, 3001, 1}, {4, 3001, 1}, {5, 3001, 1}, {6, 3001, 1},
                                  {7, 3001, 1}, {8, 3001, 1}, {9, 3001, 1}, {10, 3001, 1}, {11, 3001, 1}, {12, 3003, 1}}));
  Battle();
  EXPECT_FALSE(pack().PickItem(3002, 1));
  for (int id : {101, 102, 103}) EXPECT_TRUE(Slot(id)->isNull) << id;
  EXPECT_TRUE(pack().PickItem(3003, 1)) << "a full pack still stacks what it holds";
  EXPECT_EQ(Slot(12)->itemCount, 2);
}

TEST_F(Pack, RemoveAtTakesOnePotionAndTheLastOneTakesTheItem) {
  WriteDoc("KnapsackInfo", Slots({{1, 3001, 1}, {2, 3004, 3}}));
  Battle();
  Slot(2)->RemoveAt();
  EXPECT_EQ(Slot(2)->itemCount, 2);
  EXPECT_EQ(Shown(Slot(2)), "2");
  Slot(1)->RemoveAt();
  h.Frames(1);
  EXPECT_TRUE(Slot(1)->isNull);
  EXPECT_EQ(Slot(1)->childId, 0);
  EXPECT_EQ(Item(Slot(1)), nullptr);
  EXPECT_EQ(Shown(Slot(1)), "") << "the count is hidden";
}

TEST_F(Pack, SavedSlotsComeBackAtSetUpAndBarItemsAreSmaller) {
  WriteDoc("KnapsackInfo", Slots({{1, 3004, 2}, {102, 3001, 5}}));
  Battle();
  EXPECT_EQ(Slot(1)->itemCount, 2);
  EXPECT_EQ(Shown(Slot(1)), "2");
  ASSERT_NE(Item(Slot(1)), nullptr);
  EXPECT_EQ(Item(Slot(1))->transform().localScale().x, 1);
  EXPECT_NE(Item(Slot(1))->GetComponent<engine::Image>()->sprite, nullptr);
  EXPECT_EQ(Item(Slot(1))->GetComponent<engine::Image>()->sprite->name, "3004");
  ASSERT_NE(Item(Slot(102)), nullptr);
  EXPECT_FLOAT_EQ(Item(Slot(102))->transform().localScale().x, 0.8f);
  EXPECT_EQ(Shown(Slot(102)), "5");
}

TEST_F(Pack, LeavingTheBattleSavesEverySlotInOneWrite) {
  WriteDoc("KnapsackInfo", Slots({{1, 3001, 1}, {101, 3005, 2}}));
  Battle();
  pack().PickItem(3002, 1);
  pack().PickItem(3002, 1);
  // Emptied after the pick-ups: were slot 1 free earlier, it would be the first fit and take the
  // 3002 potions instead of slot 2.
  Slot(1)->RemoveAt();
  int writes = 0;
  // Counts the file replacements made during the leave. The hook refers to the local counter, so
  // it is cleared as soon as the leave is done.
  IOUntility::beforeReplace = [&writes] { ++writes; };
  Leave();
  IOUntility::beforeReplace = nullptr;
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(Saved(1), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(Saved(2), (std::pair<int, int>{3002, 2}));
  EXPECT_EQ(Saved(101), (std::pair<int, int>{3005, 2}));
  Battle();
  EXPECT_EQ(Slot(2)->itemCount, 2) << "the next fight has them";
}

TEST_F(Pack, ATutorialFightLeavesTheSavedPackUntouched) {
  const std::string before = Slots({{1, 3001, 1}});
  WriteDoc("KnapsackInfo", before);
  TutorialBattle();
  pack().PickItem(3002, 1);
  Leave();
  // Compared as whole text, so even a rewrite holding the same slots in another layout would show.
  EXPECT_EQ(Doc("KnapsackInfo"), before);
}

// A damaged copy: the battle builds, the bad slot starts empty with a log
// line naming the document and the slot, the good slots keep their potions,
// and the next save writes the bad slot back whole.
TEST_F(Pack, ADamagedCopyEmptiesOnlyTheBadSlot) {
  const std::string good = "<grid id=\"1\" childId=\"3001\" count=\"2\"/>";
  struct Case {
    const char* name;
    std::string bad;  // the element of slot 5, or none
    const char* says;
  };
  const std::vector<Case> cases = {
      {"missing slot", "", "slot 5 is missing"},
      {"unknown potion", "<grid id=\"5\" childId=\"3999\" count=\"1\"/>", "3999"},
      {"negative count", "<grid id=\"5\" childId=\"3001\" count=\"-4\"/>", "negative"},
      {"absurd count", "<grid id=\"5\" childId=\"3001\" count=\"2000000000\"/>", "absurd"},
      {"not a number", "<grid id=\"5\" childId=\"3001\" count=\"lots\"/>", "count"},
      {"duplicate id", "<grid id=\"5\" childId=\"3002\" count=\"1\"/><grid id=\"5\" childId=\"3003\" count=\"7\"/>", "twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string doc = "<Infos>" + good + c.bad;
    // Slots 1 and 5 are left out here because the good row and the case's own row supply them; in
    // the missing-slot case nothing does so for slot 5.
    for (int id : {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 101, 102, 103})
      doc += "<grid id=\"" + std::to_string(id) + "\" childId=\"0\" count=\"0\"/>";
    WriteDoc("KnapsackInfo", doc + "</Infos>");
    LogCapture log;
    Battle();
    ASSERT_NE(PackWindow::share(), nullptr);
    EXPECT_EQ(Slot(1)->itemCount, 2);
    const bool dup = std::string(c.name) == "duplicate id";
    EXPECT_EQ(Slot(5)->isNull, !dup) << "a repeated id keeps its first element";
    bool named = false;
    // The document, the slot and the kind of damage must stand in the same line; spread over
    // several they would not tell which slot was bad.
    for (const std::string& l : log.lines)
      named |= l.find("KnapsackInfo") != std::string::npos && l.find("slot 5") != std::string::npos &&
               l.find(c.says) != std::string::npos;
    EXPECT_TRUE(named) << c.name;
    // Leaving saves the pack, so slot 5 comes back as a plain empty row, or for the repeated id as
    // its first element, one potion 3002.
    Leave();
    EXPECT_EQ(Saved(5), dup ? (std::pair<int, int>{3002, 1}) : (std::pair<int, int>{0, 0}));
    EXPECT_EQ(Saved(1), (std::pair<int, int>{3001, 2}));
  }
}

// "DrugInfo" is never written, so a damaged copy costs the player nothing:
// a bad number takes the shipped potion's (one log line naming the
// document, element, attribute and value); ids that cannot be trusted set
// the copy aside and the shipped list is read.
TEST_F(Pack, ADamagedPotionListFallsBackOnTheShippedOne) {
  const std::string rest =
      "<drug id=\"3002\" spriteName=\"3002\" type=\"hp\" value=\"100\" BM=\"40\"/>"
      "<drug id=\"3004\" spriteName=\"3004\" type=\"mp\" value=\"30\" BM=\"20\"/>";
  struct Case {
    const char* name;
    std::string first;  // the element of potion 3001
    const char* says;
    bool setAside;
  };
  const std::vector<Case> cases = {
      {"value not a number", "<drug id=\"3001\" spriteName=\"3001\" type=\"hp\" value=\"lots\" BM=\"20\"/>",
       "<drug id=\"3001\"> attribute value = \"lots\" is not a number", false},
      {"negative value", "<drug id=\"3001\" spriteName=\"3001\" type=\"hp\" value=\"-50\" BM=\"20\"/>",
       "attribute value = \"-50\" is out of range", false},
      {"no price", "<drug id=\"3001\" spriteName=\"3001\" type=\"hp\" value=\"50\"/>", "attribute BM is missing",
       false},
      {"id not a number", "<drug id=\"one\" spriteName=\"3001\" type=\"hp\" value=\"50\" BM=\"20\"/>", "id", true},
      {"repeated id", "<drug id=\"3002\" spriteName=\"3001\" type=\"hp\" value=\"9\" BM=\"20\"/>", "twice", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Leave();
    // Removes a copy set aside by an earlier round, so that the file's presence below speaks for
    // this case alone.
    std::filesystem::remove(XmlManager::CopyPath("DrugInfo") + ".bad");
    WriteDoc("DrugInfo", "<Infos>" + c.first + rest + "</Infos>");
    WriteDoc("KnapsackInfo", Slots({{1, 3001, 2}, {2, 3004, 1}}));
    LogCapture log;
    Battle();
    ASSERT_NE(pack().GetDrugInfoById(3001), nullptr);
    // In the first two cases the copy's own value cannot be used, so the 50 has to come from the
    // shipped list; where BM is missing, the price of 20 does.
    EXPECT_EQ(pack().GetDrugInfoById(3001)->value, 50) << "the shipped small health potion";
    EXPECT_EQ(pack().GetDrugInfoById(3001)->buyMoney, 20);
    EXPECT_EQ(Slot(1)->itemCount, 2) << "the saved potions stay";
    EXPECT_TRUE(log.Contains("DrugInfo")) << c.name;
    EXPECT_TRUE(log.Contains(c.says)) << c.name;
    EXPECT_EQ(std::filesystem::exists(XmlManager::CopyPath("DrugInfo") + ".bad"), c.setAside);
    EXPECT_NE(pack().GetDrugInfoById(3006), nullptr) << "every shipped potion";
    bool named = false;
    for (const std::string& l : log.lines) named |= l.find("has no potion") != std::string::npos && l.find("3006") != std::string::npos;
    // A copy that is kept has no row for 3006, so its loss is logged and the potion filled in. One
    // set aside gives way to the whole shipped list, where nothing is lost.
    EXPECT_EQ(named, !c.setAside) << "a lost potion is named";
  }
}

// A potion list at odds with the potion table is said as the battle starts,
// naming the potion, before any drop of it fills the wrong bar.
TEST_F(Pack, APotionListThatGivesAPotionAnotherTypeThanItsTableIsNamed) {
  // Potion 3002 is listed as mp against the table's hp, while 3001 agrees with it, so one warning
  // is expected and the other must stay out.
  WriteDoc("DrugInfo",
           "<Infos><drug id=\"3001\" spriteName=\"3001\" type=\"hp\" value=\"50\" BM=\"20\"/>"
           "<drug id=\"3002\" spriteName=\"3002\" type=\"mp\" value=\"100\" BM=\"40\"/></Infos>");
  LogCapture log;
  Battle();
  EXPECT_TRUE(log.Contains("DrugInfo gives potion 3002 the type \"mp\", knapsack/PotionKinds.h \"hp\""));
  EXPECT_FALSE(log.Contains("potion 3001 the type")) << "the agreeing potion is not named";
}

// A stack stops at the most a slot may hold, so no count the game saves
// reads back as damage.
TEST_F(Pack, AFullStackTakesNoMoreAndANewStackStarts) {
  // Starts one below the limit, so the first pick-up fills the stack exactly and the second has to
  // open slot 2.
  WriteDoc("KnapsackInfo", Slots({{1, 3001, PackWindow::kMaxSavedCount - 1}}));
  Battle();
  EXPECT_TRUE(pack().PickItem(3001, 1));
  EXPECT_EQ(Slot(1)->itemCount, PackWindow::kMaxSavedCount);
  EXPECT_TRUE(pack().PickItem(3001, 1));
  EXPECT_EQ(Slot(1)->itemCount, PackWindow::kMaxSavedCount);
  EXPECT_EQ(Slot(2)->itemCount, 1) << "the next empty slot";
  Slot(3)->Add(3002, 5);
  // Five plus kMaxSavedCount would pass the limit by five; the slot ends at the limit itself.
  Slot(3)->Add(3002, PackWindow::kMaxSavedCount);
  EXPECT_EQ(Slot(3)->itemCount, PackWindow::kMaxSavedCount) << "joined stacks saturate";
  Leave();
  EXPECT_EQ(Saved(1), (std::pair<int, int>{3001, PackWindow::kMaxSavedCount}));
  // Capturing starts after the save, so it hears the restore: a count stored above the limit would
  // be logged as damage.
  LogCapture log;
  Battle();
  EXPECT_EQ(Slot(1)->itemCount, PackWindow::kMaxSavedCount) << "read back whole";
  EXPECT_FALSE(log.Contains("KnapsackInfo"));
}

// A slot id spelled "05" was restored as slot 5 but saved into a new row
// "5" beside it, and the stale first row came back next time: a potion drunk
// came back. The id is read plainly, one row a slot.
TEST_F(Pack, ASlotIdSpelledOtherwiseIsOneSlotOnDiskAndInThePack) {
  std::string doc = "<Infos>";
  // Slots 5, 6 and 7 are missing from the plain ids and follow below in odd spellings, with two
  // potions in each.
  for (int id : {1, 2, 3, 4, 8, 9, 10, 11, 12, 101, 102, 103})
    doc += "<grid id=\"" + std::to_string(id) + "\" childId=\"0\" count=\"0\"/>";
  for (const char* odd : {"05", "+6", " 7"}) doc += std::string("<grid id=\"") + odd + "\" childId=\"3002\" count=\"2\"/>";
  doc += "</Infos>";
  WriteDoc("KnapsackInfo", doc);
  Battle();
  for (int id : {5, 6, 7}) {
    ASSERT_EQ(Slot(id)->itemCount, 2) << "slot " << id;
    Slot(id)->RemoveAt();  // drunk
  }
  Leave();
  const std::string saved = Doc("KnapsackInfo");
  // Looks for the plainly spelled id. The search is case-sensitive, so a childId attribute does
  // not add to the count.
  for (int id : {5, 6, 7}) EXPECT_EQ(testing_support::Count(saved, "id=\"" + std::to_string(id) + "\""), 1) << saved;
  Battle();
  // Two less the one drunk is 1; a stale row winning the restore would show 2.
  for (int id : {5, 6, 7}) EXPECT_EQ(Slot(id)->itemCount, 1) << "slot " << id << ": the drunk potion stays drunk";
}

// Thousands of damaged slots say so in a line a kind of damage, with a count.
TEST_F(Pack, ThousandsOfDamagedSlotsMakeALineAKind) {
  // The empty pack's text loses its closing tag of 8 characters so that more rows can follow. Slot
  // 1 is already listed in it, which makes each of the 499 rows added for slot 1 a repeat.
  std::string doc = Slots({});
  doc.resize(doc.size() - 8);  // without </Infos>
  // These ids run from 1000 to 3999 and the next loop's from 5000 to 6999. They do not overlap, so
  // none of these rows also counts as a repeat.
  for (int i = 0; i < 3000; ++i) doc += "<grid id=\"" + std::to_string(1000 + i) + "\" childId=\"3001\" count=\"-1\"/>";
  for (int i = 0; i < 2000; ++i) doc += "<grid id=\"" + std::to_string(5000 + i) + "\" childId=\"9999\" count=\"1\"/>";
  for (int i = 0; i < 499; ++i) doc += "<grid id=\"1\" childId=\"3001\" count=\"1\"/>";
  WriteDoc("KnapsackInfo", doc + "</Infos>");
  LogCapture log;
  Battle();
  int lines = 0;
  for (const std::string& l : log.lines) lines += l.find("KnapsackInfo") != std::string::npos;
  EXPECT_EQ(lines, 3) << "a line a kind";
  // A line names the first slot of its kind and counts the others: 3000 - 1 = 2999, 2000 - 1 =
  // 1999 and 499 - 1 = 498.
  EXPECT_TRUE(log.Contains("slot 1000 holds a negative count (-1); the slot starts empty (and 2999 more like it: slot 1001,"));
  EXPECT_TRUE(log.Contains("holds potion 9999, which DrugInfo does not list; the slot starts empty (and 1999 more like it"));
  EXPECT_TRUE(log.Contains("slot 1 is listed twice; the first one counts (and 498 more like it"));
}

}  // namespace
