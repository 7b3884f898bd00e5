/*
 * Plays through the window that offers a revival for watching an advert: the request, the
 * countdown, the host's reports and the buttons shown at each stage. Open builds the battle
 * windows, attaches a recording host and lets the director report the hero's death, which brings
 * the window up. From there a test presses buttons, sends host messages by name and runs frames,
 * then compares the title, the count and the visible buttons. With the director's test switch on,
 * the window produces the answers itself and the recording host must stay unused.
 */
#include <gtest/gtest.h>

#include "battle/MessageToJava.h"
#include "battle/ShowVedioWindow.h"
#include "engine/core/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/BattleWindows.h"
#include "support/BattleFixture.h"

namespace {

// The values are indices into the window's btns, so their order must match that list; Press and
// Shown both rely on it.
enum Btn { Watch, GiveUp, Revive, Menu, TryAgain, GiveUpAgain };

// The battle's real windows over the director fixture, the window up as after
// the hero's first death.
class ReviveWindow : public testing_support::BattleFixture {
 protected:
  ShowVedioWindow* window = nullptr;
  engine::RecordingHost host;

  void TearDown() override {
    // The host is a member of this fixture, so it is detached before it is destroyed.
    MessageToJava::AttachHost(nullptr);
    BattleFixture::TearDown();
  }
  /// `test`: the director's test switch (no host, the window answers itself).
  void Open(bool test, uint64_t seed = 1) {
    // Seeded before anything is built, so the draws of test mode repeat from run to run.
    h.engine.random.Seed(seed);
    Build(1, [&](GameManager2D& d) {
      d.isTest = test;
      engine::Scene& s = d.gameObject().scene();
      bandbrawl::BuildBattleWindows(s, d, &engine::CreateCanvas(s, "UI")->transform());
    });
    MessageToJava::AttachHost(&host);
    window = ShowVedioWindow::share;
    ASSERT_NE(window, nullptr);
    director->OnHeroDie();
    h.Frames(1);
  }
  void Seconds(float t) { h.Frames(static_cast<int>(t * 60.0f + 0.5f)); }
  void Press(Btn b) {
    // Invoking onClick works on a hidden button too, so visibility is checked first, parents
    // included.
    ASSERT_TRUE(window->btns[b]->activeInHierarchy()) << "button " << b << " is hidden";
    window->btns[b]->GetComponent<engine::Button>()->onClick.Invoke();
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    // Goes by index, so the result is in ascending order and expected lists must follow the order
    // of Btn.
    for (size_t i = 0; i < window->btns.size(); ++i)
      if (window->btns[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  void Host(const std::string& method, const std::string& key) {
    h.engine.CallFromHost("ShowVedioWindow", method, key);
    h.Frames(1);
  }
  const std::string& Title() const { return window->title_text->text; }
  const std::string& Count() const { return window->count_text->text; }
};

TEST_F(ReviveWindow, OpensWithTheOfferAndCountsDownToTheLoadFailure) {
  Open(false);
  EXPECT_TRUE(director->showVedioWindow->activeSelf());
  EXPECT_EQ(Title(), "Watching Video Ads can revive");
  EXPECT_EQ(Shown(), (std::vector<int>{Watch, GiveUp}));
  EXPECT_FALSE(window->count_text->enabled());

  Press(Watch);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"playVedio"}));
  EXPECT_EQ(Title(), "Loading Video\u2026\u2026");
  EXPECT_TRUE(window->count_text->enabled());
  EXPECT_TRUE(Shown().empty());
  // The display reads 4 at once, then one less each second.
  const char* expected[] = {"4", "3", "2"};
  for (const char* c : expected) {
    EXPECT_EQ(Count(), c);
    // The third pass ends 3 s after the press, when the count goes from 2 to 1 and the load counts
    // as failed.
    Seconds(1);
  }
  EXPECT_EQ(Title(), "Sorry , Video Ads Loading Failed . Go to Menu!");
  EXPECT_EQ(Shown(), (std::vector<int>{Menu}));
  EXPECT_FALSE(window->count_text->enabled());
  Seconds(3);
  EXPECT_EQ(window->count, 1) << "the countdown ends at the failure";
}

TEST_F(ReviveWindow, ASecondPressDuringARequestDoesNothing) {
  Open(false);
  Press(Watch);
  Seconds(0.5f);
  // Called directly, because the watch button is hidden by now and Press would refuse it.
  window->OnOkClick();
  EXPECT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(Count(), "4");
  // 1.5 s after the first press one tick has passed; a second countdown running alongside would
  // have brought the number below 3.
  Seconds(1);
  EXPECT_EQ(Count(), "3");
}

TEST_F(ReviveWindow, TheLoadReportFreezesTheCountdownAndTheAnswerDecides) {
  Open(false);
  Press(Watch);
  Seconds(1.5f);
  Host("LoadVedioSeccessFromJava", "anything");
  // Far beyond the 3 s at which an unanswered request fails, so a countdown still running would
  // show up.
  Seconds(5);
  EXPECT_EQ(Count(), "3");
  EXPECT_EQ(Title(), "Loading Video\u2026\u2026") << "no failure follows a loaded advert";
  EXPECT_TRUE(Shown().empty());

  // Neither "true" nor "false", so the window keeps waiting as it was.
  Host("ReliveFromJava", "maybe");
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(window->count_text->enabled());

  Host("ReliveFromJava", "true");
  EXPECT_EQ(Title(), "Video Ad completed.You Can Revive Now!");
  EXPECT_EQ(Shown(), (std::vector<int>{Revive}));
  EXPECT_FALSE(window->count_text->enabled());
}

TEST_F(ReviveWindow, ADismissedAdvertOffersANewRequestFromFive) {
  Open(false);
  Press(Watch);
  Seconds(1.5f);
  Host("LoadVedioSeccessFromJava", "");
  Host("ReliveFromJava", "false");
  EXPECT_EQ(Title(), "Video Ads Dismissed, You Can't Revive,Try Again?");
  EXPECT_EQ(Shown(), (std::vector<int>{TryAgain, GiveUpAgain}));
  // The flag has to be clear again, or the next request would be taken for a second press and
  // ignored.
  EXPECT_FALSE(window->isClick);

  Press(TryAgain);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"playVedio", "playVedio"}));
  EXPECT_EQ(Count(), "4");
  EXPECT_TRUE(Shown().empty());
  Seconds(3);
  EXPECT_EQ(Title(), "Sorry , Video Ads Loading Failed . Go to Menu!");
}

