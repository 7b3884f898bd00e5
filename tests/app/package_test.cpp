#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "support/RunGame.h"

using namespace testing_support;

namespace {

std::string Output(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The Debian package the build makes, installed into a folder of its own: the
// installed program finds its resources by itself and plays a battle.
TEST(Package, TheDebianPackageInstallsAndItsProgramRunsABattle) {
  if (std::system("command -v cpack >/dev/null && command -v dpkg-deb >/dev/null") != 0)
    GTEST_SKIP() << "needs cpack and dpkg-deb";
  TempDir tmp;
  const fs::path build = fs::path(BB_BINARY).parent_path();
  ASSERT_EQ(std::system(("cpack -G DEB --config '" + (build / "CPackConfig.cmake").string() + "' -B '" +
                         tmp.path.string() + "' >/dev/null 2>&1")
                            .c_str()),
            0);
  fs::path deb;
  for (const auto& e : fs::directory_iterator(tmp.path))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty());

  const std::string depends = Output("dpkg-deb -f '" + deb.string() + "' Depends");
  for (const char* lib : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libbox2d", "libpugixml", "fonts-dejavu-core"})
    EXPECT_NE(depends.find(lib), std::string::npos) << depends;

  // Installed by dpkg itself into a root of its own (its own package database,
  // none of the libraries there, so those are not asked for); unpacked only
  // where dpkg cannot own the files it writes.
  const fs::path root = tmp.path / "root";
  if (geteuid() == 0) {
    fs::create_directories(root / "var/lib/dpkg/info");
    fs::create_directories(root / "var/lib/dpkg/updates");
    std::ofstream(root / "var/lib/dpkg/status").close();
    ASSERT_EQ(std::system(("dpkg --root='" + root.string() + "' --force-depends --log=/dev/null -i '" + deb.string() +
                           "' >/dev/null 2>&1")
                              .c_str()),
              0);
    EXPECT_EQ(Output("dpkg-query --admindir='" + (root / "var/lib/dpkg").string() +
                     "' -W -f='${Status}' bandbrawl"),
              "install ok installed");
  } else {
    ASSERT_EQ(std::system(("dpkg-deb -x '" + deb.string() + "' '" + root.string() + "'").c_str()), 0);
  }
  const fs::path program = root / "usr/bin/bandbrawl";
  ASSERT_TRUE(fs::exists(program));
  EXPECT_TRUE(fs::exists(root / "usr/share/applications/bandbrawl.desktop"));
  EXPECT_TRUE(fs::exists(root / "usr/share/icons/hicolor/128x128/apps/bandbrawl.png"));
  // Not "'" + string: GCC 12's -Wrestrict misfires on that in a Release build.
  const std::string quoted = std::string(1, '\'').append(program.string()).append(1, '\'');
  EXPECT_NE(Output(quoted + " --version"), "");

  const fs::path data = tmp.path / "data", dump = tmp.path / "dump.json";
  const std::string log = Output("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program.string() +
                                 "' --headless --scene 3 --level 1 --seconds 5 --verbose --data-dir '" + data.string() +
                                 "' --dump '" + dump.string() + "' 2>&1; echo exit $?");
  EXPECT_NE(log.find("resources at " + fs::weakly_canonical(root / "usr/share/bandbrawl/resources").string()),
            std::string::npos)
      << log.substr(0, 2000);
  EXPECT_NE(log.find("exit 0"), std::string::npos);
  EXPECT_NE(ReadAll(dump).find("\"sceneName\":\"Battle\""), std::string::npos);
}

}  // namespace
