// A player's copy that cannot be used, whatever is wrong with it, is set aside
// as ".bad" with a log line saying what it is, and the shipped document is
// used: the start never hangs, never reads without end, never follows a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "support/EngineHarness.h"
#include "support/XmlStoreFixture.h"

using testing_support::LogCapture;
namespace fs = std::filesystem;

namespace {

// Each test starts with a shipped levelLock whose first row has lock="1". The copies planted by
// the tests never carry that value in that row, so reading "1" back shows that the shipped
// document was used.
class HostileDocuments : public testing_support::XmlStoreFixture {
 protected:
  fs::path victim;
  void SetUp() override {
    XmlStoreFixture::SetUp();
    shipped["xml/levelLock"] = "<Infos><Info id=\"0\" lock=\"1\"/><Info id=\"1\" lock=\"0\"/></Infos>";
    // The victim lies beside the data folder, not in it, so it survives the remove_all between the
    // cases and needs its own removal in TearDown.
    victim = folder.string() + "-victim.xml";
    std::ofstream(victim) << "<Infos><Info id=\"0\" lock=\"victim\"/></Infos>";
  }
  void TearDown() override {
    // The hook is static. Clearing it here as well keeps a test that stops halfway from handing
    // its read fault to the next one.
    IOUntility::readFault = nullptr;
    fs::remove(victim);
    XmlStoreFixture::TearDown();
  }
  std::string Text(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

// The depth counts the <a> elements below the root. Nested(20) is therefore 21 levels deep with
// <Infos>, the number the log line gives. A level costs 7 bytes, "<a>" and "</a>", so a million of
// them make about 7 MB and the size limit is what gets reported, not the depth.
std::string Nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) open += "<a>", close += "</a>";
  return "<Infos><Info id=\"0\" lock=\"0\"/>" + open + close + "</Infos>";
}

TEST_F(HostileDocuments, ACopyThatCannotBeUsedIsSetAsideAndTheShippedOneUsed) {
  const std::string copy = XmlManager::CopyPath("levelLock");
  struct Case {
    const char* what;
    std::function<void()> place;
    const char* logged;
  } cases[] = {
      {"nested deep", [&] { WriteCopy("levelLock", Nested(20)); }, "is nested 21 deep, more than 8"},
      {"nested a million deep (7 MB)", [&] { WriteCopy("levelLock", Nested(1000000)); }, "is larger than 1048576 bytes"},
      {"oversized", [&] { WriteCopy("levelLock", "<Infos>" + std::string(1100000, ' ') + "<Info id=\"0\"/></Infos>"); },
       "is larger than 1048576 bytes"},
      // Small on disk, but every '"' saves as "&quot;": the next start would refuse what it wrote.
      {"grows past the bound when saved",
       [&] { WriteCopy("levelLock", "<Infos><Info id=\"0\" name='" + std::string(200000, '"') + "'/></Infos>"); },
       "would be saved larger than"},
      {"another root element", [&] { WriteCopy("levelLock", "<Levels><Info id=\"0\" lock=\"0\"/></Levels>"); },
       "has the root element <Levels>, not <Infos>"},
      {"two root elements", [&] { WriteCopy("levelLock", "<Infos><Info id=\"0\" lock=\"0\"/></Infos><Infos/>"); },
       "has 2 root elements"},
      {"a link to a file elsewhere", [&] { fs::create_symlink(victim, copy); }, "is a link"},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", copy); }, "is a link"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(copy.c_str(), 0644), 0); }, "is not a regular file"},
      {"a folder", [&] { fs::create_directories(fs::path(copy) / "inside"); }, "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty folder for each case: a ".bad" from the case before would satisfy the checks below,
    // and mkfifo and create_symlink fail on a path that is taken.
    fs::remove_all(folder);
    fs::create_directories(folder);
    c.place();
    LogCapture log;
    const auto nodes = XmlManager::GetXml("levelLock", "/Infos/Info");
    // This has to stop the test, because the next line indexes the rows.
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_STREQ(nodes[0].attribute("lock").value(), "1") << "the shipped document";
    EXPECT_TRUE(log.Contains("levelLock.xml " + std::string(c.logged))) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_TRUE(log.Contains("kept as " + copy + ".bad"));
    // symlink_status looks at the entry itself. With plain exists or is_regular_file a link would
    // be judged by its target, and a copy that is still a link to a regular file would pass.
    EXPECT_TRUE(fs::exists(fs::symlink_status(copy + ".bad"))) << "kept for a look";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy))) << "a plain copy of the shipped one";
    EXPECT_NE(Text(copy).find("lock=\"1\""), std::string::npos);
    EXPECT_NE(Text(victim).find("victim"), std::string::npos) << "nothing written through a link";
  }
}

// The log says what happened, not a likely story.
TEST_F(HostileDocuments, TheLogSaysWhatHappenedWhenAFileCannotBeReadOrMovedAside) {
  // The document itself is sound and only the read is refused, so nothing here justifies setting
  // it aside.
  WriteCopy("levelLock", "<Infos><Info id=\"0\" lock=\"0\"/></Infos>");
  IOUntility::readFault = [](const std::string&) { return EACCES; };
  {
    LogCapture log;
    try {
      XmlManager::GetXml("levelLock", "/Infos/Info");
      ADD_FAILURE() << "an unreadable copy is not replaced by the shipped one: its progress would be written over";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("cannot be read: Permission denied"), std::string::npos) << e.what();
    }
    // The copy must stay where it is: the refusal may pass, and its progress is still in there.
    EXPECT_FALSE(fs::exists(XmlManager::CopyPath("levelLock") + ".bad"));
  }
  IOUntility::readFault = nullptr;
  // A ".bad" that is a folder with something in it cannot be replaced by a rename.
  fs::create_directories(XmlManager::CopyPath("levelLock") + ".bad/older");
  // Cut off before the end, so it does not parse. Its lock is "0", which tells it apart from the
  // shipped "1" expected below.
  WriteCopy("levelLock", "<Infos><Info id=\"0\" lock=\"0\"></Infos");
  LogCapture log;
  EXPECT_STREQ(XmlManager::GetXml("levelLock", "/Infos/Info")[0].attribute("lock").value(), "1");
  EXPECT_TRUE(log.Contains("it could not be kept as " + XmlManager::CopyPath("levelLock") + ".bad ("));
  // The failed rename must not also be reported as a success.
  EXPECT_FALSE(log.Contains("; kept as"));
}

}  // namespace