// A host that answers before the advert loaded must not see the countdown's
// failure land on its answer, nor a second request count twice as fast.
TEST_F(ReviveWindow, AnAnswerBeforeTheLoadEndsTheCountdown) {
  Open(false);
  Press(Watch);
  Seconds(0.5f);
  Host("ReliveFromJava", "false");
  Press(TryAgain);
  // Had the first countdown survived, its ticks would add to the new one's and the display would
  // be below 3 after one second.
  Seconds(1);
  EXPECT_EQ(Count(), "3");
  Seconds(0.5f);
  Host("ReliveFromJava", "true");
  // Carries the second request to 5.5 s, past its failure time of 3 s, to show that the answer
  // stays.
  Seconds(4);
  EXPECT_EQ(Title(), "Video Ad completed.You Can Revive Now!");
  EXPECT_EQ(Shown(), (std::vector<int>{Revive}));
}

TEST_F(ReviveWindow, TheReviveButtonRevivesThroughTheDirector) {
  Open(false);
  Press(Watch);
  Host("ReliveFromJava", "true");
  director->timerTime = 10;
  Press(Revive);
  EXPECT_TRUE(GameSetting::isGame);
  EXPECT_TRUE(director->isVedio);
  // 95 / 2 is integer division and gives 47, so the expected time is 57, not 57.5.
  EXPECT_FLOAT_EQ(director->timerTime, 10 + 95 / 2);
  EXPECT_FALSE(director->showVedioWindow->activeSelf());
}

TEST_F(ReviveWindow, GivingUpGoesToTheMainMenu) {
  Open(false);
  // An empty scene stands in under id 0, so the test can tell by name where giving up leads.
  h.engine.scenes.Register(0, {"Menu", [](engine::Scene&) {}, {}});
  Press(GiveUp);
  h.Frames(1);
  EXPECT_EQ(h.scene().name(), "Menu");
}

