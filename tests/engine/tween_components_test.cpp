/*
 * Plays the tween components on a panel and samples the result after a set number of frames. One
 * TweenScale, disabled at setup, is shared by most tests and driven by play, reset and restart
 * calls, while a counter on its finish callback shows how many runs ended. The times are picked so
 * that a sample falls either clearly midway, compared with a tolerance, or past the end, where the
 * value must be exact. Tests that loop over cases reuse the same component and so rewind it before
 * each case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/TweenComponents.h"
#include "support/EngineHarness.h"

using namespace engine;
using namespace engine::tween;
using testing_support::EngineHarness;

namespace {

// One harness frame in seconds. Dividing by it can land a hair beside a whole number, so Seconds
// rounds to the nearest frame: 0.25 s is 15 frames.
constexpr float kFrame = 1.0f / 60.0f;

struct Tint : Behaviour<Tint> {
  Color color = Color::white();
};

// A panel that pops up: scale 0 -> 1 over 0.5 s, idle until played.
struct TweenComponents : ::testing::Test {
  EngineHarness h;
  GameObject* panel = nullptr;
  TweenScale* pop = nullptr;
  int finished = 0;
  void SetUp() override {
    h.Load([&](Scene& s) {
      panel = s.CreateObject("Panel");
      panel->transform().SetLocalScale({0, 0, 0});
      pop = panel->AddComponent<TweenScale>();
      pop->from = {0, 0, 0};
      pop->to = {1, 1, 1};
      pop->duration = 0.5f;
      // An enabled component starts playing by itself, so it is switched off here to stay at scale
      // 0 until a test plays it.
      pop->SetEnabled(false);
      pop->onFinished.push_back([this] { ++finished; });
    });
  }
  float scale() const { return panel->transform().localScale().x; }
  void Seconds(float s) { h.Frames(static_cast<int>(std::lround(s / kFrame))); }
};

TEST_F(TweenComponents, IdleUntilPlayedThenRunsOnceAndStops) {
  Seconds(1);
  EXPECT_EQ(scale(), 0);
  pop->PlayForward();
  Seconds(0.25f);
  EXPECT_NEAR(scale(), 0.5f, 0.02f);
  // 0.25 + 0.3 s passes the 0.5 s duration, and the value has to settle on exactly 1 rather than
  // overshoot.
  Seconds(0.3f);
  EXPECT_EQ(scale(), 1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(pop->enabled()) << "a finished run disables the component";

  for (int i = 0; i < 20; ++i) {
    pop->PlayForward();
    h.Frames(1);
  }
  EXPECT_EQ(finished, 1) << "played forward at its end: no effect";

  // Reverse starts from the end: 0.1 s of a 0.5 s run takes off a fifth, leaving 0.8. Arriving
  // back at 0 also counts as a finish, which makes the second one.
  pop->PlayReverse();
  Seconds(0.1f);
  EXPECT_NEAR(scale(), 0.8f, 0.02f) << "back from where it stands";
  Seconds(0.45f);
  EXPECT_EQ(scale(), 0);
  EXPECT_EQ(finished, 2);
}

TEST_F(TweenComponents, ReverseThenForwardInOneFrameKeepsGoingForward) {
  struct Case {
    float playedFor;  // before the two calls
    // In the midway case 0.25 + 0.3 s carries the run to its end for the first finish. In the
    // other the run finished before the two calls, so the count of 1 is already there and must not
    // grow.
    int finishedAfter;
  } cases[] = {{0.25f, 1}, {0.6f, 1}};  // midway: runs on to the end; at the end: nothing more
  for (auto& c : cases) {
    finished = 0;
    pop->ResetToBeginning();
    pop->PlayForward();
    Seconds(c.playedFor);
    pop->PlayReverse();
    pop->PlayForward();
    Seconds(0.3f);
    EXPECT_EQ(scale(), 1) << c.playedFor;
    EXPECT_EQ(finished, c.finishedAfter) << c.playedFor;
    EXPECT_FALSE(pop->enabled());
  }
}

TEST_F(TweenComponents, ResetAndRestartGoBackToTheStartAndRedoTheDelay) {
  pop->delay = 0.2f;
  pop->PlayForward();
  Seconds(0.15f);
  EXPECT_EQ(scale(), 0) << "still in its delay";
  // The full run takes 0.2 s of delay plus 0.5 s of play. 0.15 + 0.8 s is past that, as is 0.15 +
  // 0.6 s after the restart.
  Seconds(0.8f);
  EXPECT_EQ(scale(), 1);

  pop->ResetToBeginning();
  EXPECT_EQ(scale(), 0) << "the start shows at once";
  pop->Restart();
  Seconds(0.15f);
  EXPECT_EQ(scale(), 0) << "the delay counts again";
  Seconds(0.6f);
  EXPECT_EQ(scale(), 1);
  EXPECT_EQ(finished, 2);
}

TEST_F(TweenComponents, TimeScaleZeroStopsOnlyScaledComponents) {
  struct Case {
    bool ignoreTimeScale;
    float expected;
  } cases[] = {{true, 1}, {false, 0}};
  for (auto& c : cases) {
    h.engine.time.timeScale = 0;
    pop->ignoreTimeScale = c.ignoreTimeScale;
    // Puts the scale back to 0, so the second case cannot pass or fail on the 1 left by the first.
    pop->ResetToBeginning();
    pop->PlayForward();
    Seconds(1);
    EXPECT_EQ(scale(), c.expected) << c.ignoreTimeScale;
  }
}

TEST_F(TweenComponents, LoopAndPingPongNeverFinish) {
  struct Case {
    TweenStyle style;
    // With a 0.5 s duration, Loop at 1.25 s is 2.5 runs in, halfway up again. PingPong at 0.75 s
    // is halfway back down, and at 1.1 s it is a fifth of the way into its third leg, going up.
    float at, expected;
  } cases[] = {{TweenStyle::Loop, 1.25f, 0.5f}, {TweenStyle::PingPong, 0.75f, 0.5f}, {TweenStyle::PingPong, 1.1f, 0.2f}};
  for (auto& c : cases) {
    pop->style = c.style;
    pop->ResetToBeginning();
    pop->PlayForward();
    Seconds(c.at);
    EXPECT_NEAR(scale(), c.expected, 0.03f) << static_cast<int>(c.style) << " at " << c.at;
    EXPECT_TRUE(pop->enabled());
    EXPECT_EQ(finished, 0);
    pop->SetEnabled(false);
    pop->PlayForward();  // direction back to forward for the next case
    // PlayForward also enables the component, so it has to be switched off once more.
    pop->SetEnabled(false);
  }
}

TEST_F(TweenComponents, DisabledOrInactiveComponentsHold) {
  pop->PlayForward();
  Seconds(0.1f);
  const float held = scale();
  panel->SetActive(false);
  Seconds(0.5f);
  EXPECT_EQ(scale(), held);
  panel->SetActive(true);
  // 0.1 s before the pause and 0.5 s after it make 0.6 s of active play, enough to finish.
  Seconds(0.5f);
  EXPECT_EQ(scale(), 1);
}

TEST_F(TweenComponents, ColourAndAlphaComponentsTouchTheTint) {
  auto* tint = panel->AddComponent<Tint>();
  tint->color = {1, 0, 0, 1};
  auto* alpha = panel->AddComponent<TweenAlpha<Tint>>();
  alpha->from = 1;
  alpha->to = 0;
  alpha->duration = 0.5f;
  Seconds(0.25f);
  EXPECT_NEAR(tint->color.a, 0.5f, 0.03f) << "enabled when added: plays at once";
  EXPECT_EQ(tint->color.r, 1);

  auto* colour = panel->AddComponent<TweenColor<Tint>>();
  colour->from = Color::black();
  colour->to = Color::white();
  colour->duration = 0.5f;
  // The alpha tween has 0.25 s left and ends first, then the colour tween goes on writing all four
  // channels until its own end. That is why the alpha finishes at 1 and not at 0.
  Seconds(0.6f);
  EXPECT_EQ(tint->color, Color::white()) << "the later component wins the alpha too";
  EXPECT_FALSE(alpha->enabled());
  // rfind with position 0 is a prefix test, so the type name may carry more text after
  // "TweenColor".
  EXPECT_EQ(colour->typeName().rfind("TweenColor", 0), 0u);
}

TEST_F(TweenComponents, PlayableByMethodName) {
  EXPECT_TRUE(pop->CallMethod("PlayForward"));
  Seconds(0.6f);
  EXPECT_EQ(scale(), 1);
  EXPECT_TRUE(pop->CallMethod("PlayReverse"));
  Seconds(0.6f);
  EXPECT_EQ(scale(), 0);
}

}  // namespace
