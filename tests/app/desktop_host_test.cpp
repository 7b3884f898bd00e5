/*
 * Plays the game inside the test process with DesktopHost attached to MessageToJava, and checks
 * how the game and the host talk to each other. The game sends events such as a request for the
 * revive film or for the exit, and the host's answer arrives some frames later, so the tests
 * click, step frames and then look at the window, the film or the event log. The fixture sets up
 * the game and attaches the host before each test and detaches it afterwards. GameSetting is
 * shared static state and is reset at both ends.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/DesktopHost.h"
#include "app/Intermission.h"
#include "battle/GameManager2D.h"
#include "battle/MessageToJava.h"
#include "battle/ShowVedioWindow.h"
#include "core/GameSetting.h"
#include "engine/ui/Button.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"
#include "support/RunGame.h"

using bandbrawl::DesktopHost;
using bandbrawl::HostAnswer;
using bandbrawl::Intermission;

namespace {

// Indices into ShowVedioWindow::btns, so the order here must follow the order of that list.
enum Btn { Watch, GiveUp, Revive, Menu, TryAgain, GiveUpAgain };

// The shipped game in one process with the desktop host attached, as the program has it.
struct DesktopHostRun : ::testing::Test {
  testing_support::EngineHarness h;
  DesktopHost* host = nullptr;

  void SetUp() override {
    GameSetting::Reset();
    bandbrawl::SetUpGame(h.engine);
    host = &h.engine.service<DesktopHost>();
    MessageToJava::AttachHost(host);
  }
  void TearDown() override {
    // The host is a service of the engine, which is destroyed with the fixture after this;
    // detaching first leaves no pointer to it behind.
    MessageToJava::AttachHost(nullptr);
    GameSetting::Reset();
  }
  // Sixty frames to the second; the half rounds to the nearest frame where the cast alone would
  // cut off. Seconds(2) is 120 frames.
  void Seconds(float t) { h.Frames(static_cast<int>(t * 60.0f + 0.5f)); }
  void Fight(int level = 1) {
    GameSetting::curLevelId = level;
    h.engine.scenes.LoadNow(GameSetting::level_play);
    Seconds(2);
  }
  void Click(engine::GameObject* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->activeInHierarchy()) << o->name << " is hidden";
    o->GetComponent<engine::Button>()->onClick.Invoke();
  }
  void Click(const std::string& name) { Click(h.scene().Find(name)); }
  ShowVedioWindow& window() { return *ShowVedioWindow::share; }
  std::vector<int> Shown() {
    std::vector<int> out;
    // Uses each button's own switch, so the result doesn't depend on whether its parents are
    // showing.
    for (size_t i = 0; i < window().btns.size(); ++i)
      if (window().btns[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
};

TEST_F(DesktopHostRun, EachAnswerLeavesTheReviveWindowInItsOwnState) {
  // `title` is a pointer to a member, so the table can name a text before any window exists; it is
  // read from the current window at the end of each round.
  struct Case {
    HostAnswer answer;
    std::string ShowVedioWindow::*title;
    std::vector<int> buttons;
    bool filmPlayed;
  } cases[] = {
      {HostAnswer::Grant, &ShowVedioWindow::title_seccess, {Revive}, true},
      {HostAnswer::Dismiss, &ShowVedioWindow::title_fail, {TryAgain, GiveUpAgain}, true},
      {HostAnswer::Fail, &ShowVedioWindow::title_loading_fail, {Menu}, false},
      {HostAnswer::Silent, &ShowVedioWindow::title_loading, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(bandbrawl::HostAnswerName(c.answer));
    host->answer = c.answer;
    Fight();
    GameManager2D::share->OnHeroDie();
    h.Frames(1);
    Click(window().btns[Watch]);
    h.Frames(2);
    Intermission* film = h.engine.findService<Intermission>();
    // The service may not exist when no film has been started, and that counts as not playing.
    EXPECT_EQ(film && film->playing(), c.filmPlayed);
    EXPECT_EQ(window().title_text->text, window().title_loading) << "the advert is on its way";
    // One second past the film's length, so that its end and the answer that follows have both
    // been handled. With Silent no answer comes, and the loading title stays with no buttons.
    Seconds(Intermission::kLength + 1);
    EXPECT_FALSE(film && film->playing());
    EXPECT_EQ(window().title_text->text, window().*c.title);
    EXPECT_EQ(Shown(), c.buttons);
  }
}

TEST_F(DesktopHostRun, TheIntermissionTakesTheInputAndSkipsOnlyAfterAMoment) {
  Fight();
  GameManager2D::share->OnHeroDie();
  h.Frames(1);
  Click(window().btns[Watch]);
  h.Frames(2);
  Intermission& film = h.engine.service<Intermission>();
  // Key down and key up are fed in the same frame, from the engine's event hook. The hook is
  // cleared after one frame, so each use is a single tap.
  auto tap = [&] {
    h.engine.Feed({.kind = engine::PlatformEvent::Kind::KeyDown, .key = engine::Key::J});
    h.engine.Feed({.kind = engine::PlatformEvent::Kind::KeyUp, .key = engine::Key::J});
  };
  // A press too early is swallowed and skips nothing.
  h.engine.onPlatformEvents = [&](engine::Engine&) { tap(); };
  h.Frames(1);
  h.engine.onPlatformEvents = nullptr;
  EXPECT_TRUE(film.playing());
  EXPECT_FALSE(h.engine.input.GetKeyDown(engine::Key::J)) << "the game underneath saw the press";
  // The film has already run for a few frames, so after this wait the skippable moment has surely
  // passed.
  Seconds(Intermission::kSkippableAfter);
  h.engine.onPlatformEvents = [&](engine::Engine&) { tap(); };
  h.Frames(1);
  h.engine.onPlatformEvents = nullptr;
  EXPECT_FALSE(film.playing());
  h.Frames(2);
  EXPECT_EQ(window().title_text->text, window().title_seccess) << "a skipped film still grants the revive";
}

TEST_F(DesktopHostRun, TheMenuQuitsOnlyOnTheHostsAnswerToExit) {
  h.engine.scenes.LoadNow(GameSetting::level_mainMenu);
  h.Frames(2);
  Click("exit");
  EXPECT_FALSE(h.engine.quitRequested()) << "the game waits for the host";
  h.Frames(2);
  EXPECT_TRUE(h.engine.quitRequested());
}

TEST_F(DesktopHostRun, TheEventLogHasALinePerEventAndAnswerWithTheGameTime) {
  testing_support::TempDir tmp;
  const auto log = tmp.path / "events.jsonl";
  std::string error;
  ASSERT_TRUE(host->OpenEventLog(log.string(), error)) << error;
  // These are 120 frames counted from 0, so the pause is logged with frame 119 and time 2.
  Fight();
  Click("pause");
  Seconds(1);
  Click("resume");
  Seconds(1);
  // Sixty frames paused and sixty running bring the log from frame 119 to 239, and the single
  // frame below makes it 240. The clock only counts the running ones: 2 + 61/60 = 3.017. The two
  // answers lie 301 frames apart, 5.017 seconds, which gives 8.033.
  GameManager2D::share->OnHeroDie();
  h.Frames(1);
  Click(window().btns[Watch]);
  Seconds(Intermission::kLength + 1);
  Click(window().btns[Revive]);
  h.Frames(1);
  // Paused, the game clock stands still; the answers come a frame after what they answer.
  EXPECT_EQ(testing_support::ReadAll(log),
            "{\"frame\":119,\"time\":2,\"event\":\"pause\"}\n"
            "{\"frame\":179,\"time\":2,\"event\":\"resume\"}\n"
            "{\"frame\":240,\"time\":3.017,\"event\":\"playVedio\"}\n"
            "{\"frame\":241,\"time\":3.017,\"answer\":\"ShowVedioWindow.LoadVedioSeccessFromJava\",\"arg\":\"true\"}\n"
            "{\"frame\":542,\"time\":8.033,\"answer\":\"ShowVedioWindow.ReliveFromJava\",\"arg\":\"true\"}\n");
  EXPECT_TRUE(GameSetting::isGame) << "revived, the fight goes on";
}

}  // namespace