// Without a host the window answers itself: the advert loads at the 2 s tick
// on one draw in two and is watched 10 s later; otherwise the load fails.
TEST_F(ReviveWindow, InTestModeTheWindowAnswersItself) {
  int watched = 0, failed = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Open(true, seed);
    Press(Watch);
    // Just past the 3 s failure, so the title already tells which way the draw went.
    Seconds(3.1f);
    if (Title() == "Sorry , Video Ads Loading Failed . Go to Menu!") {
      ++failed;
      EXPECT_EQ(Shown(), (std::vector<int>{Menu}));
    } else {
      ++watched;
      // The load came at the 2 s tick, which froze the display at 2.
      EXPECT_EQ(Count(), "2") << "seed " << seed;
      // 3.1 s and 8.8 s make 11.9 s, just short of the answer; the next 0.2 s pass the 12 s mark.
      Seconds(8.8f);
      EXPECT_TRUE(Shown().empty()) << "seed " << seed << ": the answer comes 12 s after the press";
      Seconds(0.2f);
      EXPECT_EQ(Title(), "Video Ad completed.You Can Revive Now!");
      EXPECT_EQ(Shown(), (std::vector<int>{Revive}));
    }
  }
  EXPECT_TRUE(host.calls.empty());
  // Both outcomes must turn up among the twelve seeds, or one branch above would go untested.
  EXPECT_GT(watched, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace

namespace {

// The big play mark on the video's screen did nothing while REVIVE was the
// button: it is part of the watch button (and of try-again), answers a tap
// as they do, and is on screen exactly while one of them is.
TEST_F(ReviveWindow, ThePlayMarkOnTheScreenStartsTheAdvertAndShowsOnlyWithTheWatchButtons) {
  Open(false);
  auto marks = [&] {
    std::vector<std::string> out;
    // Collects the names of the buttons whose mark is really on screen; a mark under a hidden
    // button does not count.
    for (engine::GameObject* b : window->btns)
      if (engine::Transform* play = b->transform().Find("play"); play && play->gameObject().activeInHierarchy())
        out.push_back(b->name);
    return out;
  };
  auto tapMark = [&] {
    std::vector<std::string> shown = marks();
    ASSERT_EQ(shown.size(), 1u);
    engine::GameObject* b = h.scene().Find("ShowVedioWindow/box/" + shown[0]);
    ASSERT_NE(b, nullptr);
    // Lays out the canvases above the button first, so that the mark's rectangle is up to date
    // when the tap point is taken from its centre.
    for (engine::Transform* t = &b->transform(); t; t = t->parent())
      if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) canvas->UpdateLayout();
    const engine::Rect r = b->transform().Find("play")->gameObject().GetComponent<engine::RectTransform>()->worldRect();
    const engine::Vector2 p{r.x + r.width / 2, r.y + r.height / 2};
    // The tap goes through the input system rather than onClick, which proves that the mark itself
    // can be hit. Press and release fall in separate frames, and the hook is cleared afterwards so
    // the release does not repeat.
    h.engine.onPlatformEvents = [p](engine::Engine& e) { e.input.PointerDown(p); };
    h.Frames(1);
    h.engine.onPlatformEvents = [p](engine::Engine& e) { e.input.PointerUp(p); };
    h.Frames(1);
    h.engine.onPlatformEvents = nullptr;
  };
  EXPECT_EQ(marks(), std::vector<std::string>{"watch"});
  tapMark();
  EXPECT_EQ(host.calls, std::vector<std::string>{"playVedio"});
  EXPECT_EQ(Title(), window->title_loading);
  EXPECT_TRUE(marks().empty()) << "no mark while the advert is on its way";
  Host("LoadVedioSeccessFromJava", "true");
  Host("ReliveFromJava", "false");
  EXPECT_EQ(marks(), std::vector<std::string>{"tryAgain"});
  tapMark();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"playVedio", "playVedio"}));
  Host("ReliveFromJava", "true");
  EXPECT_TRUE(marks().empty()) << "watched: the revive button alone";
  EXPECT_EQ(Shown(), std::vector<int>{Revive});
}

}  // namespace
