/*
 * Checks what the program accepts and refuses before and while it starts: command-line flags,
 * input scripts, and the files and folders it is given. The parsers are called directly with
 * tables of good and bad input, where a refusal is a false result plus a message in `error`. The
 * other tests run the real binary and look at its exit code: 2 for a start that was refused, 0 for
 * a run that finished. Each of those works in a temporary data folder, so the tests share no saved
 * state.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "app/InputScript.h"
#include "app/Options.h"
#include "support/RunGame.h"

using bandbrawl::InputScript;
using bandbrawl::ParseOptions;

TEST(CommandLine, ParsesEveryFlag) {
  std::string error;
  auto o = ParseOptions({"--headless", "--scene", "3", "--level", "1", "--seed", "9", "--seconds", "2.5",
                         "--data-dir", "/tmp/d", "--dump", "out.json", "--input", "in.txt"},
                        error);
  // Stops the test here on a failed parse, since the lines below dereference the result.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, 3);
  EXPECT_EQ(o->level, 1);
  EXPECT_EQ(o->seed, 9u);
  EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->dumpFile, "out.json");
  EXPECT_EQ(o->inputFile, "in.txt");
}

// The skill after --autoplay is optional: a flag next is not taken for it.
TEST(CommandLine, AutoplayTakesAnOptionalSkill) {
  // `skill` is the value expected after parsing; 0.6 is what a bare --autoplay gives. In the
  // second row 0.3 is taken as the skill and --headless is still read as a flag, and the last row
  // shows that the upper end, 1, is allowed.
  struct Case {
    std::vector<std::string> args;
    double skill;
  } cases[] = {
      {{"--autoplay"}, 0.6},
      {{"--autoplay", "0.3", "--headless"}, 0.3},
      {{"--autoplay", "--headless"}, 0.6},
      {{"--autoplay", "1"}, 1.0},
  };
  for (const Case& c : cases) {
    std::string error;
    auto o = ParseOptions(c.args, error);
    ASSERT_TRUE(o) << error;
    // The skill is itself optional and is dereferenced next, so its presence is asserted first.
    ASSERT_TRUE(o->autoplay);
    EXPECT_DOUBLE_EQ(*o->autoplay, c.skill);
  }
}

// Unknown flags, missing values, numbers no run can use and empty paths.
TEST(CommandLine, RejectsBadInputWithAClearMessage) {
  // The limits in these messages belong together: 5184000 frames are 86400 seconds at 60 frames a
  // second. NaN and infinity need rows of their own because they can be read as numbers, and NaN
  // makes every ordered comparison false, so a plain "too large" test would let it through.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", "x"}, "--scene takes a scene index"},
      {{"--level", "-1"}, "--level takes a level id"},
      {{"--frames", "1.5"}, "--frames takes a frame count"},
      {{"--seconds", "soon"}, "--seconds takes a number of seconds"},
      {{"--autoplay", "1.5"}, "--autoplay takes a skill from 0 to 1"},
      {{"--autoplay", "--input", "in.txt"}, "--autoplay and --input both drive the hero"},
      {{"--seconds", "nan"}, "--seconds takes a number of seconds up to 86400"},
      {{"--seconds", "inf"}, "--seconds takes a number of seconds"},
      {{"--seconds", "1e30"}, "--seconds takes a number of seconds"},
      {{"--frames", "99999999999"}, "--frames takes a frame count up to 5184000"},
      {{"--data-dir", ""}, "--data-dir takes a path, not an empty text"},
      {{"--input", ""}, "--input takes a path"},
      {{"--resources", ""}, "--resources takes a path"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error)) << c.message;
    // Only part of the message has to match, so a row may leave out its end, as the one for "inf"
    // does with the upper limit.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// Bad commands, and times and values no input can have, each named with its line.
TEST(InputScriptFile, ReportsTheLineOfAMistake) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"0 key down Q\n1 key press J", "line 2: key takes down, up or tap"},
      {"0 key down Banana", "line 1: unknown key \"Banana\""},
      {"soon key down A", "line 1: bad time \"soon\""},
      {"# comment\n\n0.5 pointer down 10", "line 3: pointer takes down|move|up and x y"},
      {"f10 jump", "line 1: unknown command \"jump\""},
      {"1 pad down Triangle", "line 1: unknown pad button \"Triangle\""},
      {"2 press", "line 1: press takes the path of a UI object"},
      {"nan key down A", "line 1: bad time \"nan\""},
      {"inf key down A", "line 1: bad time \"inf\""},
      {"1e30 key down A", "line 1: bad time \"1e30\""},
      {"90000 key down A", "line 1: bad time \"90000\""},
      {"fnan key down A", "line 1: bad frame \"fnan\""},
      {"f1e30 key down A", "line 1: bad frame \"f1e30\""},
      {"0 pointer down nan 10", "line 1: pointer takes down|move|up and x y"},
      {"0 pointer down 10 1e30", "line 1: pointer takes down|move|up and x y"},
      {"0 touch down nan 1 1", "line 1: touch takes down|move|up, a whole id and x y"},
      {"0 touch down 1.5 1 1", "line 1: touch takes down|move|up, a whole id and x y"},
      {"0 stick inf 0", "line 1: stick takes x y from -1 to 1"},
      {"0 stick 2 0", "line 1: stick takes x y from -1 to 1"},
      // Numbers that end up in an int are refused, never cast past its range.
      {"level 3000000000", "line 1: level takes a whole number from 0 to 2147483647"},
      {"scene 99999999999999999999", "line 1: scene takes a whole number from 0 to 2147483647"},
      {"seed 1\nlevel 1e10", "line 2: level takes a whole number from 0 to 2147483647"},
      {"level 2.5", "line 1: level takes a whole number from 0 to 2147483647"},
      {"frames 1e30", "line 1: frames takes a whole number up to 5184000"},
      {"0 dt 1e30", "line 1: dt takes a frame length in seconds up to 86400"},
      {"screen 1e9 480", "line 1: screen takes a width and a height up to 16384"},
      {"0 resize 854 100000", "line 1: resize takes a width and a height up to 16384"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
    // Compared whole, unlike the command-line messages above, so any change of wording in the
    // parser has to be made in this table too.
    EXPECT_EQ(error, c.message);
  }
  // The counterpart to the table: a trailing comment, a frame time and a host command are all
  // accepted, so the refusals above don't come from a parser that refuses everything.
  std::string error;
  EXPECT_TRUE(InputScript::Parse("0 key down D # walk\nf30 key up D\n1 host Video ReliveFromJava true\n", error))
      << error;
}

TEST(CommandLine, TheProgramExitsWithTwoOnABadCommandLineOrFile) {
  testing_support::TempDir tmp;
  // The paths are put in single quotes because the arguments go through a shell.
  auto run = [&](const std::string& args) {
    return testing_support::RunGame("--data-dir '" + tmp.path.string() + "' " + args);
  };
  EXPECT_EQ(run("--fly"), 2);
  EXPECT_EQ(run("--input /nonexistent/script.txt"), 2);
  EXPECT_EQ(run("--scene 42"), 2);
  EXPECT_EQ(run("--resources /nonexistent/folder"), 2);
  const auto script = tmp.path / "bad.txt";
  std::ofstream(script) << "0 key down Banana\n";
  EXPECT_EQ(run("--input '" + script.string() + "'"), 2);
  // The same helper with a harmless argument ends in 0, which shows that the 2s above come from
  // the arguments and not from the folder or the binary.
  EXPECT_EQ(run("--frames 1"), 0);
}

TEST(InputScriptFile, LoadRefusesFoldersDevicesAndHugeFiles) {
  testing_support::TempDir tmp;
  const auto big = tmp.path / "big.txt";
  {
    // The stream lives in its own block so that it is flushed and closed before Load looks at the
    // file.
    std::ofstream out(big);
    const std::string line = "0 key tap A\n";
    // The `<=` writes one line more than fits. A line is 12 bytes, so a limit of 100 would give n
    // from 0 to 8, nine lines, 108 bytes: always past the limit, by 12 bytes at the most.
    for (size_t n = 0; n <= InputScript::kMaxBytes / line.size(); ++n) out << line;
  }
  const std::string tooLarge = "is larger than " + std::to_string(InputScript::kMaxBytes) + " bytes";
  // A FIFO was opened for reading and waited on for ever.
  const auto fifo = tmp.path / "fifo";
  // Nobody ever opens the other end for writing, so a plain blocking open for reading would hang
  // the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {tmp.path.string(), "is a folder"},
      {"/dev/zero", "is not a regular file"},
      {fifo.string(), "is not a regular file"},
      {big.string(), tooLarge},
      {(tmp.path / "none.txt").string(), "cannot read input script"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Load(c.path, error)) << c.path;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// A file the program cannot write says which and why; a host-event log that
// stops taking lines is said once, and the game goes on.
TEST(CommandLine, FilesThatCannotBeWrittenAreNamedWithTheReason) {
  testing_support::TempDir tmp;
  const std::filesystem::path errors = tmp.path / "stderr.txt";
  // Built by hand because the test needs the program's stderr, which goes to a file that the shell
  // empties at each run. The dummy SDL drivers let it run without a screen or a sound device.
  auto run = [&](const std::string& args) {
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + BB_BINARY +
                            "' --headless --data-dir '" + (tmp.path / "data").string() + "' " + args + " 2>'" +
                            errors.string() + "'";
    const int status = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code; a program ended by a signal gives -1,
    // which matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // /dev/full can be opened but refuses every write for lack of space, so it reaches the failures
  // that come after a successful open. A recording that fails this way ends the program with 2,
  // while a failing event log leaves the exit code at 0.
  struct Case {
    std::string args;
    int code;
    std::string message;
  } cases[] = {
      {"--frames 2 --record /nonexistent/rec.txt", 2,
       "cannot write the recording \"/nonexistent/rec.txt\": No such file or directory"},
      {"--frames 2 --record /dev/full", 2, "cannot write the recording \"/dev/full\": No space left on device"},
      {"--frames 2 --record '" + tmp.path.string() + "'", 2, "\": Is a directory"},
      {"--frames 2 --host-events /nonexistent/events.jsonl", 2,
       "cannot write host events \"/nonexistent/events.jsonl\": No such file or directory"},
      {"--frames 200 --scene 1 --host-events /dev/full", 0,
       "cannot write host events to \"/dev/full\": No space left on device; the later events are not written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(run(c.args), c.code);
    const std::string said = testing_support::ReadAll(errors);
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    // Over 200 frames a log that complained at each event would repeat itself; the recording rows
    // don't mention host events at all, so the bound is "at most one".
    EXPECT_LE(testing_support::Count(said, "host events"), 1) << said;
  }
}

TEST(CommandLine, BadValuesAndASecondGameOnOneFolderExitWithTwo) {
  testing_support::TempDir tmp;
  auto run = [&](const std::string& args) {
    return testing_support::RunGame("--data-dir '" + tmp.path.string() + "' " + args);
  };
  EXPECT_EQ(run("--seconds nan"), 2);
  EXPECT_EQ(run("--input /dev/zero"), 2);
  EXPECT_EQ(run("--input '" + tmp.path.string() + "'"), 2);
  // Goes around `run`, which would put its own --data-dir in front of the empty one.
  EXPECT_EQ(testing_support::RunGame("--data-dir '' --frames 1"), 2);
  EXPECT_EQ(run("--scene 3 --level 12"), 2) << "no such level";
  EXPECT_EQ(run("--scene 3 --level 1 --frames 2"), 0);

  // The first game holds the folder for its whole run.
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + BB_BINARY +
                          "' --headless --data-dir '" + tmp.path.string() + "' --frames 5184000 2>/dev/null & echo $!";
  // The shell starts the game in the background, prints its process id through `echo $!` and
  // exits, so the id can be read while the game goes on. The frame count is the largest allowed,
  // which keeps the game from ending by itself during the test.
  FILE* p = ::popen(cmd.c_str(), "r");
  long pid = 0;
  ASSERT_EQ(std::fscanf(p, "%ld", &pid), 1);
  ::pclose(p);
  ::usleep(300000);
  // The pause before this gives the first game time to start and take the folder.
  EXPECT_EQ(run("--frames 1"), 2) << "the folder is taken";
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  ::usleep(100000);
  // SIGKILL leaves the first game no chance to clean up, so this also shows that the hold on the
  // folder ends with the process and needs no orderly exit.
  EXPECT_EQ(run("--frames 1"), 0) << "free again once the first game is gone";
}
