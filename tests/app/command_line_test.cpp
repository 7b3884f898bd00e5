#include <gtest/gtest.h>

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
    ASSERT_TRUE(o->autoplay);
    EXPECT_DOUBLE_EQ(*o->autoplay, c.skill);
  }
}

TEST(CommandLine, RejectsBadInputWithAClearMessage) {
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
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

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
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.message);
  }
  std::string error;
  EXPECT_TRUE(InputScript::Parse("0 key down D # walk\nf30 key up D\n1 host Video ReliveFromJava true\n", error))
      << error;
}

TEST(CommandLine, TheProgramExitsWithTwoOnABadCommandLineOrFile) {
  testing_support::TempDir tmp;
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
  EXPECT_EQ(run("--frames 1"), 0);
}
