/*
 * Builds a battle scene with a shop tab, an owned-skills tab and three skill buttons, then buys
 * and loads skills by pointer presses and checks that rows, buttons, notice and saved documents
 * agree. A test first sets the shipped documents, the ids on sale and the level, then calls Open,
 * taps rows, and reads the result both from the live objects and from the text of the saved
 * copies. Parameterised cases cover what set-up makes of different catalogues. The hooks for
 * course steps, clock and write faults are shared by the whole program, so whoever installs one
 * has to clear it again.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "battle/CourseSteps.h"
#include "battle/Dialogue.h"
#include "data/IOUntility.h"
#include "data/SkillKinds.h"
#include "data/SkillManager2D.h"
#include "engine/ui/Canvas.h"
#include "hero/HeroControl2D.h"
#include "hero/SkillShortcut2D.h"
#include "knapsack/ShopItem2D.h"
#include "knapsack/ShopWindow2D.h"
#include "knapsack/SkillItem2D.h"
#include "knapsack/SkillWindow2D.h"
#include "scenes/BattleSkillTabs.h"
#include "scenes/BattleWindows.h"
#include "scenes/UiBuilder.h"
#include "support/BattleFixture.h"

using testing_support::LogCapture;

namespace {

// One row of a test catalogue. BS, LS and BM go unchanged into the attributes of the same names,
// and Catalogue derives the other attributes or fixes them.
struct Skill {
  int id, BS, LS, BM;
};

// Writes the SkillInfo document for the given skills, in the given order. CT comes from the id as
// id % 100 + 4, so 2001 gets 5, 2002 gets 6 and 2004 gets 8; the expected cool times further down
// rest on that sum. The order id, BS, LS matters too, because one test looks for these three as a
// single run of text.
std::string Catalogue(const std::vector<Skill>& skills) {
  std::string out = "<Infos>";
  for (const Skill& k : skills)
    out += "<skill id=\"" + std::to_string(k.id) + "\" BS=\"" + std::to_string(k.BS) + "\" LS=\"" + std::to_string(k.LS) +
           "\" name=\"Skill " + std::to_string(k.id) + "\" CMV=\"20\" CT=\"" + std::to_string(k.id % 100 + 4) +
           "\" BM=\"" + std::to_string(k.BM) + "\"/>";
  return out + "</Infos>";
}

// The director fixture with the real notice box, three skill buttons and the
// real shop and owned-skills tabs on a canvas.
class SkillsAndShop : public testing_support::BattleFixture {
 protected:
  // This pointer and the three members after it are filled by Open and belong to the scene it
  // built last. They are not refreshed by SetUp, so a test that sets up again must call Open
  // before it uses them.
  HeroControl2D* control = nullptr;
  std::vector<SkillShortcut2D*> buttons;
  ShopWindow2D* shop = nullptr;
  SkillWindow2D* owned = nullptr;
  // Open copies this list into the shop, so a test that wants other goods has to change it before
  // calling Open. The same holds for the level below, where 0 gives the tutorial.
  std::vector<int> onSale = {2001, 2002, 2003};
  int level = 1;
  // Collects every step reported since SetUp, in order, so comparing the whole list also proves
  // that nothing else was reported.
  std::vector<int> steps;

  void SetUp() override {
    BattleFixture::SetUp();
    // The default catalogue has 2001 already bought and loaded, with 2002 at 300 and 2003 at 800
    // still to buy. Tests that need another start replace this entry before Open.
    shipped["xml/SkillInfo"] = Catalogue({{2001, 1, 1, 200}, {2002, 0, 0, 300}, {2003, 0, 0, 800}});
    bandbrawl::RegisterShopSkillTemplates(h.engine);
    // The receiver captures this fixture, which is why TearDown drops it first: a step reported
    // later would otherwise write into a fixture that is gone.
    CourseSteps::receiver = [this](int step) { steps.push_back(step); };
  }
  void TearDown() override {
    CourseSteps::receiver = nullptr;
    BattleFixture::TearDown();
  }
  // Replaces the whole shipped HeroInfo, with only the money varying. It has to run before Open,
  // since the purse is read from the document while the scene is set up.
  void SetCoins(int coins) {
    shipped["xml/HeroInfo"] = "<Infos><Info hp=\"200\" mp=\"100\" atk=\"10\" def=\"0\" CHM=\"3\" CMM=\"4\" CAM=\"20\" "
                              "CDM=\"30\" money=\"" + std::to_string(coins) + "\"/></Infos>";
  }

  // Builds the scene inside the fixture's Build callback and then picks up the two windows through
  // their static share pointers. Everything a test wants to vary must be in place before this
  // call.
  void Open() {
    Build(level, [&](GameManager2D& d) {
      engine::Scene& s = d.gameObject().scene();
      d.courseWindow = s.CreateObject("course");
      s.CreateObject("SkillManager")->AddComponent<SkillManager2D>();
      engine::Transform* root = &engine::CreateCanvas(s, "UI")->transform();
      engine::GameObject* bar = s.CreateObject("HeroControl", root);
      control = bar->AddComponent<HeroControl2D>();
      // Three buttons are the whole capacity the tests on full buttons count on. They are stacked
      // at heights 60, 160 and 260, so none covers another.
      for (int i = 0; i < 3; ++i) {
        engine::Image* icon = bandbrawl::ui::Picture(s, "skill" + std::to_string(i + 1), root,
                                                     bandbrawl::ui::anchor::BottomRight, {-60, 60.0f + 100.0f * i}, "button/null");
        s.CreateObject("mask", &icon->transform())->AddComponent<engine::Image>();
        control->skillShortcuts.push_back(icon->gameObject().AddComponent<SkillShortcut2D>());
      }
      engine::GameObject* window = &bandbrawl::ui::Stretched(s, "window", root)->gameObject();
      engine::GameObject* skillTab = &bandbrawl::ui::Stretched(s, "SkillWindow", &window->transform())->gameObject();
      engine::GameObject* shopTab = &bandbrawl::ui::Stretched(s, "ShopWindow", &window->transform())->gameObject();
      bandbrawl::BuildSkillTab(s, *skillTab);
      bandbrawl::BuildShopTab(s, *shopTab);
      // The ids are handed over while the scene is still being built, ahead of the frame that Open
      // runs at its end.
      shopTab->GetComponent<ShopWindow2D>()->ids = onSale;
      skillTab->transform().SetLocalScale({0, 0, 1});  // the shop shows, as when its tab is chosen
      bandbrawl::BuildBattleWindows(s, d, root);
    });
    buttons = control->skillShortcuts;
    shop = ShopWindow2D::share;
    owned = SkillWindow2D::share;
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(owned, nullptr);
    h.Frames(1);
  }

  std::vector<ShopItem2D*> ShopRows() const { return Rows<ShopItem2D>(shop->rect); }
  std::vector<SkillItem2D*> OwnedRows() const { return Rows<SkillItem2D>(owned->rect); }
  // Reads the list afresh on each call, so a row added by a purchase shows up in the next call.
  // The result keeps the child order, which lets tests compare order as well as content. A child
  // without a T would come back as null, and callers use the entries unchecked, so the list may
  // hold nothing but rows.
  template <class T>
  static std::vector<T*> Rows(engine::Transform* rect) {
    std::vector<T*> out;
    for (int i = 0; i < rect->childCount(); ++i) out.push_back(rect->GetChild(i)->gameObject().GetComponent<T>());
    return out;
  }
  // Gives null when the id has no row, as happens when the catalogue lacks the skill.
  ShopItem2D* ShopRow(int id) const {
    for (ShopItem2D* r : ShopRows())
      if (r->skillId == id) return r;
    return nullptr;
  }
  // What each skill button holds: its skill id, or 0 when empty.
  std::vector<int> OnButtons() const {
    std::vector<int> out;
    // Emptiness is asked first, so an id left behind on an emptied button cannot pass for a loaded
    // skill.
    for (SkillShortcut2D* b : buttons) out.push_back(b->isEmpty ? 0 : b->id);
    return out;
  }
  std::string Icon(int button) const { return buttons[static_cast<size_t>(button)]->skillIcon->sprite->path; }
  std::string Notice() const { return Dialogue::share->tips->text; }
  bool NoticeRed() const { return Dialogue::share->tips->color == engine::Color{1, 0, 0, 1}; }

  // A press and release on the element's centre, as a finger would.
  void Tap(engine::Component& c) {
    // Goes through the engine's input and not through a direct call to the row, so a button that
    // is hidden or does not react fails the test. The press and the release get a frame each. The
    // centre is half the size from the corner: a rect at x 100 with width 40 is pressed at x 120.
    const engine::Rect r = c.gameObject().GetComponent<engine::RectTransform>()->worldRect();
    const engine::Vector2 p{r.x + r.width / 2, r.y + r.height / 2};
    h.engine.onPlatformEvents = [p](engine::Engine& e) { e.input.PointerDown(p); };
    h.Frames(1);
    h.engine.onPlatformEvents = [p](engine::Engine& e) { e.input.PointerUp(p); };
    h.Frames(1);
    // Without this the release would be sent again in every later frame.
    h.engine.onPlatformEvents = nullptr;
  }
  void TapBuy(ShopItem2D& row) { Tap(*row.buyButton); }
  void TapLoad(SkillItem2D& row) {
    // The owned tab is chosen for the press; the shop is hidden meanwhile.
    owned->transform().SetLocalScale({1, 1, 1});
    shop->transform().SetLocalScale({0, 0, 1});
    h.Frames(1);
    Tap(*row.button);
    // Tabs are hidden by scale alone. Both scales must be put back here, or the next TapBuy would
    // press on a shop that is still hidden.
    owned->transform().SetLocalScale({0, 0, 1});
    shop->transform().SetLocalScale({1, 1, 1});
  }
  // Reads an attribute from the saved copy as plain text, so the check does not lean on the parser
  // under test. It finds the quoted id, widens to the enclosing element, then takes what stands
  // between the attribute's quotes. For BS the value starts 4 characters after the name begins: 2
  // for the name and 2 for the equals sign and the quote. A missing skill or attribute gives
  // "none", which matches neither "0" nor "1".
  std::string SkillAttr(int id, const char* attr) {
    const std::string text = CopyText("SkillInfo");
    const size_t at = text.find("id=\"" + std::to_string(id) + "\"");
    if (at == std::string::npos) return "none";
    const size_t start = text.rfind('<', at), end = text.find('>', at);
    const std::string element = text.substr(start, end - start);
    const size_t a = element.find(std::string(attr) + "=\"");
    if (a == std::string::npos) return "none";
    const size_t v = a + std::string(attr).size() + 2;
    return element.substr(v, element.find('"', v) - v);
  }
};

// The expected ownedRows and buttonTexts run in parallel, one entry for each owned row from the
// top. The expected onButtons has one entry for each of the three buttons, with 0 for an empty
// one.
struct SetUpCase {
  const char* name;
  std::vector<Skill> catalogue;
  std::vector<int> ownedRows;
  std::vector<std::string> buttonTexts;
  std::vector<int> onButtons;
};

class SetUpRows : public SkillsAndShop, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(SetUpRows, BoughtSkillsGetOwnedRowsAndLoadedOnesGoBackOnTheButtons) {
  const SetUpCase& c = GetParam();
  shipped["xml/SkillInfo"] = Catalogue(c.catalogue);
  Open();
  ASSERT_EQ(ShopRows().size(), 3u);
  std::vector<int> rowIds;
  std::vector<std::string> texts;
  for (SkillItem2D* r : OwnedRows()) {
    rowIds.push_back(r->_skillInfo->id);
    texts.push_back(r->btn_text->text);
    // The flag and the text are kept separately by the row, so they are checked against each other
    // as well as against the case.
    EXPECT_EQ(r->isLocking, r->btn_text->text == "UnLoad");
  }
  EXPECT_EQ(rowIds, c.ownedRows);
  EXPECT_EQ(texts, c.buttonTexts);
  EXPECT_EQ(OnButtons(), c.onButtons);
  // ShopRow is used without a null check here, so a case may only list skills that are also in
  // onSale.
  for (const Skill& k : c.catalogue) EXPECT_EQ(ShopRow(k.id)->isBuy, k.BS == 1) << k.id;
}

// Loaded skills fill the buttons from the first one without gaps: in twoLoadedOneNot, 2003 lands
// on the second button because 2002 is not loaded. The last case shows that LS 1 counts for
// nothing while BS is 0.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, SetUpRows,
    ::testing::Values(
        SetUpCase{"only2002BoughtAndLoaded", {{2001, 0, 0, 200}, {2002, 1, 1, 300}, {2003, 0, 0, 800}}, {2002}, {"UnLoad"},
                  {2002, 0, 0}},
        SetUpCase{"twoLoadedOneNot", {{2001, 1, 1, 200}, {2002, 1, 0, 300}, {2003, 1, 1, 800}}, {2001, 2002, 2003},
                  {"UnLoad", "Load", "UnLoad"}, {2001, 2003, 0}},
        SetUpCase{"nothingBought", {{2001, 0, 0, 200}, {2002, 0, 0, 300}, {2003, 0, 0, 800}}, {}, {}, {0, 0, 0}},
        SetUpCase{"loadedButNotBoughtStaysOff", {{2001, 0, 1, 200}, {2002, 0, 0, 300}, {2003, 0, 0, 800}}, {}, {},
                  {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillsAndShop, TheButtonOfALoadedSkillShowsItsPictureAndAnEmptyOneTheEmptySlot) {
  // The only loaded skill is the second on sale, so finding it on the first button shows that
  // buttons go by what is loaded, not by the place in the shop.
  shipped["xml/SkillInfo"] = Catalogue({{2001, 0, 0, 200}, {2002, 1, 1, 300}, {2003, 0, 0, 800}});
  Open();
  EXPECT_EQ(Icon(0), "button/2002");
  EXPECT_EQ(Icon(1), "button/null");
  EXPECT_EQ(buttons[0]->CdRate, 6) << "CT of 2002 in this catalogue";
}

TEST_F(SkillsAndShop, BuyingSavesTheCoinsAndTheFlagAtOnceAndAddsAnUnloadedRow) {
  SetCoins(600);
  shipped["xml/SkillInfo"] = Catalogue({{2001, 0, 0, 500}, {2002, 0, 0, 300}, {2003, 0, 0, 800}});
  Open();
  ASSERT_EQ(director->myMoney, 600);
  TapBuy(*ShopRow(2001));

  EXPECT_EQ(director->myMoney, 100);
  EXPECT_EQ(moneyText->text, "100");
  EXPECT_NE(CopyText("HeroInfo").find("money=\"100\""), std::string::npos) << CopyText("HeroInfo");
  EXPECT_EQ(SkillAttr(2001, "BS"), "1");
  EXPECT_EQ(SkillAttr(2002, "BS"), "0");
  // The record in memory goes on saying 0 after the purchase, so code that needs to know whether a
  // skill is bought now must ask the row or the saved copy.
  EXPECT_EQ(SkillManager2D::share->GetSkillInfoById(2001)->BS, 0) << "the record keeps its set-up value";
  ASSERT_EQ(OwnedRows().size(), 1u);
  EXPECT_EQ(OwnedRows()[0]->btn_text->text, "Load");
  EXPECT_EQ(OnButtons(), (std::vector<int>{0, 0, 0})) << "a new skill is not loaded";
  EXPECT_EQ(Notice(), "Puchase Successful!");
  EXPECT_FALSE(NoticeRed());
  EXPECT_TRUE(ShopRow(2001)->isBuy);
  EXPECT_EQ(ShopRow(2001)->buyText->text, "Owned");

  // The second press is refused; the 100 left do not buy 2002 at 300.
  const std::string heroBefore = CopyText("HeroInfo"), skillsBefore = CopyText("SkillInfo");
  // Both refusals would fit here, as 100 coins do not cover the price of 500. The notice expected
  // is the one for an owned skill, so ownership has to be tested before the price.
  TapBuy(*ShopRow(2001));
  EXPECT_EQ(Notice(), "This item have been puchased");
  EXPECT_TRUE(NoticeRed());
  TapBuy(*ShopRow(2002));
  EXPECT_EQ(Notice(), "Coins Shortage!");
  EXPECT_TRUE(NoticeRed());
  EXPECT_EQ(director->myMoney, 100);
  EXPECT_EQ(OwnedRows().size(), 1u);
  EXPECT_FALSE(ShopRow(2002)->isBuy);
  // The texts are compared whole, so a refused purchase may not even rewrite an unrelated
  // attribute.
  EXPECT_EQ(CopyText("HeroInfo"), heroBefore);
  EXPECT_EQ(CopyText("SkillInfo"), skillsBefore);
}

TEST_F(SkillsAndShop, UnloadingAndLoadingAgainWriteTheLoadedFlagEachTime) {
  shipped["xml/SkillInfo"] = Catalogue({{2001, 0, 0, 200}, {2002, 1, 1, 300}, {2003, 0, 0, 800}});
  Open();
  // The same row object is pressed twice, which relies on a load or unload changing the row in
  // place and not rebuilding the list.
  SkillItem2D* row = OwnedRows().at(0);

  TapLoad(*row);
  EXPECT_EQ(row->btn_text->text, "Load");
  EXPECT_FALSE(row->isLocking);
  EXPECT_EQ(SkillAttr(2002, "LS"), "0");
  EXPECT_EQ(OnButtons(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Icon(0), "button/null");

  TapLoad(*row);
  EXPECT_EQ(row->btn_text->text, "UnLoad");
  EXPECT_TRUE(row->isLocking);
  EXPECT_EQ(SkillAttr(2002, "LS"), "1");
  EXPECT_EQ(OnButtons(), (std::vector<int>{2002, 0, 0}));
  EXPECT_EQ(Icon(0), "button/2002");
}

// Whatever is wrong with the player's catalogue, a purchase either saves
// the coins and the skill together or not at all: a copy the writer could
// not find its row in (another root, an id spelled "+2002") would keep the
// coins paid and lose the skill.
TEST_F(SkillsAndShop, ADamagedCatalogueNeverKeepsTheCoinsWithoutTheSkill) {
  const std::string rows = Catalogue({{2001, 1, 1, 200}, {2002, 0, 0, 300}, {2003, 0, 0, 800}});
  // The numbers 7 and 8 are the lengths of the opening and closing root tags, so what is left is
  // the bare run of skill elements.
  const std::string inner = rows.substr(7, rows.size() - 7 - 8);  // without <Infos> and </Infos>
  auto spelled = [&](const std::string& id) {
    std::string t = rows;
    t.replace(t.find("id=\"2002\""), 10, "id=\"" + id + "\"");
    return t;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"another root element", "<Skills>" + inner + "</Skills>"},
      {"two root elements", rows + "<Infos/>"},
      {"nested far too deep", [&] {
         // Wraps from the inside out, ending 40 elements deep. The nest is placed after the
         // skills, so the rows themselves come first and are intact.
         std::string deep;
         for (int i = 0; i < 40; ++i) deep = "<a>" + deep + "</a>";
         return "<Infos>" + inner + deep + "</Infos>";
       }()},
      {"id with a plus", spelled("+2002")},
      {"id with a leading zero", spelled("02002")},
      {"id with a space", spelled(" 2002")},
  };
  for (const auto& [what, copy] : cases) {
    SCOPED_TRACE(what);
    SetCoins(600);
    // The damage goes into the player's copy, while the shipped catalogue keeps its default
    // content.
    WriteCopy("SkillInfo", copy);
    Open();
    ASSERT_NE(ShopRow(2002), nullptr);
    TapBuy(*ShopRow(2002));
    // Of the two permitted outcomes each case expects the one where both are saved: 600 - 300
    // leaves 300, and BS reads 1. SkillAttr searches for the plain spelling of the id, so by now
    // the file has to hold it that way.
    EXPECT_NE(CopyText("HeroInfo").find("money=\"300\""), std::string::npos) << CopyText("HeroInfo");
    EXPECT_EQ(SkillAttr(2002, "BS"), "1") << CopyText("SkillInfo");
    // Starts the next case from a clean fixture. The SetUp after the last case is needed as well,
    // because the framework runs TearDown once more when the test ends.
    TearDown();
    SetUp();
  }
}

// A disk that takes nothing: the purchase and the load still happen, the
// player hears that they are not saved, and they reach the file together
// once the disk has room again.
TEST_F(SkillsAndShop, OnAFullDiskBuyingAndLoadingSayProgressIsNotSavedAndLandLater) {
  SetCoins(600);
  Open();
  double now = 0;
  // The clock reads a local variable by reference, so it has to be cleared before this test
  // returns. Moving the variable lets the test pass the store's waiting time without waiting.
  XmlManager::clock = [&now] { return now; };
  IOUntility::writeFault = [](const std::string&) { return ENOSPC; };
  TapBuy(*ShopRow(2002));
  EXPECT_EQ(Notice(), GameManager2D::kUnsavedNotice);
  EXPECT_TRUE(ShopRow(2002)->isBuy) << "the purchase stands";
  now = 5;
  // 2001 is owned from the start and a bought skill is added at the end, so the last row is 2002.
  TapLoad(*OwnedRows().back());
  EXPECT_EQ(Notice(), GameManager2D::kUnsavedNotice);
  // The screen is already ahead of the file here: the row exists and has been loaded, yet the copy
  // still has the old value.
  EXPECT_EQ(SkillAttr(2002, "BS"), "0") << "nothing on disk yet";
  IOUntility::writeFault = nullptr;
  now = 100;
  XmlManager::GetXml("levelLock", "/Infos/Info");  // the next use of the store retries
  // Cleared only after the read above, since that read must see the time 100 for the retry to
  // happen.
  XmlManager::clock = nullptr;
  EXPECT_FALSE(XmlManager::HasUnsavedChanges());
  EXPECT_NE(CopyText("HeroInfo").find("money=\"300\""), std::string::npos) << CopyText("HeroInfo");
  // One search covers both changes, the purchase and the load. It depends on the writer keeping
  // the attributes in the order that Catalogue gives them.
  EXPECT_NE(CopyText("SkillInfo").find("id=\"2002\" BS=\"1\" LS=\"1\""), std::string::npos) << CopyText("SkillInfo");
}

// Loading with every button taken used to read "UnLoad" and save "LS" "1"
// with nothing placed.
TEST_F(SkillsAndShop, LoadingWithEveryButtonTakenIsRefusedAndWritesNothing) {
  onSale = {2001, 2002, 2003, 2004};
  // All four are bought but only three can be placed, so the fourth row is the one with nowhere to
  // go.
  shipped["xml/SkillInfo"] = Catalogue({{2001, 1, 1, 200}, {2002, 1, 1, 300}, {2003, 1, 1, 800}, {2004, 1, 0, 1500}});
  Open();
  ASSERT_EQ(OnButtons(), (std::vector<int>{2001, 2002, 2003}));
  SkillItem2D* fourth = OwnedRows().at(3);
  const std::string before = CopyText("SkillInfo");

  TapLoad(*fourth);
  EXPECT_EQ(Notice(), "Skill Buttons Full!");
  EXPECT_TRUE(NoticeRed());
  EXPECT_EQ(fourth->btn_text->text, "Load");
  EXPECT_FALSE(fourth->isLocking);
  EXPECT_EQ(CopyText("SkillInfo"), before);
  EXPECT_EQ(OnButtons(), (std::vector<int>{2001, 2002, 2003}));

  // Freeing a button lets it on.
  TapLoad(*OwnedRows().at(1));
  TapLoad(*fourth);
  // 2004 takes the gap that 2002 left in the middle, and the other two stay where they were: a
  // load fills the first free button and nothing moves up.
  EXPECT_EQ(OnButtons(), (std::vector<int>{2001, 2004, 2003}));
  EXPECT_EQ(SkillAttr(2004, "LS"), "1");
  EXPECT_EQ(SkillAttr(2002, "LS"), "0");
}

TEST_F(SkillsAndShop, MoreSavedLoadedSkillsThanButtonsLeaveTheLastRowReadingLoad) {
  onSale = {2001, 2002, 2003, 2004};
  shipped["xml/SkillInfo"] = Catalogue({{2001, 1, 1, 200}, {2002, 1, 1, 300}, {2003, 1, 1, 800}, {2004, 1, 1, 1500}});
  // Capture starts before Open because the message is logged during set-up.
  LogCapture log;
  Open();
  EXPECT_EQ(OnButtons(), (std::vector<int>{2001, 2002, 2003}));
  EXPECT_EQ(OwnedRows().at(3)->btn_text->text, "Load");
  EXPECT_TRUE(log.Contains("skill 2004 is saved as loaded but no skill button is free"));
  // The file may therefore say loaded while the row reads "Load"; the two agree again only after a
  // later load or unload is saved.
  EXPECT_EQ(SkillAttr(2004, "LS"), "1") << "set-up writes nothing";
}

TEST_F(SkillsAndShop, OnATutorialLevelOnlyAnActualLoadReportsStepSeven) {
  level = 0;
  onSale = {2001, 2002, 2003, 2004};
  shipped["xml/SkillInfo"] = Catalogue({{2001, 1, 1, 200}, {2002, 1, 1, 300}, {2003, 1, 0, 800}, {2004, 1, 0, 1500}});
  Open();
  ASSERT_TRUE(director->isCourse);
  TapLoad(*OwnedRows().at(2));  // onto the free third button
  TapLoad(*OwnedRows().at(3));  // refused: all taken
  TapLoad(*OwnedRows().at(0));  // an unload
  // Three presses give a single 7. The refused load and the unload stay silent, and so does Open
  // itself, since its reports would be in the list too.
  EXPECT_EQ(steps, (std::vector<int>{7}));
}

struct MultipleCase {
  int id;
  const char* shopText;
  const char* ownedText;
};

class AttackMultiple : public SkillsAndShop, public ::testing::WithParamInterface<MultipleCase> {};

// The skill is bought but not loaded, so it has a row in both tabs and one catalogue serves both
// texts. The shop writes the multiple with spaces around the star and the owned tab without, which
// is why each case carries two strings.
TEST_P(AttackMultiple, RowsShowTheMultipleOfTheIdWithCoolTimeAndPrice) {
  const MultipleCase& c = GetParam();
  onSale = {c.id};
  shipped["xml/SkillInfo"] = Catalogue({{c.id, 1, 0, 1500}});
  Open();
  ASSERT_EQ(ShopRows().size(), 1u);
  EXPECT_EQ(ShopRows()[0]->_des->text, c.shopText);
  ASSERT_EQ(OwnedRows().size(), 1u);
  EXPECT_EQ(OwnedRows()[0]->_des->text, c.ownedText);
  EXPECT_EQ(ShopRows()[0]->_icon->sprite->path, "button/" + std::to_string(c.id));
}

INSTANTIATE_TEST_SUITE_P(Ids, AttackMultiple,
                         ::testing::Values(
                             MultipleCase{2001, "Point : ATK * 2\nCoolTime : 5\nCostMoney : 1500",
                                          "Point : ATK*2\nCoolTime : 5\nCostMoney : 1500"},
                             MultipleCase{2003, "Point : ATK * 4\nCoolTime : 7\nCostMoney : 1500",
                                          "Point : ATK*4\nCoolTime : 7\nCostMoney : 1500"},
                             MultipleCase{2004, "Point : ATK * 5\nCoolTime : 8\nCostMoney : 1500",
                                          "Point : ATK*5\nCoolTime : 8\nCostMoney : 1500"},
                             MultipleCase{2002, "Point : ATK * 3\nCoolTime : 6\nCostMoney : 1500",
                                          "Point : ATK*3\nCoolTime : 6\nCostMoney : 1500"}),
                         [](const auto& info) { return std::to_string(info.param.id); });

// An id next to a skill's, on either side, is no skill: its texts show 0
// whatever the neighbour's multiple (ids without a row have no picture
// either, so no row can be built for them; the texts alone show it).
TEST(SkillTexts, IdsOutsideTheSkillTableShowAnAttackMultipleOfZero) {
  // Fixed ids far from the table: zero, a negated id, and ids a thousand below and above. The loop
  // adds the neighbours of each skill that are not skills themselves. For an unbroken run of ids
  // only the two ends add one each, giving 4 + 2 = 6, the minimum asserted below.
  std::vector<int> outside = {0, -2001, 1001, 3001};
  for (const SkillKind& k : kSkillKinds)
    for (int id : {k.id - 1, k.id + 1})
      if (!FindSkillKind(id)) outside.push_back(id);
  ASSERT_GE(outside.size(), 6u);
  for (int id : outside) {
    EXPECT_EQ(ShopItem2D::Description(id, 9, 100), "Point : ATK * 0\nCoolTime : 9\nCostMoney : 100") << id;
    EXPECT_EQ(SkillItem2D::Description(id, 9, 100), "Point : ATK*0\nCoolTime : 9\nCostMoney : 100") << id;
  }
}

// A bad copy of the catalogue used to stop the shop's set-up at the first
// missing id, leaving later rows and loaded skills out.
struct BadCopyCase {
  const char* name;
  std::string catalogue;
  std::vector<int> shopRows;
  std::vector<int> onButtons;
  // Each entry only has to occur within the log, so a case may give just the start of a message.
  std::vector<std::string> logLines;
};

class BadCopy : public SkillsAndShop, public ::testing::WithParamInterface<BadCopyCase> {};

TEST_P(BadCopy, TheShopStillBuildsWithoutTheBadRowsAndSaysWhichTheyAre) {
  const BadCopyCase& c = GetParam();
  shipped["xml/SkillInfo"] = c.catalogue;
  LogCapture log;
  Open();
  std::vector<int> rows;
  for (ShopItem2D* r : ShopRows()) rows.push_back(r->skillId);
  EXPECT_EQ(rows, c.shopRows);
  EXPECT_EQ(OnButtons(), c.onButtons);
  for (const std::string& line : c.logLines) EXPECT_TRUE(log.Contains(line)) << line;
  // The rows that are there work.
  TapBuy(*ShopRows().back());
  // A purchase, a refusal for an owned skill and a refusal for lack of coins each set a text, so
  // this holds whatever the last row is and whatever the purse contains.
  EXPECT_FALSE(Notice().empty());
}

// In unreadableElement only the 2002 element is malformed, yet 2003 is lost too: reading ends at
// the first bad element, and what came before it is kept. In ownedSkillNotOnSale, 2009 is marked
// as loaded but reaches no button, because it has no place in the shop. In onSaleIdMissing the gap
// at 2002 does not stop 2003 from being built and loaded.
INSTANTIATE_TEST_SUITE_P(
    Copies, BadCopy,
    ::testing::Values(
        BadCopyCase{"onSaleIdMissing",
                    Catalogue({{2001, 1, 0, 200}, {2003, 1, 1, 800}}),
                    {2001, 2003},
                    {2003, 0, 0},
                    {"skill 2002 is on sale but the SkillInfo document has no such skill; its row is left out"}},
        BadCopyCase{"unreadableElement",
                    "<Infos><skill id=\"2001\" BS=\"1\" LS=\"1\" name=\"A\" CMV=\"20\" CT=\"5\" BM=\"200\"/>"
                    "<skill id=\"2002\" BS=\"1\" LS=\"1\" name=\"B\" CMV=\"x\" CT=\"8\" BM=\"300\"/>"
                    "<skill id=\"2003\" BS=\"0\" LS=\"0\" name=\"C\" CMV=\"45\" CT=\"12\" BM=\"800\"/></Infos>",
                    {2001},
                    {2001, 0, 0},
                    {"skill 2002 is on sale", "skill 2003 is on sale"}},
        BadCopyCase{"ownedSkillNotOnSale",
                    Catalogue({{2001, 1, 1, 200}, {2002, 0, 0, 300}, {2003, 0, 0, 800}, {2009, 1, 1, 100}}),
                    {2001, 2002, 2003},
                    {2001, 0, 0},
                    {"skill 2009 of the SkillInfo document is bought but not on sale"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
