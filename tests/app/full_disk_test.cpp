// The real game on a full and on a read-only file system (a small tmpfs;
// needs root, as CI has): it starts from an empty data folder, offers every
// level and a whole hero, tells the player and the log that progress is not
// saved, and exits 0.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>

#include "support/RunGame.h"

using testing_support::ReadAll;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// One way of making the disk unwritable: fill uses up its space, while the option "ro" has it
// mounted again read-only.
struct Disk {
  const char* name;
  const char* options;
  bool fill;
};

class UnwritableDisk : public ::testing::TestWithParam<Disk> {};

TEST_P(UnwritableDisk, AnEmptyDataFolderStillGivesLevelsAndAWholeHero) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  TempDir tmp;
  const auto mnt = tmp.path / "disk";
  fs::create_directories(mnt);
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  // Made while the disk still takes writes; once it is full or read-only the folder might not be
  // created.
  fs::create_directories(mnt / "data");
  if (GetParam().fill) {
    std::ofstream filler(mnt / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Up to 64 blocks of 4096 bytes are 256 KiB, four times the disk's 64k, so the space runs out
    // first. Flushing each block brings the failure out at once, and the next write then ends the
    // loop.
    for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) filler.flush();
  }
  // A remount changes the flags of the mounted disk in place, so the data folder made above stays
  // there.
  if (std::string(GetParam().options) == "ro") ::mount("tmpfs", mnt.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k");

  const std::string data = (mnt / "data").string();
  auto run = [&](const std::string& args, const fs::path& dump) {
    // Dump and log lie outside the small disk, so they can still be written. The log is opened for
    // appending, which lets both runs add to one file.
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + BB_BINARY +
                            "' --headless --data-dir '" + data + "' --frames 30 " + args + " --dump '" + dump.string() +
                            "' 2>>'" + (tmp.path / "log.txt").string() + "'";
    return WEXITSTATUS(std::system(cmd.c_str()));
  };
  EXPECT_EQ(run("--scene 1", tmp.path / "select.json"), 0);
  EXPECT_EQ(run("--scene 3 --level 1", tmp.path / "battle.json"), 0);
  ::umount(mnt.c_str());

  auto dump = [&](const char* file) {
    std::string text = ReadAll(tmp.path / file);
    // Spaces go from inside the texts as well, which is why the tip is looked for below as one
    // unbroken word.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
  };
  EXPECT_NE(dump("select.json").find("\"levelList\":12"), std::string::npos) << "every level offered";
  EXPECT_NE(dump("battle.json").find("\"type\":\"HeroInfoManager2D\",\"enabled\":true,\"fields\":{\"hp\":200"),
            std::string::npos)
      << "the shipped hero";
  EXPECT_NE(dump("battle.json").find("\"tips\":\"Progresscouldnotbesaved!\""), std::string::npos)
      << "the fight says at once that progress is not saved";
  const std::string log = ReadAll(tmp.path / "log.txt");
  EXPECT_NE(log.find("the game goes on from memory"), std::string::npos) << log;
  EXPECT_NE(log.find("still unsaved; that progress is lost"), std::string::npos) << "a last try as the game ends";
}

// The generator names the cases Full and ReadOnly, so a failure tells which kind of disk it was.
INSTANTIATE_TEST_SUITE_P(Disks, UnwritableDisk,
                         ::testing::Values(Disk{"Full", "", true}, Disk{"ReadOnly", "ro", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
