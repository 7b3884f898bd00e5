/*
 * Checks that saved progress survives a full disk, a read-only folder, an interrupted commit and a
 * damaged record. The fixture supplies two small documents, a clock that the tests move by hand
 * and a switch that makes writes fail. Tests change documents through XmlManager, then compare
 * what it holds in memory with what a separate parse finds on disk. Calling Configure again on the
 * same folder stands for a new start of the game. The hooks are static, so they outlive a test
 * unless they are cleared. The last test needs none of this and tries the folder lock by itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "data/DataFolderLock.h"
#include "data/SaveJournal.h"
#include "data/XmlTransaction.h"
#include "support/EngineHarness.h"
#include "support/XmlStoreFixture.h"

using testing_support::LogCapture;
namespace fs = std::filesystem;

namespace {

class SaveSafety : public testing_support::XmlStoreFixture {
 protected:
  double now = 1000;
  int attempts = 0;  // writes the store tried while the disk is "full"
  // The fault hook reads this at each call, so a test can fill or free the disk halfway through.
  bool full = false;
  void SetUp() override {
    XmlStoreFixture::SetUp();
    shipped["xml/levelLock"] = "<Infos><Info id=\"0\" lock=\"1\"/><Info id=\"1\" lock=\"0\"/></Infos>";
    shipped["xml/HeroInfo"] = "<Infos><Info hp=\"200\" money=\"400\"/></Infos>";
    // Time stands still unless a test adds to `now`, which makes the retry intervals exact and
    // free of real waiting.
    XmlManager::clock = [this] { return now; };
    // The result is an errno value: 0 lets the write go on, ENOSPC makes it fail as a full disk
    // would.
    IOUntility::writeFault = [this](const std::string&) {
      if (!full) return 0;
      ++attempts;
      return ENOSPC;
    };
  }
  // Both lambdas capture this fixture, so they must be gone before it is destroyed; a later call
  // would reach a dead object.
  void TearDown() override {
    XmlManager::clock = nullptr;
    IOUntility::writeFault = nullptr;
    XmlStoreFixture::TearDown();
  }
  // Reads through XmlManager, so it shows what the game sees, and a first read also seeds the
  // copy. `i` is a position in the result, not an id.
  std::string Attr(const std::string& doc, size_t i, const char* a) {
    return XmlManager::GetXml(doc, "/Infos/Info")[i].attribute(a).value();
  }
  // Parses the file itself, past anything XmlManager holds in memory. It looks at the first Info
  // alone, and a missing file or attribute gives an empty string.
  std::string DiskAttr(const std::string& doc, const char* a) {
    pugi::xml_document d;
    d.load_file(XmlManager::CopyPath(doc).c_str());
    return d.child("Infos").child("Info").attribute(a).value();
  }
  // Changes two documents in one transaction, as a won level does: one unlocks an id, the other
  // sets the money. The tests rely on both reaching the disk together or not at all.
  void Win(int next, int money) {
    XmlTransaction t;
    t.SetXml("levelLock", "/Infos/Info", next, "lock", "1");
    t.SetXml("HeroInfo", "/Infos/Info", "money", std::to_string(money));
    t.Commit();
  }
  std::vector<std::string> FolderEntries() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before a test compares them with an
    // exact list.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(SaveSafety, AnEmptyFolderOnAFullDiskStillGivesEveryDocumentFromMemory) {
  full = true;
  LogCapture log;
  EXPECT_EQ(Attr("levelLock", 0, "lock"), "1");
  EXPECT_EQ(Attr("HeroInfo", 0, "hp"), "200");
  EXPECT_FALSE(fs::exists(XmlManager::CopyPath("levelLock")));
  EXPECT_TRUE(XmlManager::HasUnsavedChanges());
  EXPECT_TRUE(log.Contains("cannot save levelLock"));
  EXPECT_TRUE(log.Contains("goes on from memory"));
}

TEST_F(SaveSafety, AFailedSaveIsKeptInMemoryAndRetriedAtGrowingIntervals) {
  // These two reads seed the copies while the disk still has room, so there is an old state on
  // disk to fall back on.
  Attr("levelLock", 0, "lock");
  Attr("HeroInfo", 0, "hp");
  full = true;
  LogCapture log;
  Win(1, 450);
  EXPECT_EQ(Attr("levelLock", 1, "lock"), "1") << "the game reads what it holds";
  EXPECT_EQ(Attr("HeroInfo", 0, "money"), "450");
  EXPECT_EQ(DiskAttr("levelLock", "lock"), "1");
  EXPECT_EQ(DiskAttr("HeroInfo", "money"), "400") << "the disk keeps the old, whole state";

  // Many reads and writes a frame must not each hit the disk.
  struct Step {
    // Seconds since the previous step, not since the last try. The tries come after 0.5 + 0.6 =
    // 1.1 s, then 1.5 + 0.6 = 2.1 s, then 3.0 + 1.1 = 4.1 s, which fits waits that double from one
    // second.
    double wait;
    bool tries;
  } steps[] = {{0.5, false}, {0.6, true}, {1.5, false}, {0.6, true}, {3.0, false}, {1.1, true}};
  for (const Step& s : steps) {
    now += s.wait;
    const int before = attempts;
    // Thirty reads at one clock value stand for a busy moment; the reads themselves are what give
    // a due retry its chance to run.
    for (int frame = 0; frame < 30; ++frame) Attr("HeroInfo", 0, "money");
    EXPECT_EQ(attempts > before, s.tries) << "after " << s.wait << " s";
  }
  // Several tries have failed by now, yet the message may appear just once, or a long outage would
  // flood the log.
  int errors = 0;
  for (auto& l : log.lines) errors += l.find("cannot save") != std::string::npos;
  EXPECT_EQ(errors, 1) << "one log line per change of state";

  full = false;
  // A jump of 100 s is past the grown interval, so the next read retries and finds the disk free.
  now += 100;
  Attr("HeroInfo", 0, "money");
  EXPECT_FALSE(XmlManager::HasUnsavedChanges());
  EXPECT_EQ(DiskAttr("HeroInfo", "money"), "450");
  EXPECT_TRUE(log.Contains("saving works again"));
}

// As the game ends, what is still in memory gets one more try however soon
// after the last; when that fails too the log says what is lost.
TEST_F(SaveSafety, TheEndOfTheGameTriesOnceMoreAndSaysWhatIsLost) {
  Attr("levelLock", 0, "lock");
  Attr("HeroInfo", 0, "hp");
  full = true;
  Win(1, 450);
  {
    LogCapture log;
    // Counted after Win, whose own failed try must not pass for the one made at exit. The clock
    // has not moved since, so no timed retry is due.
    const int before = attempts;
    XmlManager::SaveBeforeExit();
    EXPECT_GT(attempts, before) << "tried although no retry was due";
    EXPECT_TRUE(log.Contains("HeroInfo, levelLock still unsaved; that progress is lost"));
  }
  full = false;
  // A failed last try does not discard the data: a second call with room on the disk still saves
  // it.
  XmlManager::SaveBeforeExit();
  EXPECT_FALSE(XmlManager::HasUnsavedChanges());
  EXPECT_EQ(DiskAttr("HeroInfo", "money"), "450");
}

TEST_F(SaveSafety, AReadOnlyFolderIsHandledLikeAFullDisk) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the write-fault test covers it";
  fs::create_directories(folder);
  // Read and execute still allow listing and opening files, but no new entry can be created in the
  // folder.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(Attr("levelLock", 0, "lock"), "1");
  XmlManager::SetXml("levelLock", "/Infos/Info", 1, "lock", "1");
  EXPECT_EQ(Attr("levelLock", 1, "lock"), "1");
  EXPECT_TRUE(XmlManager::HasUnsavedChanges());
  // Write permission has to come back, or the entries of the folder could not be removed
  // afterwards.
  fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(SaveSafety, AKillAtAnyRenameOfACommitLeavesAllOrNoneAfterTheNextStart) {
  Attr("levelLock", 0, "lock");
  Attr("HeroInfo", 0, "hp");
  // Two documents mean two renames, so this stops the commit before the first and then between the
  // two.
  for (int killAt = 1; killAt <= 2; ++killAt) {
    int renames = 0;
    IOUntility::beforeReplace = [&] {
      // The exception cuts the commit off at this point and leaves its files as a kill would.
      if (++renames == killAt) throw std::runtime_error("killed");
    };
    Win(killAt, 500 + killAt);
    IOUntility::beforeReplace = nullptr;
    XmlManager::Configure(folder.string(), [this](const std::string& p) { return shipped.at(p); });  // a new start
    // The new value is expected even when no rename was done: the record is already on disk by
    // then, and the new start finishes the commit from it.
    EXPECT_EQ(DiskAttr("HeroInfo", "money"), std::to_string(500 + killAt)) << "killed at rename " << killAt;
    pugi::xml_document d;
    d.load_file(XmlManager::CopyPath("levelLock").c_str());
    EXPECT_STREQ(d.child("Infos").find_child_by_attribute("Info", "id", "1").attribute("lock").value(), "1");
    // An exact list, so a leftover record or temporary file fails the test too.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"HeroInfo.xml", "levelLock.xml"}));
  }
}

TEST_F(SaveSafety, ACrashBeforeTheRecordKeepsTheOldStateAndLeavesNoLitter) {
  Attr("levelLock", 0, "lock");
  Attr("HeroInfo", 0, "hp");
  // Temporary files of a commit whose record was never written.
  IOUntility::WriteTemp(XmlManager::CopyPath("HeroInfo"), "<Infos><Info money=\"1\"/></Infos>");
  // With no record to vouch for it, the new start drops the temporary file instead of moving it
  // into place.
  XmlManager::Configure(folder.string(), [this](const std::string& p) { return shipped.at(p); });
  EXPECT_EQ(DiskAttr("HeroInfo", "money"), "400");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"HeroInfo.xml", "levelLock.xml"}));
}

TEST_F(SaveSafety, ARecordNamingFilesOutsideTheStoreIsNotReplayed) {
  Attr("HeroInfo", 0, "hp");
  const fs::path victim = folder / "victim.txt";
  std::ofstream(victim) << "keep";
  // A whole record has a heading, a line with temporary name, tab and target, then "end". The
  // first one names a source that is no temporary file, the second a target that climbs out of the
  // folder.
  const char* records[] = {
      "bandbrawl saves 1\nvictim.txt\tHeroInfo.xml\nend\n",
      "bandbrawl saves 1\nHeroInfo.xml.1-1.tmp\t../HeroInfo.xml\nend\n",
      "bandbrawl saves 1\nHeroInfo.xml.1-1.tmp\tHeroInfo.xml\n",  // cut short
  };
  for (const char* r : records) {
    std::ofstream(folder / SaveJournal::fileName) << r;
    // The temporary file exists, so a refusal must come from the record's text and not from a
    // missing source.
    std::ofstream(folder / "HeroInfo.xml.1-1.tmp") << "<Infos/>";
    LogCapture log;
    SaveJournal::FinishRecorded(folder.string());
    EXPECT_TRUE(log.Contains("is damaged")) << r;
    EXPECT_EQ(Attr("HeroInfo", 0, "hp"), "200") << r;
    EXPECT_TRUE(fs::exists(victim));
  }
}

TEST_F(SaveSafety, TemporaryNamesAreUniqueAndALinkPlantedThereIsNeverFollowed) {
  Attr("levelLock", 0, "lock");
  const fs::path victim = folder / "victim.txt";
  std::ofstream(victim) << "keep";
  const std::string copy = XmlManager::CopyPath("levelLock");
  // Every name the next saves of this process could pick, and the old fixed one.
  fs::create_symlink(victim, copy + ".tmp");
  for (int n = 1; n <= 50; ++n)
    fs::create_symlink(victim, copy + "." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp");
  // Five saves, well within the 50 names taken above, so each has to cope with links already in
  // its way.
  for (int i = 0; i < 5; ++i) XmlManager::SetXml("levelLock", "/Infos/Info", 1, "lock", std::to_string(i));
  std::ifstream in(victim);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep");
  // This is the lock of id 0, the first Info, which the writes to id 1 leave at 1.
  EXPECT_EQ(DiskAttr("levelLock", "lock"), "1");
  EXPECT_FALSE(XmlManager::HasUnsavedChanges());
}

TEST(DataFolder, ASecondGameOnOneFolderIsRefusedWithAReason) {
  // The process id keeps test runs that overlap from sharing a folder.
  const fs::path dir = fs::temp_directory_path() / ("bb-lock-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string error;
  {
    DataFolderLock first;
    ASSERT_TRUE(first.Acquire(dir.string(), error)) << error;
    // Both locks live in one process, so the refusal must hold between two lock objects and not
    // just between two processes.
    DataFolderLock second;
    EXPECT_FALSE(second.Acquire(dir.string(), error));
    EXPECT_NE(error.find("another bandbrawl is running"), std::string::npos) << error;
  }
  DataFolderLock again;
  EXPECT_TRUE(again.Acquire(dir.string(), error)) << "released with its holder";
  // A folder that does not exist is refused as well.
  EXPECT_FALSE(DataFolderLock().Acquire((dir / "missing").string(), error));
  fs::remove_all(dir);
}

}  // namespace
