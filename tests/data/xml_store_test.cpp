/*
 * Checks an XML store that answers queries from a copy on disk, seeded from the shipped text when
 * a document is first read or written. A test sets the shipped text in `shipped` or plants a copy
 * with WriteCopy, drives XmlManager::GetXml and SetXml, and then looks at the nodes, the file or
 * the log. IOUntility::beforeReplace is a hook that runs during a save, so a test can count
 * rewrites with it or throw from it to cut a save short. The number conversions behind the
 * attributes are checked at the end without a store.
 */
#include <gtest/gtest.h>

#include "data/XmlText.h"
#include "support/EngineHarness.h"
#include "support/XmlStoreFixture.h"

using testing_support::LogCapture;

namespace {

class XmlStore : public testing_support::XmlStoreFixture {
 protected:
  void SetUp() override {
    XmlStoreFixture::SetUp();
    // Tests below rely on this order and on its oddities: 07 is a padded spelling, and 4 occurs
    // twice.
    shipped["xml/levelLock"] =
        "<Infos><Info id=\"3\" lock=\"1\"/><Info id=\"07\" lock=\"0\"/><Info id=\"4\" lock=\"0\"/>"
        "<Info id=\"4\" lock=\"0\"/></Infos>";
  }
  // Gives the lock values in document order. The read also seeds the copy, which is why some tests
  // call this and drop the result.
  std::vector<std::string> Locks() {
    std::vector<std::string> out;
    for (auto& n : XmlManager::GetXml("levelLock", "/Infos/Info")) out.push_back(n.attribute("lock").value());
    return out;
  }
};

TEST_F(XmlStore, FirstUseSeedsTheCopyAndLaterUsesReadOnlyTheCopy) {
  EXPECT_FALSE(IOUntility::isFileExists(XmlManager::CopyPath("levelLock")));
  EXPECT_EQ(Locks(), (std::vector<std::string>{"1", "0", "0", "0"}));
  EXPECT_TRUE(IOUntility::isFileExists(XmlManager::CopyPath("levelLock")));
  // One element now instead of four, so a fresh seeding would show in the count.
  shipped["xml/levelLock"] = "<Infos><Info id=\"3\" lock=\"9\"/></Infos>";
  EXPECT_EQ(Locks().size(), 4u) << "the shipped text is never consulted again";
}

TEST_F(XmlStore, ByIdWritesChangeEveryExactMatchAndAlwaysRewrite) {
  // Seeds the copy before the counter is installed, so that the three writes below are what it
  // counts.
  Locks();
  int rewrites = 0;
  IOUntility::beforeReplace = [&] { ++rewrites; };
  struct Case {
    int id;
    std::vector<std::string> locks;
  } cases[] = {
      {4, {"1", "0", "1", "1"}},  // both elements carrying id 4
      {7, {"1", "1", "1", "1"}},  // "07" was read as 7 and written so
      {99, {"1", "1", "1", "1"}},
  };
  for (const Case& c : cases) {
    XmlManager::SetXml("levelLock", "/Infos/Info", c.id, "lock", "1");
    EXPECT_EQ(Locks(), c.locks) << "id " << c.id;
  }
  EXPECT_EQ(rewrites, 3) << "a write without a match still rewrites the file";
}

// The writers find an element by the text of its id, so an id spelled any
// other way than plain decimal would never be written again (a purchase or a
// potion lost without a word): it is rewritten plainly when the copy is read.
TEST_F(XmlStore, IdsAreRewrittenPlainlyOnReadingSoEveryWriteFindsThem) {
  struct Case {
    const char* id;
    const char* plain;  // nullptr: not a number, left for the document's reader
  } cases[] = {{"02002", "2002"}, {"+2002", "2002"}, {" 2002", "2002"}, {"2002\t", "2002"}, {"-0", "0"},
               {"0001", "1"}, {"2002", "2002"}, {"x2002", nullptr}, {"99999999999", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    WriteCopy("levelLock", std::string("<Infos><Info id=\"") + c.id + "\" lock=\"0\"/></Infos>");
    LogCapture log;
    const auto nodes = XmlManager::GetXml("levelLock", "/Infos/Info");
    // Without a plain form the id must stay as spelled: x2002 is no number, and 99999999999 does
    // not fit a 32-bit int.
    const std::string plain = c.plain ? c.plain : c.id;
    EXPECT_EQ(std::string(nodes[0].attribute("id").value()), plain);
    // Compares contents, not pointers, so the log line is expected just where the spelling
    // changed: for 02002, but not for 2002.
    EXPECT_EQ(log.Contains("rewritten as plain decimal numbers"), plain != c.id);
    EXPECT_NE(CopyText("levelLock").find("id=\"" + plain + "\""), std::string::npos) << "on disk too";
    if (c.plain) {
      XmlManager::SetXml("levelLock", "/Infos/Info", xmltext::ToInt(c.plain), "lock", "1");
      EXPECT_EQ(Locks(), std::vector<std::string>{"1"}) << "the write found it";
    }
  }
}

TEST_F(XmlStore, AllNodesWriteAddsTheAttributeEverywhere) {
  Locks();
  XmlManager::SetXml("levelLock", "/Infos/Info", "course", "0");
  for (auto& n : XmlManager::GetXml("levelLock", "/Infos/Info")) EXPECT_STREQ(n.attribute("course").value(), "0");
}

TEST_F(XmlStore, WritingADocumentNeverReadSeedsItSoTheWriteIsKept) {
  // Id 3 goes from 1 to 0. The three other elements show that the whole document was seeded first.
  XmlManager::SetXml("levelLock", "/Infos/Info", 3, "lock", "0");
  EXPECT_EQ(Locks(), (std::vector<std::string>{"0", "0", "0", "0"}));
}

TEST_F(XmlStore, AMissingOrMalformedShippedDocumentWritesNoCopy) {
  // The Info element is never closed, so the text does not parse.
  shipped["xml/Broken"] = "<Infos><Info id=\"1\"></Infos>";
  EXPECT_THROW(XmlManager::GetXml("Broken", "/Infos/Info"), std::runtime_error);
  EXPECT_THROW(XmlManager::GetXml("Missing", "/Infos/Info"), std::runtime_error);
  EXPECT_FALSE(IOUntility::isFileExists(XmlManager::CopyPath("Broken")));
}

TEST_F(XmlStore, AMalformedCopyIsKeptAsideAndReseeded) {
  WriteCopy("levelLock", "<Infos><Info id=\"3\" lock=\"1\"></Infos");
  LogCapture log;
  // The damaged copy held one element, so four can come only from the shipped text.
  EXPECT_EQ(Locks().size(), 4u);
  EXPECT_TRUE(IOUntility::isFileExists(XmlManager::CopyPath("levelLock") + ".bad"));
  EXPECT_TRUE(log.Contains("levelLock.xml is malformed"));
}

TEST_F(XmlStore, ASaveInterruptedBeforeTheRenameLeavesTheOldFileWholeAndTheChangeInMemory) {
  Locks();
  const std::string before = CopyText("levelLock");
  // Throws where the finished save would replace the old file. SetXml must not pass the exception
  // on, or the test would fail here.
  IOUntility::beforeReplace = [] { throw std::runtime_error("power lost"); };
  XmlManager::SetXml("levelLock", "/Infos/Info", 3, "lock", "0");
  EXPECT_EQ(CopyText("levelLock"), before);
  IOUntility::beforeReplace = nullptr;
  EXPECT_EQ(Locks()[0], "0");
  EXPECT_TRUE(XmlManager::HasUnsavedChanges());
}

TEST_F(XmlStore, CreateFileMakesTheFolderAndReplacesContent) {
  const std::string path = (folder / "deep" / "er" / "f.xml").string();
  IOUntility::CreateFile(path, "a long first content");
  // Shorter than the first text, so an old tail left in the file would show up.
  IOUntility::CreateFile(path, "new");
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "new");
}

TEST(XmlNumbers, OneFormForWritingAndStrictReading) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{87.5f, "87.5"}, {100.0f, "100"}, {-20.0f, "-20"}, {0.1f, "0.1"}, {0.0f, "0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(xmltext::FromFloat(c.value), c.text);
    EXPECT_EQ(xmltext::ToFloat(c.text), c.value);
  }
  EXPECT_EQ(xmltext::ToInt("-20"), -20);
  // Trailing characters are refused rather than cut off, so 12abc is not 12, and a fraction is no
  // int.
  for (const char* bad : {"", "abc", "1,5", "12abc", "1.5"}) EXPECT_THROW(xmltext::ToInt(bad), std::invalid_argument) << bad;
  for (const char* bad : {"", "1,5", "nan", "inf"}) EXPECT_THROW(xmltext::ToFloat(bad), std::invalid_argument) << bad;
}

}  // namespace
