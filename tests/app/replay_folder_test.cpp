// A replay lays the recorded documents into its folder, and nothing else:
// its own folder is new and private, links are never written through, the
// player's other files stay, and an unfinished save there is finished before
// the recording's documents replace it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "support/RunGame.h"

using namespace testing_support;

namespace {

const char* kProfile =
    "<Infos><Info hp=\"200\" mp=\"100\" atk=\"10\" def=\"0\" CHM=\"3\" CMM=\"4\" CAM=\"20\" CDM=\"30\" money=\"%d\"/></Infos>";

std::string Profile(int money) {
  char buf[256];
  std::snprintf(buf, sizeof buf, kProfile, money);
  return buf;
}

struct ReplayFolder : ::testing::Test {
  TempDir tmp;
  fs::path rec = tmp.path / "session.txt";
  fs::path dump = tmp.path / "dump.json";
  fs::path errors = tmp.path / "stderr.txt";
  void SetUp() override {
    // A session of a few frames that started with a profile of 444 coins.
    std::ofstream(rec) << "seed 1\nscene 3\nlevel 1\nscreen 854 480\nhost-answer grant\n"
                       << "document HeroInfo.xml\n|" << Profile(444) << "\nend\nframes 5\n";
  }
  int Replay(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + BB_BINARY +
                            "' --headless --replay '" + rec.string() + "' --dump '" + dump.string() + "' " + args +
                            " 2>'" + errors.string() + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int MoneyInDump() {
    const std::string d = ReadAll(dump);
    const size_t at = d.find("\"money\":");
    return at == std::string::npos ? -1 : std::atoi(d.c_str() + at + 8);
  }
};

// Without --data-dir the replay made "$TMPDIR/bandbrawl-replay-<pid>": a link
// planted under that name (for every pid to come) led it into a player's
// folder, to delete a file there and write over the saves.
TEST_F(ReplayFolder, AReplayOfItsOwnUsesANewPrivateFolderWhateverIsPlantedUnderLikelyNames) {
  const fs::path temp = tmp.path / "tmp", player = tmp.path / "player";
  fs::create_directories(temp);
  fs::create_directories(player);
  std::ofstream(player / "notes.xml") << "<mine/>";
  std::ofstream(player / "HeroInfo.xml") << Profile(9000);
  const pid_t me = ::getpid();
  for (pid_t pid = me; pid < me + 2000; ++pid)
    fs::create_directory_symlink(player, temp / ("bandbrawl-replay-" + std::to_string(pid)));
  ASSERT_EQ(Replay("", "TMPDIR='" + temp.string() + "'"), 0) << ReadAll(errors);
  EXPECT_EQ(MoneyInDump(), 444) << "the recorded profile";
  EXPECT_EQ(ReadAll(player / "notes.xml"), "<mine/>");
  EXPECT_EQ(ReadAll(player / "HeroInfo.xml"), Profile(9000));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(temp)) ++entries;
  EXPECT_EQ(entries, 2000u) << "its own folder is gone, the planted links untouched";
}

TEST_F(ReplayFolder, InAGivenFolderOnlyTheGamesDocumentsAreReplacedAndNoLinkIsWrittenThrough) {
  const fs::path data = tmp.path / "data", victim = tmp.path / "victim.xml";
  fs::create_directories(data);
  std::ofstream(data / "notes.xml") << "<mine/>";                  // not one of the game's
  std::ofstream(data / "SkillInfo.xml") << "<Infos/>";             // the session had none: removed
  std::ofstream(victim) << Profile(9000);
  ASSERT_EQ(Replay("--data-dir '" + data.string() + "'"), 0) << ReadAll(errors);
  EXPECT_EQ(ReadAll(data / "notes.xml"), "<mine/>");
  EXPECT_EQ(MoneyInDump(), 444);

  // A document that is a link: refused, and the file it points to is left alone.
  fs::remove(data / "HeroInfo.xml");
  fs::create_symlink(victim, data / "HeroInfo.xml");
  EXPECT_EQ(Replay("--data-dir '" + data.string() + "'"), 2);
  EXPECT_NE(ReadAll(errors).find("HeroInfo.xml there is not a file but a link"), std::string::npos) << ReadAll(errors);
  EXPECT_EQ(ReadAll(victim), Profile(9000));
}

// The commit record's recovery ran after the recording's documents were
// laid, and put the folder's unfinished save over them.
TEST_F(ReplayFolder, AnUnfinishedSaveInTheFolderIsFinishedBeforeTheRecordingsDocumentsAreLaid) {
  const fs::path data = tmp.path / "data";
  fs::create_directories(data);
  std::ofstream(data / "HeroInfo.xml") << Profile(100);
  std::ofstream(data / "HeroInfo.xml.4242-1.tmp") << Profile(999);
  std::ofstream(data / "levelLock.xml.4242-2.tmp") << "<Infos><Info id=\"0\" name=\"A\" lock=\"1\"/></Infos>";
  std::ofstream(data / "saves.journal")
      << "bandbrawl saves 1\nHeroInfo.xml.4242-1.tmp\tHeroInfo.xml\nlevelLock.xml.4242-2.tmp\tlevelLock.xml\nend\n";
  ASSERT_EQ(Replay("--data-dir '" + data.string() + "'"), 0) << ReadAll(errors);
  EXPECT_EQ(MoneyInDump(), 444) << "the recorded session, not the unfinished save";
  EXPECT_FALSE(fs::exists(data / "saves.journal"));
  EXPECT_FALSE(fs::exists(data / "HeroInfo.xml.4242-1.tmp"));
}

}  // namespace
