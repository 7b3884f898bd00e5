/*
 * Runs the built program as a separate process and judges it from outside, by exit code, printed
 * text, event log and final state dump. Start-up and option errors go through a shell whose output
 * is captured; the fights are scripted runs, each with a temporary data folder that holds the
 * script's own enemy list. The two revive tests play the same input script, one to check when
 * events and answers come, the other to check what the window shows for each host answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "support/RunGame.h"

using namespace testing_support;

namespace {

// The code stays -1 when the command could not be started or did not exit by itself, for instance
// when a signal ended it, so it matches no expected exit code.
struct Result {
  int code = -1;
  std::string output;
};

Result Shell(const std::string& cmd) {
  Result r;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    // The pipe is read to its end before pclose, so a long output cannot leave the command waiting
    // on a full pipe. Appending by length keeps zero bytes too.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return r;
}

// The program as a player starts it, with the environment given.
Result Program(const std::string& env, const std::string& args) {
  // Error output is merged into the captured text, as the messages under test may go to either
  // stream. The arguments reach the shell as written, so callers quote their own paths.
  return Shell(env + " '" + std::string(BB_BINARY) + "' " + args + " 2>&1");
}

TEST(DesktopProgram, WithoutADisplayItSaysSoInOneLineAndExitsTwo) {
  TempDir tmp;
  // SDL_VIDEODRIVER is removed as well, since a dummy driver set by the surrounding environment
  // would stand in for the missing display.
  const Result r = Program("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--data-dir '" + tmp.path.string() + "'");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.output, "bandbrawl: no display to open a window on (run with --headless, or under xvfb-run)\n");
  const Result script = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER bash " BB_SOURCE_DIR "/scripts/play 2>&1");
  EXPECT_EQ(script.code, 2);
  EXPECT_EQ(script.output, r.output) << "the play script stops before building";
}

TEST(DesktopProgram, HelpVersionAndTheNewFlags) {
  const Result help = Program("", "--help");
  EXPECT_EQ(help.code, 0);
  for (const char* flag : {"--record FILE", "--replay FILE", "--host-events FILE", "--host-answer A", "--version"})
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  const Result version = Program("", "--version");
  EXPECT_EQ(version.code, 0);
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(version.output.rfind("bandbrawl ", 0), 0u) << version.output;

  TempDir tmp;
  struct Case {
    std::string args, message;
  } bad[] = {
      {"--host-answer maybe", "--host-answer takes grant, dismiss, fail or silent"},
      {"--replay a.txt --input b.txt", "--replay and --input cannot go together"},
      {"--replay /nonexistent/session.txt", "cannot read recording"},
      {"--record /nonexistent/dir/session.txt", "cannot write the recording"},
      {"--host-events /nonexistent/dir/events.jsonl", "cannot write host events"},
  };
  for (const Case& c : bad) {
    // The dummy drivers and headless mode rule out the missing display as the cause of the exit
    // code, and the limit of one frame ends the run soon if a bad option is accepted after all.
    const Result r = Program("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                         "--headless --frames 1 --data-dir '" + tmp.path.string() + "' " + c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
  }
}

// The revive run, played by a player's inputs through the shipped scenes: the
// event log has every event and answer, a line each, with frame and game time.
TEST(DesktopProgram, TheEventLogOfAFightThatPausesDiesWatchesTheIntermissionAndRevives) {
  TempDir tmp;
  const fs::path data = tmp.path / "data", events = tmp.path / "events.jsonl", dump = tmp.path / "dump.json";
  fs::create_directories(data);
  fs::copy_file(BB_TEST_DATA_DIR "/scripts/watch_and_revive/EnemyList.xml", data / "EnemyList.xml");
  ASSERT_EQ(RunGame("--scene 3 --level 1 --data-dir '" + data.string() + "' --input '" BB_TEST_DATA_DIR
                    "/scripts/watch_and_revive.txt' --host-events '" + events.string() + "' --dump '" +
                    dump.string() + "'"),
            0);
  // Paused, game time stands still; under the intermission it runs on (a death
  // stops only the fight's own clock). Answers come a frame after their event.
  EXPECT_EQ(ReadAll(events),
            "{\"frame\":123,\"time\":2.067,\"event\":\"pause\"}\n"
            "{\"frame\":183,\"time\":2.067,\"event\":\"resume\"}\n"
            "{\"frame\":483,\"time\":7.067,\"event\":\"playVedio\"}\n"
            "{\"frame\":484,\"time\":7.067,\"answer\":\"ShowVedioWindow.LoadVedioSeccessFromJava\",\"arg\":\"true\"}\n"
            "{\"frame\":784,\"time\":12.067,\"answer\":\"ShowVedioWindow.ReliveFromJava\",\"arg\":\"true\"}\n");
  const std::string state = ReadAll(dump);
  EXPECT_NE(state.find("\"isGame\":true"), std::string::npos) << "revived, the fight goes on";
  // The comma belongs to the search: it ends the number, so 2000 would not pass for 200.
  EXPECT_NE(state.find("\"_hp\":200,"), std::string::npos) << "with full health";
}

// The dump with each line's indent gone, so that an object's lines read as one.
std::string Flat(const fs::path& dump) {
  std::string out;
  std::istringstream in(ReadAll(dump));
  for (std::string line; std::getline(in, line);) {
    const size_t text = line.find_first_not_of(' ');
    // Only leading spaces go, so those inside a title survive for the comparison; lines with
    // nothing but spaces are dropped.
    if (text != std::string::npos) out += line.substr(text);
  }
  return out;
}

// --host-answer, end to end: the revive run stopped just after the intermission.
TEST(DesktopProgram, TheHostAnswerDecidesHowTheReviveWindowEnds) {
  const char* kButtons[] = {"watch", "giveUp", "revive", "menu", "tryAgain", "giveUpAgain"};
  struct Case {
    std::string answer, title;
    std::vector<std::string> shown;
  } cases[] = {
      {"grant", "Video Ad completed.You Can Revive Now!", {"revive"}},
      {"dismiss", "Video Ads Dismissed, You Can't Revive,Try Again?", {"tryAgain", "giveUpAgain"}},
      {"fail", "Sorry , Video Ads Loading Failed . Go to Menu!", {"menu"}},
      {"silent", "Loading Video\u2026\u2026", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // A folder for each case, so nothing saved under one answer reaches the next run.
    TempDir tmp;
    const fs::path data = tmp.path / "data", dump = tmp.path / "dump.json";
    fs::create_directories(data);
    fs::copy_file(BB_TEST_DATA_DIR "/scripts/watch_and_revive/EnemyList.xml", data / "EnemyList.xml");
    // At 60 frames a second 13.2 s is frame 792, shortly after frame 784, where the event log of
    // the same script has its second answer. The window is therefore caught with its final title,
    // before the revive button is used.
    ASSERT_EQ(RunGame("--scene 3 --level 1 --seconds 13.2 --host-answer " + c.answer + " --data-dir '" +
                      data.string() + "' --input '" BB_TEST_DATA_DIR "/scripts/watch_and_revive.txt' --dump '" +
                      dump.string() + "'"),
              0);
    const std::string state = Flat(dump);
    // Exactly one match is asked for, so a title shown twice fails just like a missing one.
    EXPECT_EQ(Count(state, "\"text\":\"" + c.title + "\""), 1);
    for (const char* b : kButtons) {
      const bool shown = std::find(c.shown.begin(), c.shown.end(), b) != c.shown.end();
      // The quote after the name keeps giveUp from matching giveUpAgain. The search also needs
      // path and active to follow each other directly in the dump, which is why the lines were
      // joined. Hidden buttons are checked too, not just the shown ones.
      EXPECT_EQ(Count(state, std::string("\"path\":\"UI/ShowVedioWindow/box/") + b + "\",\"active\":" +
                                 (shown ? "true" : "false")),
                1)
          << b;
    }
  }
}

}  // namespace
