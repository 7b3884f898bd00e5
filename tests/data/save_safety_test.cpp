/*
 * Puts the XML store through full disks, read-only folders, kills in the middle of a commit,
 * damaged save records and planted links, and checks both what the game reads and what the folder
 * holds. Faults come in through static hooks of IOUntility, and time through a clock the fixture
 * moves by hand, so no test waits or needs a disk that is really full. A commit writes temporary
 * files, then a record naming them, then renames them onto the documents; calling Configure again
 * plays the next start, which finishes or gives up such a record. Most tests first read a
 * document, so that a copy lies in the folder before the fault is switched on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "data/DataFolderLock.h"
#include "data/SaveJournal.h"
#include "data/XmlTransaction.h"
#include "support/EngineHarness.h"
#include "support/XmlStoreFixture.h"

using testing_support::LogCapture;
namespace fs = std::filesystem;

namespace {

// The hooks set here capture the fixture, so TearDown has to clear them before the object goes
// away. Both shipped documents are small and known: money starts at 400, and only the first level
// is unlocked.
class SaveSafety : public testing_support::XmlStoreFixture {
 protected:
  // Seconds as the store sees them. They stand still unless a test adds to them, so a retry falls
  // due only when a test says so.
  double now = 1000;
  int attempts = 0;  // writes the store tried while the disk is "full"
  bool full = false;
  void SetUp() override {
    XmlStoreFixture::SetUp();
    shipped["xml/levelLock"] = "<Infos><Info id=\"0\" lock=\"1\"/><Info id=\"1\" lock=\"0\"/></Infos>";
    shipped["xml/HeroInfo"] = "<Infos><Info hp=\"200\" money=\"400\"/></Infos>";
    XmlManager::clock = [this] { return now; };
    // The hook returns an errno value, and 0 lets the write go on. Attempts are counted only while
    // the disk is full, so a test compares the counter before and after a step.
    IOUntility::writeFault = [this](const std::string&) {
      if (!full) return 0;
      ++attempts;
      return ENOSPC;
    };
  }
  void TearDown() override {
    XmlManager::clock = nullptr;
    IOUntility::writeFault = nullptr;
    XmlStoreFixture::TearDown();
  }
  // Reads through the store, so it gives what the game holds, saved or not. It also serves as the
  // trigger for a retry that is due. The row index is not checked.
  std::string Attr(const std::string& doc, size_t i, const char* a) {
    return XmlManager::GetXml(doc, "/Infos/Info")[i].attribute(a).value();
  }
  // Parses the file afresh, past anything the store keeps in memory. It looks at the first Info
  // row only, so other rows need a lookup of their own; a missing file or attribute gives an empty
  // string.
  std::string DiskAttr(const std::string& doc, const char* a) {
    pugi::xml_document d;
    d.load_file(XmlManager::CopyPath(doc).c_str());
    return d.child("Infos").child("Info").attribute(a).value();
  }
  // One victory as a single transaction over two documents: the unlock and the money must land
  // together or not at all.
  void Win(int next, int money) {
    XmlTransaction t;
    t.SetXml("levelLock", "/Infos/Info", next, "lock", "1");
    t.SetXml("HeroInfo", "/Infos/Info", "money", std::to_string(money));
    t.Commit();
  }
  // Sorted because directory_iterator promises no order, and the tests compare the whole list.
  // That way a leftover temporary file or record shows up too.
  std::vector<std::string> FolderEntries() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// The disk is full before the first read, so not even the first copies can be written. The shipped
// content must still be served, and the missing copies count as unsaved changes.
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
  // Both copies are written while the disk still works, which gives the old state that the failed
  // save must leave alone.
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
    // The waits add up until a try happens, then start again: no try after 0.5 s but one at 1.1 s,
    // then none at 1.5 s but one at 2.1 s, then none at 3.0 s but one at 4.1 s. A delay that
    // doubles from 1 s to 2 s to 4 s fits these steps.
    double wait;
    bool tries;
  } steps[] = {{0.5, false}, {0.6, true}, {1.5, false}, {0.6, true}, {3.0, false}, {1.1, true}};
  for (const Step& s : steps) {
    now += s.wait;
    const int before = attempts;
    // Thirty reads at one and the same clock time. What counts is whether the disk was touched,
    // not how often, since one try may write more than one file.
    for (int frame = 0; frame < 30; ++frame) Attr("HeroInfo", 0, "money");
    EXPECT_EQ(attempts > before, s.tries) << "after " << s.wait << " s";
  }
  int errors = 0;
  // The save in Win and the three retries all failed, yet only the first may be logged; otherwise
  // a full disk would flood the log.
  for (auto& l : log.lines) errors += l.find("cannot save") != std::string::npos;
  EXPECT_EQ(errors, 1) << "one log line per change of state";

  full = false;
  // Far beyond any delay reached above, so the next read is certain to retry.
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
  // The clock does not move after this failure, so an ordinary read would not try again yet. Only
  // the call at exit may.
  Win(1, 450);
  {
    LogCapture log;
    const int before = attempts;
    XmlManager::SaveBeforeExit();
    EXPECT_GT(attempts, before) << "tried although no retry was due";
    EXPECT_TRUE(log.Contains("HeroInfo, levelLock still unsaved; that progress is lost"));
  }
  // With room on the disk the same call must save what it reported as lost a moment ago, which
  // shows that the changes were still held in memory.
  full = false;
  XmlManager::SaveBeforeExit();
  EXPECT_FALSE(XmlManager::HasUnsavedChanges());
  EXPECT_EQ(DiskAttr("HeroInfo", "money"), "450");
}

TEST_F(SaveSafety, AReadOnlyFolderIsHandledLikeAFullDisk) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the write-fault test covers it";
  fs::create_directories(folder);
  // Read and search permission only: files in the folder can be opened, but none can be created or
  // renamed.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(Attr("levelLock", 0, "lock"), "1");
  XmlManager::SetXml("levelLock", "/Infos/Info", 1, "lock", "1");
  EXPECT_EQ(Attr("levelLock", 1, "lock"), "1");
  EXPECT_TRUE(XmlManager::HasUnsavedChanges());
  // Write permission has to come back, or the folder could not be emptied afterwards.
  fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(SaveSafety, AKillAtAnyRenameOfACommitLeavesAllOrNoneAfterTheNextStart) {
  Attr("levelLock", 0, "lock");
  Attr("HeroInfo", 0, "hp");
  for (int killAt = 1; killAt <= 2; ++killAt) {
    int renames = 0;
    // The exception stands in for the kill: it leaves the commit just before the chosen rename,
    // with the record already in place. The store catches it, so Win returns as usual.
    IOUntility::beforeReplace = [&] {
      if (++renames == killAt) throw std::runtime_error("killed");
    };
    Win(killAt, 500 + killAt);
    IOUntility::beforeReplace = nullptr;
    XmlManager::Configure(folder.string(), [this](const std::string& p) { return shipped.at(p); });  // a new start
    // Always the new amount, 501 and then 502, never the old one: once the record exists, the next
    // start must carry the commit through, even if no document had been renamed yet.
    EXPECT_EQ(DiskAttr("HeroInfo", "money"), std::to_string(500 + killAt)) << "killed at rename " << killAt;
    pugi::xml_document d;
    d.load_file(XmlManager::CopyPath("levelLock").c_str());
    EXPECT_STREQ(d.child("Infos").find_child_by_attribute("Info", "id", "1").attribute("lock").value(), "1");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"HeroInfo.xml", "levelLock.xml"}));
  }
}

TEST_F(SaveSafety, ACrashBeforeTheRecordKeepsTheOldStateAndLeavesNoLitter) {
  Attr("levelLock", 0, "lock");
  Attr("HeroInfo", 0, "hp");
  // Temporary files of a commit whose record was never written.
  IOUntility::WriteTemp(XmlManager::CopyPath("HeroInfo"), "<Infos><Info money=\"1\"/></Infos>");
  // Without a record nothing shows that the commit was complete, so the start must drop the
  // temporary file. Money stays 400 and does not become 1.
  XmlManager::Configure(folder.string(), [this](const std::string& p) { return shipped.at(p); });
  EXPECT_EQ(DiskAttr("HeroInfo", "money"), "400");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"HeroInfo.xml", "levelLock.xml"}));
}

TEST_F(SaveSafety, ARecordNamingFilesOutsideTheStoreIsNotReplayed) {
  Attr("HeroInfo", 0, "hp");
  const fs::path victim = folder / "victim.txt";
  std::ofstream(victim) << "keep";
  const std::string record = (folder / SaveJournal::fileName).string();
  // A valid record is a header line, one line per file with the temporary name, a tab and the
  // target, and a closing "end". Each of the first four cases breaks one rule: a source that is no
  // temporary file, a target with a path, a target that is no document, and a missing "end".
  struct Case {
    const char* what;
    std::function<void()> place;
    const char* logged;
  } cases[] = {
      {"a file that is no document", [&] { std::ofstream(record) << "bandbrawl saves 1\nvictim.txt\tHeroInfo.xml\nend\n"; }, "is damaged"},
      {"a path outside", [&] { std::ofstream(record) << "bandbrawl saves 1\nHeroInfo.xml.1-1.tmp\t../HeroInfo.xml\nend\n"; }, "is damaged"},
      {"another file as the target", [&] { std::ofstream(record) << "bandbrawl saves 1\nvictim.txt.1-1.tmp\tvictim.txt\nend\n"; }, "is damaged"},
      {"cut short", [&] { std::ofstream(record) << "bandbrawl saves 1\nHeroInfo.xml.1-1.tmp\tHeroInfo.xml\n"; }, "is damaged"},
      // Neither may hang the start or read without end.
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0644), 0); }, "is not a regular file"},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", record); }, "is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Otherwise the ".bad" of the case before would satisfy the check below.
    fs::remove(record + ".bad");
    c.place();
    // The temporary files named in the records do exist, so a refusal must come from checking the
    // record and not from a source that is missing. If the third record were replayed, victim.txt
    // would read "moved".
    std::ofstream(folder / "HeroInfo.xml.1-1.tmp") << "<Infos/>";
    std::ofstream(folder / "victim.txt.1-1.tmp") << "moved";
    LogCapture log;
    EXPECT_TRUE(SaveJournal::FinishRecorded(folder.string()).gaveUp);
    EXPECT_TRUE(log.Contains(c.logged)) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_TRUE(fs::exists(fs::symlink_status(record + ".bad")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(record)));
    EXPECT_EQ(Attr("HeroInfo", 0, "hp"), "200");
    std::ifstream in(victim);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep");
  }
}

// After a kill, the start uses what the record needs, then removes the
// temporary files of the game's own naming, and nothing else.
TEST_F(SaveSafety, TheStartFinishesTheRecordThenRemovesOnlyItsOwnStaleTemporaries) {
  Attr("levelLock", 0, "lock");
  Attr("HeroInfo", 0, "hp");
  std::ofstream(folder / "HeroInfo.xml.4242-1.tmp") << "<Infos><Info hp=\"200\" money=\"999\"/></Infos>";
  std::ofstream(folder / "levelLock.xml.4242-2.tmp") << "<Infos/>";
  std::ofstream(folder / SaveJournal::fileName)
      << "bandbrawl saves 1\nHeroInfo.xml.4242-1.tmp\tHeroInfo.xml\nlevelLock.xml.4242-2.tmp\tlevelLock.xml\nend\n";
  // The game's own pattern is a document or record name, then digits, a dash, digits and ".tmp".
  // These match it but stand in no record, so they must go.
  for (const char* stale : {"HeroInfo.xml.17-3.tmp", "levelLock.xml.4243-9.tmp", "saves.journal.17-4.tmp"})
    std::ofstream(folder / stale) << "<Infos/>";
  // Each name misses the pattern in one place: a base that is no document, twice, then letters for
  // the first number, something after ".tmp", and no second number.
  const std::vector<std::string> theirs = {"holiday.17-3.tmp", "notes.xml.17-3.tmp", "HeroInfo.xml.old-1.tmp",
                                           "HeroInfo.xml.17-3.tmp.keep", "HeroInfo.xml.17-.tmp"};
  for (const std::string& other : theirs) std::ofstream(folder / other) << "the player's";
  XmlManager::Configure(folder.string(), [this](const std::string& p) { return shipped.at(p); });  // a new start
  EXPECT_EQ(DiskAttr("HeroInfo", "money"), "999") << "the record was finished first";
  std::vector<std::string> want = {"HeroInfo.xml", "levelLock.xml"};
  // The expected list is sorted the same way as FolderEntries, since the two are compared element
  // by element.
  want.insert(want.end(), theirs.begin(), theirs.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(FolderEntries(), want);
}

// Something that is not a file at a document's path is moved aside (as the
// reader would) so the record finishes; a document that refuses its new
// content (an immutable file) gets a few tries, then the record is set aside
// with a log line and the player's notice, and saving goes on.
TEST_F(SaveSafety, ARecordThatCannotBeFinishedIsSetAsideAndSavingGoesOn) {
  Attr("levelLock", 0, "lock");
  Attr("HeroInfo", 0, "hp");
  // Leaves the folder as a kill right after writing the record would: both temporary files
  // complete, no document renamed yet.
  auto plant = [&] {
    std::ofstream(folder / "HeroInfo.xml.4242-1.tmp") << "<Infos><Info hp=\"200\" money=\"999\"/></Infos>";
    std::ofstream(folder / "levelLock.xml.4242-2.tmp") << "<Infos><Info id=\"0\" lock=\"1\"/><Info id=\"1\" lock=\"0\"/></Infos>";
    std::ofstream(folder / SaveJournal::fileName)
        << "bandbrawl saves 1\nHeroInfo.xml.4242-1.tmp\tHeroInfo.xml\nlevelLock.xml.4242-2.tmp\tlevelLock.xml\nend\n";
  };
  auto restart = [&] { XmlManager::Configure(folder.string(), [this](const std::string& p) { return shipped.at(p); }); };
  {
    plant();
    fs::remove(XmlManager::CopyPath("HeroInfo"));
    // A folder with something in it cannot be replaced by renaming a file onto it, so the record
    // can finish only once the folder has been moved aside.
    fs::create_directories(XmlManager::CopyPath("HeroInfo") + "/left-there");
    LogCapture log;
    restart();
    EXPECT_TRUE(log.Contains("is not a file; kept as"));
    EXPECT_EQ(DiskAttr("HeroInfo", "money"), "999");
    EXPECT_FALSE(fs::exists(folder / SaveJournal::fileName));
    // Nothing was given up, so the player must not get the notice.
    EXPECT_FALSE(XmlManager::TakeLostSave());
  }
  plant();
  // Refused as a rename target only (an immutable file): its temporary file is written.
  int refused = 0;
  bool renaming = true;
  // The hook sees the document's path both when its temporary file is written and when it is
  // renamed, so the flag is what tells the two apart. During this restart it stays true, and every
  // rename onto HeroInfo.xml is refused and counted.
  IOUntility::writeFault = [&](const std::string& path) {
    if (path != XmlManager::CopyPath("HeroInfo") || !renaming) return 0;
    ++refused;
    return EPERM;
  };
  LogCapture log;
  restart();
  // One refusal per try, so this proves both that the start tries again and that it stops.
  EXPECT_EQ(refused, SaveJournal::kTries);
  EXPECT_TRUE(log.Contains("an interrupted save could not be finished after 3 tries"));
  EXPECT_TRUE(log.Contains("HeroInfo.xml kept the old content, the save record is kept as"));
  EXPECT_TRUE(fs::exists(folder / (SaveJournal::fileName + ".bad")));
  EXPECT_TRUE(XmlManager::TakeLostSave()) << "the player hears of it";
  EXPECT_EQ(DiskAttr("HeroInfo", "money"), "999") << "unchanged (the refused one)";
  XmlManager::SetXml("levelLock", "/Infos/Info", 0, "lock", "1");
  EXPECT_FALSE(XmlManager::HasUnsavedChanges()) << "the other documents save again";

  // The same in one session: the commit that meets the refusal lands what it
  // can and keeps its record; the next save gives that record up and goes on.
  renaming = false;
  // The flag turns true only as the renames begin. The temporary file for HeroInfo is thus written
  // and recorded, and then its rename is refused.
  IOUntility::beforeReplace = [&] { renaming = true; };
  Win(1, 700);
  EXPECT_TRUE(XmlManager::HasUnsavedChanges());
  EXPECT_TRUE(fs::exists(folder / SaveJournal::fileName));
  {
    pugi::xml_document d;
    d.load_file(XmlManager::CopyPath("levelLock").c_str());
    EXPECT_STREQ(d.child("Infos").find_child_by_attribute("Info", "id", "1").attribute("lock").value(), "1")
        << "the unlock landed beside the refused document";
  }
  // Moves past the retry delay, so the next commit deals with the old record at once.
  now += 100;
  XmlTransaction t;
  t.SetXml("levelLock", "/Infos/Info", 0, "lock", "1");
  // False here reports the earlier loss and not a failure of this commit: the next line shows that
  // nothing is left unsaved.
  EXPECT_FALSE(t.Commit()) << "the notice: an earlier save was given up";
  EXPECT_FALSE(XmlManager::HasUnsavedChanges());
  EXPECT_FALSE(fs::exists(folder / SaveJournal::fileName));
  IOUntility::writeFault = nullptr;
}

// A sync of the folder that fails is a failed save like any other: in
// memory, the notice, tried again.
TEST_F(SaveSafety, AFailedSyncOfTheFolderIsAFailedSave) {
  Attr("levelLock", 0, "lock");
  Attr("HeroInfo", 0, "hp");
  bool failing = true;
  // Only the folder's own path fails. The documents are written and renamed without trouble, so
  // the sync is the one step that can make the commit report failure.
  IOUntility::writeFault = [&](const std::string& path) { return failing && path == folder.string() ? EIO : 0; };
  // Once with a single document and once with two. The amounts are 501 and 502, so the second
  // round cannot pass on what the first one saved.
  for (int docs : {1, 2}) {
    SCOPED_TRACE(docs);
    LogCapture log;
    XmlTransaction t;
    t.SetXml("HeroInfo", "/Infos/Info", "money", std::to_string(500 + docs));
    if (docs == 2) t.SetXml("levelLock", "/Infos/Info", 1, "lock", "1");
    EXPECT_FALSE(t.Commit());
    EXPECT_TRUE(XmlManager::HasUnsavedChanges());
    EXPECT_TRUE(log.Contains("cannot flush the folder"));
    failing = false;
    now += 100;
    // With the fault gone and the delay over, this read triggers the retry.
    EXPECT_EQ(Attr("HeroInfo", 0, "money"), std::to_string(500 + docs));
    EXPECT_FALSE(XmlManager::HasUnsavedChanges()) << "saved at the retry";
    failing = true;
  }
}

TEST_F(SaveSafety, TemporaryNamesAreUniqueAndALinkPlantedThereIsNeverFollowed) {
  Attr("levelLock", 0, "lock");
  const fs::path victim = folder / "victim.txt";
  std::ofstream(victim) << "keep";
  const std::string copy = XmlManager::CopyPath("levelLock");
  // Every name the next saves of this process could pick, and the old fixed one.
  fs::create_symlink(victim, copy + ".tmp");
  // The names carry this process's id and a running number, so the links lie exactly where its
  // next temporary files would go. A write that followed one would overwrite "keep".
  for (int n = 1; n <= 50; ++n)
    fs::create_symlink(victim, copy + "." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp");
  for (int i = 0; i < 5; ++i) XmlManager::SetXml("levelLock", "/Infos/Info", 1, "lock", std::to_string(i));
  std::ifstream in(victim);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep");
  // The loop changes the second row only, so the first row's "1" shows that the saved file is
  // still a whole document.
  EXPECT_EQ(DiskAttr("levelLock", "lock"), "1");
  EXPECT_FALSE(XmlManager::HasUnsavedChanges());
}

// Both locks are taken in one process. A lock that belongs to the process, such as an fcntl record
// lock, would be granted twice and fail this test. Leaving the inner scope destroys the first
// holder, and that alone must free the folder.
TEST(DataFolder, ASecondGameOnOneFolderIsRefusedWithAReason) {
  const fs::path dir = fs::temp_directory_path() / ("bb-lock-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string error;
  {
    DataFolderLock first;
    ASSERT_TRUE(first.Acquire(dir.string(), error)) << error;
    DataFolderLock second;
    EXPECT_FALSE(second.Acquire(dir.string(), error));
    EXPECT_NE(error.find("another bandbrawl is running"), std::string::npos) << error;
  }
  DataFolderLock again;
  EXPECT_TRUE(again.Acquire(dir.string(), error)) << "released with its holder";
  // A folder that does not exist must give a plain refusal.
  EXPECT_FALSE(DataFolderLock().Acquire((dir / "missing").string(), error));
  fs::remove_all(dir);
}

}  // namespace
