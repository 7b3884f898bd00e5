/*
 * Checks that a recorded session can be written as text, parsed and played again with the same
 * result. The first two tests work in memory: one feeds parsed lines to an engine and compares the
 * events it reports, the other reads back the parsed fields. The last two run the real program,
 * first with --record and then with --replay, and compare the state dumps of both runs byte for
 * byte. The recording carries the starting documents, so a replay must not depend on what its data
 * folder holds.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/InputScript.h"
#include "support/EngineHarness.h"
#include "support/RunGame.h"

using bandbrawl::InputScript;
using namespace testing_support;

namespace {

using K = engine::PlatformEvent::Kind;

// Both sides are written as frame 0, so two events match by content and not by when they came. The
// argument is appended raw, so it is compared exactly as it stands.
std::string Describe(const engine::PlatformEvent& e) { return InputScript::Line(0, e) + " [" + e.arg + "]"; }

// Makes the round trip from event to line, to parsed script, to engine, and back to an event seen
// by the engine's callback.
TEST(RecordedLines, EveryKindOfEventReadsBackAsItWasSeen) {
  // An event's index is also the frame it is played on, so the order here is the order of arrival.
  // Close stands last because it asks the engine to quit. 0.1 and 1/3 have no exact binary or
  // short decimal form, so they show whether the text keeps enough digits, and the press after the
  // resize shows that points still read back once the size has changed.
  const std::vector<engine::PlatformEvent> events = {
      {.kind = K::KeyDown, .key = engine::Key::Space},
      {.kind = K::KeyUp, .key = engine::Key::F11},
      {.kind = K::PointerDown, .point = {12.5f, 400.0f}},
      {.kind = K::PointerMove, .point = {0.1f, 1.0f / 3.0f}},
      {.kind = K::PointerUp, .point = {853, 479}},
      {.kind = K::TouchDown, .id = 7, .point = {1, 2}},
      {.kind = K::TouchMove, .id = 7, .point = {3, 4}},
      {.kind = K::TouchUp, .id = 7, .point = {5, 6}},
      {.kind = K::PadConnect},
      {.kind = K::Stick, .point = {-0.70710677f, 1}},
      {.kind = K::PadDown, .button = engine::PadButton::DPadLeft},
      {.kind = K::PadUp, .button = engine::PadButton::Start},
      {.kind = K::PadDisconnect},
      {.kind = K::FocusLost},
      {.kind = K::FocusGained},
      {.kind = K::HostCall, .object = "ShowVedioWindow", .method = "ReliveFromJava", .arg = "true"},
      {.kind = K::Resize, .point = {1280, 720}},
      {.kind = K::PointerDown, .point = {640, 360}},
      {.kind = K::Close},
  };
  std::string text = "screen 854 480\n";
  for (size_t i = 0; i < events.size(); ++i) text += InputScript::Line(static_cast<long>(i), events[i]) + "\n";
  std::string error;
  auto script = InputScript::Parse(text, error);
  ASSERT_TRUE(script) << error;

  EngineHarness h;
  std::vector<engine::PlatformEvent> seen;
  // Two different hooks: the first collects each single event the engine handles, the second lets
  // the script put in its events for the frame.
  h.engine.onPlatformEvent = [&](const engine::PlatformEvent& e) { seen.push_back(e); };
  h.engine.onPlatformEvents = [&](engine::Engine& e) { script->Apply(e); };
  // One frame per event: the 19 events sit on frames 0 to 18, so the last frame run is the one
  // that delivers Close.
  h.Frames(static_cast<int>(events.size()));
  // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(seen.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(Describe(seen[i]), Describe(events[i])) << i;
  EXPECT_TRUE(h.engine.quitRequested());
}

TEST(RecordedLines, TheSessionAndItsDocumentsReadBackWhole) {
  // The seed is 2^64 - 1, the largest value 64 unsigned bits hold, so a parser going through a
  // signed or floating type would lose it. Document lines start with a bar, which keeps a '#' or
  // an empty line inside a document from being read as part of the script.
  const std::string text =
      "seed 18446744073709551615\nscene 3\nlevel 2\nscreen 1280 720\nhost-answer dismiss\n"
      "document HeroInfo.xml\n|<Infos> # not a comment\n|\n|</Infos>\nend\n"
      "document Empty.xml\nend\n"
      "document Raw.xml\n|no last newline\nend without newline\n"
      "f3 dt 0.033\nframes 90\n";
  std::string error;
  auto s = InputScript::Parse(text, error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(*s->seed, 18446744073709551615u);
  EXPECT_EQ(*s->scene, 3);
  EXPECT_EQ(*s->level, 2);
  EXPECT_EQ(s->screen->x, 1280);
  EXPECT_EQ(*s->hostAnswer, "dismiss");
  EXPECT_EQ(*s->frames, 90);
  ASSERT_EQ(s->documents.size(), 3u);
  // The bar is dropped and each line gets its newline back, so a lone bar becomes an empty line. A
  // document closed by "end without newline" loses the final one, as the third shows.
  EXPECT_EQ(s->documents[0].text, "<Infos> # not a comment\n\n</Infos>\n");
  EXPECT_EQ(s->documents[1].text, "");
  EXPECT_EQ(s->documents[2].text, "no last newline");
  // Frame 3 has its own "dt" line; frame 4 has none and falls back to the fixed length.
  EXPECT_FLOAT_EQ(s->FrameLength(3), 0.033f);
  EXPECT_EQ(s->FrameLength(4), InputScript::kFixedFrame);

  // Three ways to be refused: a name that leads out of the folder, a document with no "end", and a
  // body line without its bar.
  for (const char* bad : {"document ../HeroInfo.xml\nend\n", "document A.xml\n|x\n", "document A.xml\nstray\nend\n"})
    EXPECT_FALSE(InputScript::Parse(bad, error)) << bad;
}

// A headless session replays to its own end in a fresh folder, and in a
// folder played in since: documents the session started without are gone.
TEST(Replay, AHeadlessSessionReplaysTheSameInAFreshFolderAndInAPlayedOne) {
  TempDir tmp;
  const fs::path data = tmp.path / "data", rec = tmp.path / "session.txt", live = tmp.path / "live.json";
  fs::create_directories(data);
  // Put in place before the run, so the recording has to carry it: the replays below are given no
  // such file.
  fs::copy_file(BB_TEST_DATA_DIR "/scripts/watch_and_revive/EnemyList.xml", data / "EnemyList.xml");
  ASSERT_EQ(RunGame("--scene 3 --level 1 --data-dir '" + data.string() + "' --input '" BB_TEST_DATA_DIR
                    "/scripts/watch_and_revive.txt' --record '" + rec.string() + "' --dump '" + live.string() + "'"),
            0);
  const std::string recording = ReadAll(rec);
  // The newline in front makes the count take in lines that begin with "document", not the word
  // elsewhere.
  EXPECT_EQ(Count(recording, "\ndocument "), 1) << "only the bruiser's list was there at the start";

  const fs::path played = tmp.path / "played";
  fs::create_directories(played);
  // Health, attack and money that would change the fight if the replay read them instead of
  // starting without this document.
  std::ofstream(played / "HeroInfo.xml")
      << "<Infos><Info hp=\"900\" mp=\"100\" atk=\"90\" def=\"40\" CHM=\"3\" CMM=\"4\" CAM=\"20\" CDM=\"30\" "
         "money=\"5000\"/></Infos>\n";
  // The empty string stands for a run with no --data-dir argument at all.
  for (const std::string& folder : std::vector<std::string>{"", played.string()}) {
    SCOPED_TRACE(folder);
    const fs::path again = tmp.path / "again.json";
    ASSERT_EQ(RunGame("--replay '" + rec.string() + "' --dump '" + again.string() + "'" +
                      (folder.empty() ? "" : " --data-dir '" + folder + "'")),
              0);
    // Compared as a plain bool so that a failure prints the message and not two whole dumps.
    EXPECT_TRUE(ReadAll(live) == ReadAll(again)) << "the replay's dump differs from the session's";
  }
}

// A player's windowed session under a virtual display: real key presses and
// clicks sent to the window by the X server's test extension, real frame
// lengths, ended by a quit signal. Replayed headless in a fresh folder, it
// ends in the very same state.
TEST(Replay, AWindowedSessionReplaysHeadlessToTheSameDump) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs xvfb-run and xdotool";
  TempDir tmp;
  const fs::path data = tmp.path / "data";
  // A single frame is enough to make the program write its documents, which gives the test a
  // HeroInfo.xml to edit.
  ASSERT_EQ(RunGame("--scene 3 --level 1 --frames 1 --data-dir '" + data.string() + "'"), 0);
  // The player's own documents: a richer purse than the shipped one.
  const fs::path heroInfo = data / "HeroInfo.xml";
  std::string hero = ReadAll(heroInfo);
  ASSERT_NE(hero.find("money=\"400\""), std::string::npos);
  // 11 is the length of money="400" with its quotes; the replacement is just as long.
  hero.replace(hero.find("money=\"400\""), 11, "money=\"777\"");
  std::ofstream(heroInfo, std::ios::binary) << hero;

  const fs::path rec = tmp.path / "session.txt", live = tmp.path / "live.json", again = tmp.path / "replay.json";
  // Walk right, strike five times, press the pause button (top right), quit.
  std::ofstream player(tmp.path / "player.sh");
  // The game runs in the background so the script can act as the player, and its 3600 seconds are
  // far more than the moves take, which leaves the signal to end it. The search waits for the
  // window before anything is sent. The closing wait hands the game's exit code on as the script's
  // own, which is what the test checks.
  player << "\"$BB\" --scene 3 --level 1 --seconds 3600 --data-dir \"$DATA\" --record \"$REC\" --dump \"$LIVE\" &\n"
         << "game=$!\n"
         << "w=$(xdotool search --sync --name 'Band Brawl' | head -1)\n"
         << "xdotool mousemove --window \"$w\" 640 360\n"
         << "sleep 1\n"
         << "xdotool keydown d; sleep 1.2; xdotool keyup d\n"
         << "for i in 1 2 3 4 5; do xdotool key j; sleep 0.2; done\n"
         << "xdotool mousemove --window \"$w\" 1235 40 click 1\n"
         << "sleep 0.5\n"
         << "kill -TERM $game\n"
         << "wait $game\n";
  player.close();
  // The video driver variable is removed so that a dummy driver set for the tests does not keep
  // the window from opening; sound stays on the dummy driver. The timeout ends a run that hangs.
  const std::string windowed = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy BB='" + std::string(BB_BINARY) +
                               "' DATA='" + data.string() + "' REC='" + rec.string() + "' LIVE='" + live.string() +
                               "' timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' sh '" +
                               (tmp.path / "player.sh").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(windowed.c_str()), 0);
  const std::string recording = ReadAll(rec);
  EXPECT_NE(recording.find("screen 1280 720\n"), std::string::npos) << "the window's own size";
  EXPECT_NE(recording.find(" dt "), std::string::npos) << "real frame lengths";
  EXPECT_NE(recording.find("money=\"777\""), std::string::npos) << "the starting documents";
  // D is held for 1.2 seconds and still has to give a single line, while the five short strokes of
  // J give five.
  EXPECT_EQ(Count(recording, " key down D\n"), 1);
  EXPECT_EQ(Count(recording, " key down J\n"), 5);
  EXPECT_EQ(Count(recording, " pointer down 1235 40\n"), 1);
  EXPECT_EQ(Count(recording, " quit\n"), 1) << "the signal ends the session";

  ASSERT_EQ(RunGame("--replay '" + rec.string() + "' --dump '" + again.string() + "'"), 0);
  const std::string a = ReadAll(live), b = ReadAll(again);
  // These are checked on the live dump first: two equal dumps would prove little if the pause
  // click or the blows had never reached the game. The counter's presence is asserted before its
  // value, because the "not zero" check also passes when the field is missing.
  ASSERT_NE(a.find("\"timeScale\":0,"), std::string::npos) << "the session ends paused";
  ASSERT_NE(a.find("\"hitCount\":"), std::string::npos);
  EXPECT_EQ(a.find("\"hitCount\":0,"), std::string::npos) << "the blows landed";
  EXPECT_TRUE(a == b) << "the replay's dump differs from the session's";
}

}  // namespace
