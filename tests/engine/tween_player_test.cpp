/*
 * Checks the easing curves by themselves, then runs code-made tweens on a box in a loaded scene
 * and samples them after a number of frames. The DO functions and To return a handle that sets
 * options, controls playback and can be asked about its state even after the tween is gone. Most
 * tests use linear easing so that the expected value is plain proportion, and compare midway
 * samples with a tolerance of about a frame. Callbacks count into locals captured by reference, so
 * a tween that could still fire has to end before those locals do. The last tests join several
 * tweens on one timeline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/tween/Tween.h"
#include "support/EngineHarness.h"

using namespace engine;
using namespace engine::tween;
using testing_support::EngineHarness;
using testing_support::LogCapture;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Anything with a tint, as the sprite renderer and UI widgets have.
struct Tint : Behaviour<Tint> {
  Color color = Color::white();
};

struct TweenPlayer : ::testing::Test {
  EngineHarness h;
  GameObject* box = nullptr;
  void SetUp() override {
    h.Load([&](Scene& s) { box = s.CreateObject("Box"); });
  }
  Transform& t() { return box->transform(); }
  // Rounds to whole frames, since 1/60 has no exact float form and plain truncation could lose a
  // frame.
  void Seconds(float s) { h.Frames(static_cast<int>(std::lround(s / kFrame))); }
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it relies on the values having no gaps and on InOutBounce being
  // the last one. A curve added after it would not be checked.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-4) << e;
    EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-4) << e;
    // Guards against a curve that returns exact ends as special cases while its formula is off
    // beside them. The wider tolerance leaves room for exponential curves: 2^-10, about 0.001, is
    // what InExpo gives next to 0.
    EXPECT_NEAR(Evaluate(ease, 1e-6f), 0, 1e-2) << e << ": jumps at the start";
    EXPECT_NEAR(Evaluate(ease, 1 - 1e-6f), 1, 1e-2) << e << ": jumps at the end";
  }
}

TEST(Easing, KnownMidpoints) {
  struct Case {
    Ease ease;
    // The values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.0625 = 0.125, InExpo
    // at 0.5 is 2^-5 = 0.03125, and InBack dips below zero before it rises.
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},     {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::InBack, 0.5f, -0.0876975f},
  };
  for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4) << static_cast<int>(c.ease);
  float peak = 0;
  // Samples the curve in steps of 0.01 because the peak lies inside the range, at about 1.1, and
  // the end values cannot show it.
  for (float x = 0; x <= 1; x += 0.01f) peak = std::max(peak, Evaluate(Ease::OutBack, x));
  EXPECT_GT(peak, 1.05f) << "OutBack overshoots";
}

TEST_F(TweenPlayer, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesGoOn) {
  struct Case {
    bool unscaled;
    float timeScale;
    // At scale 0.5 a scaled tween has run for only 0.25 s, so it stands at 2 * 0.25 = 0.5. An
    // unscaled one is at 1 whatever the scale.
    float expectedX;  // after 0.5 s of real time, a 1 s linear tween 0 -> 2
  } cases[] = {{false, 1, 1}, {false, 0, 0}, {true, 0, 1}, {false, 0.5f, 0.5f}, {true, 0.5f, 1}};
  for (auto& c : cases) {
    t().SetLocalScale({0, 0, 0});
    h.engine.time.timeScale = c.timeScale;
    DOScale(t(), 2, 1).SetEase(Ease::Linear).SetUpdate(c.unscaled);
    Seconds(0.5f);
    EXPECT_NEAR(t().localScale().x, c.expectedX, 0.02f) << "unscaled " << c.unscaled << " scale " << c.timeScale;
    // The 1 s tween is only half done here. Left alive, it would go on writing the same scale
    // during the next case.
    DOKill(t());
  }
}

TEST_F(TweenPlayer, DelayWaitsAndStartValuesAreTakenWhenItEnds) {
  int completions = 0;
  DOLocalMoveX(t(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
  Seconds(0.25f);
  t().SetLocalPosition({4, t().localPosition().y, t().localPosition().z});  // placed after the call, as the floating tips are
  // The first 0.25 s ends the delay and 0.5 s is half of the move: from 4 to 10 that gives 7. A
  // start value taken at the call, when x was 0, would give 5.
  Seconds(0.25f + 0.5f);
  EXPECT_NEAR(t().localPosition().x, 7, 0.15f) << "runs from where the object stood when the delay ended";
  // The move itself has now run for 0.95 s, just short of its end, and the next 0.1 s takes it
  // over.
  Seconds(0.45f);
  EXPECT_EQ(completions, 0);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(t().localPosition().x, 10);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenPlayer, LoopsRestartAndYoyo) {
  struct Case {
    LoopType type;
    float at;  // seconds into three loops of 1 s, 0 -> 1
    // Yoyo runs every second pass backwards, so 1.25 s gives 0.75 and 2.25 s gives 0.25. With
    // three passes the last one goes forward, and both types end at 1.
    float expected;
  } cases[] = {
      {LoopType::Restart, 1.25f, 0.25f}, {LoopType::Restart, 2.75f, 0.75f}, {LoopType::Restart, 3.5f, 1},
      {LoopType::Yoyo, 1.25f, 0.75f},    {LoopType::Yoyo, 2.25f, 0.25f},    {LoopType::Yoyo, 3.5f, 1},
  };
  for (auto& c : cases) {
    t().SetLocalPosition({});
    int steps = 0, completes = 0;
    Tween tw = DOLocalMoveX(t(), 1, 1).SetEase(Ease::Linear).SetLoops(3, c.type);
    tw.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Seconds(c.at);
    EXPECT_NEAR(t().localPosition().x, c.expected, 0.02f) << static_cast<int>(c.type) << " at " << c.at;
    // A step is counted at the end of each pass, the last one included: 2.75 s gives 2 and 3.5 s
    // gives 3.
    EXPECT_EQ(steps, static_cast<int>(std::min(3.0f, std::floor(c.at + 0.01f))));
    EXPECT_EQ(completes, c.at > 3 ? 1 : 0);
    // Must come before the end of the loop body, since the callbacks of an unfinished tween refer
    // to counters that go out of scope there.
    DOKill(t());
  }
}

TEST_F(TweenPlayer, EndlessYoyoGoesBackAndForthForever) {
  Tween tw = DOLocalMoveY(t(), 2, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  bool completed = false;
  tw.OnComplete([&] { completed = true; });
  // 10.25 s is 20.5 passes of 0.5 s. Twenty passes bring it back to 0, and the half pass going
  // forward puts y at 1.
  Seconds(10.25f);
  EXPECT_NEAR(t().localPosition().y, 1, 0.05f);
  EXPECT_TRUE(tw.isPlaying());
  tw.Complete();
  EXPECT_FALSE(completed) << "an endless tween has no end to complete at";
}

TEST_F(TweenPlayer, KeptTweenFollowsTheForwardBackwardRestartRules) {
  t().SetLocalScale({0, 0, 0});
  int completes = 0, rewinds = 0;
  // Auto-kill is off so that the handle can be replayed after the end; with it on, the first
  // completion would remove the tween.
  Tween tw = DOScale(t(), 1, 0.2f).SetAutoKill(false).SetUpdate(true).OnComplete([&] { ++completes; });
  tw.OnRewind([&] { ++rewinds; });
  tw.Pause();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(t().localScale().x, 0) << "created paused";

  tw.PlayForward();
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(t().localScale().x, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(tw.active()) << "kept alive";

  for (int i = 0; i < 30; ++i) {  // every frame, as the clock warning does
    tw.PlayForward();
    h.Frames(1);
  }
  EXPECT_EQ(completes, 1) << "a finished forward tween played forward again does nothing";
  EXPECT_FLOAT_EQ(t().localScale().x, 1);

  tw.PlayBackwards();
  // 0.1 s is half of the 0.2 s run. The easing is the default one here, so the bounds only ask for
  // a value clearly between the ends.
  Seconds(0.1f);
  EXPECT_GT(t().localScale().x, 0.1f);
  EXPECT_LT(t().localScale().x, 0.9f);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(t().localScale().x, 0);
  EXPECT_EQ(rewinds, 1);
  EXPECT_EQ(completes, 1) << "rewinding is not completing";
  tw.PlayBackwards();
  Seconds(0.2f);
  EXPECT_EQ(rewinds, 1) << "at the start already: nothing";

  tw.PlayForward();
  Seconds(0.25f);
  tw.Restart();
  EXPECT_FLOAT_EQ(t().localScale().x, 0) << "Restart shows the start at once";
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(t().localScale().x, 1);
  // One completion each for the first run, the forward run after the rewind and the restarted run.
  EXPECT_EQ(completes, 3);
}

TEST_F(TweenPlayer, BackwardsRunsBackFromWhereItStands) {
  t().SetLocalPosition({});
  Tween tw = DOLocalMoveX(t(), 1, 1).SetEase(Ease::Linear).SetAutoKill(false);
  Seconds(0.3f);
  tw.PlayBackwards();
  // 0.3 s forward and 0.2 s back leave it at 0.1. The next 0.15 s is more than the rest, so it
  // stops at exactly 0.
  Seconds(0.2f);
  EXPECT_NEAR(t().localPosition().x, 0.1f, 0.02f);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(t().localPosition().x, 0);
  EXPECT_FALSE(tw.isPlaying());
}

TEST_F(TweenPlayer, AutoKilledAndKilledTweensLeaveSafeHandles) {
  int completes = 0, kills = 0;
  Tween done = DOScale(t(), 2, 0.1f).OnComplete([&] { ++completes; });
  Tween killed = DOLocalMoveX(t(), 5, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  // Three frames are 0.05 s, so both tweens are still running when one of them is killed. They
  // share the completion counter, and the 1 found later comes from the short tween alone.
  h.Frames(3);
  killed.Kill();
  Seconds(1.5f);
  EXPECT_EQ(completes, 1) << "a killed tween never completes";
  EXPECT_EQ(kills, 1);
  for (Tween* tw : {&done, &killed}) {
    EXPECT_FALSE(tw->active());
    tw->PlayForward();
    tw->Restart();
    // Setters on a dead handle must still return something that can be chained, and Complete must
    // not fire the callback again.
    tw->SetEase(Ease::OutBack).Complete();
  }
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(h.scene().system<TweenManager>().activeCount(), 0u);
}

TEST_F(TweenPlayer, OnCompleteMayReplayItsOwnTween) {
  int completes = 0;
  // Declared before it is assigned because the callback captures the variable itself and needs the
  // finished handle in it by the time it runs.
  Tween tw;
  tw = DOLocalMoveX(t(), 1, 0.1f).OnComplete([&] {
    // The first two completions restart and the third does not. That makes three runs of 0.1 s,
    // well inside the second that follows, after which the tween is removed as usual.
    if (++completes < 3) tw.Restart();
  });
  Seconds(1);
  EXPECT_EQ(completes, 3) << "replayed from its callback, it must not be auto-killed";
  EXPECT_FALSE(tw.active());
}

TEST_F(TweenPlayer, TweenStopsWhenItsTargetIsDestroyed) {
  GameObject* tip = h.scene().CreateObject("Tip");
  auto* tint = tip->AddComponent<Tint>();
  bool completed = false;
  Tween move = DOLocalMove(tip->transform(), {3, 3, 0}, 1).OnComplete([&] { completed = true; });
  Tween fade = DOFade(*tint, 0, 1);
  // The delayed destroy falls halfway through both 1 s tweens. One targets the transform and the
  // other a component, and either kind of target must end its tween.
  h.scene().Destroy(tip, 0.5f);
  Seconds(2);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(move.active());
  EXPECT_FALSE(fade.active());
}

TEST_F(TweenPlayer, ThrowingSetterIsLoggedAndOnlyThatTweenGoes) {
  LogCapture log;
  int calls = 0;
  Tween bad = To(h.scene(), [] { return 0.0f; }, [&](float) {
    ++calls;
    throw std::runtime_error("setter broke");
  }, 1, 1);
  // Created after the failing tween, so it shows that the error does not stop the update of those
  // that follow.
  DOLocalMoveX(t(), 1, 0.5f).SetEase(Ease::Linear);
  Seconds(0.6f);
  EXPECT_TRUE(log.Contains("setter broke"));
  EXPECT_EQ(calls, 1) << "dropped after the first error, not retried every frame";
  EXPECT_FALSE(bad.active());
  EXPECT_FLOAT_EQ(t().localPosition().x, 1);
}

TEST_F(TweenPlayer, SceneChangeTakesItsTweensAlong) {
  // Five seconds long and unscaled, so neither a normal end nor the time scale can explain why it
  // is inactive two frames after the change.
  Tween tw = DOScale(t(), 3, 5).SetUpdate(true);
  h.Load([](Scene& s) { s.CreateObject("Other"); }, 1);
  h.Frames(2);
  EXPECT_FALSE(tw.active());
}

TEST_F(TweenPlayer, ColourAndFadeWorkOnAnythingTinted) {
  auto* tint = box->AddComponent<Tint>();
  tint->color = {1, 0, 0, 1};
  DOColor(*tint, {0, 0, 1, 1}, 1).SetEase(Ease::Linear);
  Seconds(0.5f);
  EXPECT_NEAR(tint->color.r, 0.5f, 0.02f);
  EXPECT_NEAR(tint->color.b, 0.5f, 0.02f);
  Seconds(0.6f);
  EXPECT_EQ(tint->color, (Color{0, 0, 1, 1}));

  // The dying enemy's blink: to half alpha in 0.2 s after 1 s, three restarts.
  bool gone = false;
  DOFade(*tint, 0.5f, 0.2f).SetDelay(1).SetLoops(3, LoopType::Restart).OnComplete([&] { gone = true; });
  Seconds(1.1f);
  // Halfway through the first pass OutQuad gives 0.75, so the alpha has covered 0.75 of the way
  // from 1 to 0.5 and stands at 0.625.
  EXPECT_NEAR(tint->color.a, 0.5f + 0.5f * 0.25f, 0.05f) << "default ease OutQuad, half way";
  EXPECT_EQ(tint->color.b, 1) << "fade leaves the colour alone";
  // The delay counts once, not per loop: 1 + 3 * 0.2 = 1.6 s in all. This sample is at 1.55 s and
  // the next at 1.65 s.
  Seconds(0.45f);
  EXPECT_FALSE(gone);
  Seconds(0.1f);
  EXPECT_TRUE(gone);
  EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
}

TEST_F(TweenPlayer, JumpHopsOverTheLineAndLandsOnTarget) {
  t().SetLocalPosition({0, 0, 0});
  DOLocalJump(t(), {2, 0, 0}, 0.5f, 2, 1).SetEase(Ease::Linear);
  // Two hops in 1 s take 0.5 s each, so the first peaks at 0.25 s and lands at 0.5 s, while x
  // moves evenly towards 2.
  Seconds(0.25f);
  EXPECT_NEAR(t().localPosition().x, 0.5f, 0.02f);
  EXPECT_NEAR(t().localPosition().y, 0.5f, 0.02f) << "top of the first hop";
  Seconds(0.25f);
  EXPECT_NEAR(t().localPosition().y, 0, 0.03f) << "touches down between hops";
  Seconds(0.6f);
  EXPECT_EQ(t().localPosition(), (Vector3{2, 0, 0}));

  t().SetLocalPosition({0.4f, 0.2f, 0});
  // With the last argument true each position is rounded to whole numbers, even from a fractional
  // start. The 50 frames cover the 48 of the 0.8 s jump, so the end is checked too.
  DOLocalJump(t(), {0, 1, 0}, 0.5f, 1, 0.8f, true).SetEase(Ease::Linear);
  for (int i = 0; i < 50; ++i) {
    h.Frames(1);
    const Vector3 p = t().localPosition();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
  EXPECT_EQ(t().localPosition(), (Vector3{0, 1, 0}));
}

TEST_F(TweenPlayer, ShakeIsSeededStaysWithinStrengthAndComesBack) {
  auto run = [](uint64_t seed) {
    // Each run gets an engine of its own, seeded before anything draws from it, so that two runs
    // with one seed see the same random numbers.
    EngineHarness other;
    other.engine.random.Seed(seed);
    GameObject* cam = nullptr;
    other.Load([&](Scene& s) { cam = s.CreateObject("Camera"); });
    cam->transform().SetLocalPosition({1, 2, -10});
    DOShakePosition(cam->transform(), 0.5f, 0.2f, 10, 90);
    std::vector<Vector3> path;
    // 40 frames outlast the 30 of the shake, so the last entry of the path shows where the camera
    // rests afterwards.
    for (int i = 0; i < 40; ++i) {
      other.Frames(1);
      path.push_back(cam->transform().localPosition());
    }
    return path;
  };
  const auto a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a, b) << "same seed, same shake";
  EXPECT_NE(a, c);
  bool moved = false;
  for (const Vector3& p : a) {
    EXPECT_LE(Vector3::Distance(p, {1, 2, -10}), 0.2f + 1e-5f);
    EXPECT_EQ(p.z, -10);
    moved |= p != Vector3{1, 2, -10};
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(a.back(), (Vector3{1, 2, -10}));
}

TEST_F(TweenPlayer, GenericTweensAndGoto) {
  float v = 3;
  Vector3 w;
  Tween f = To(h.scene(), [&] { return v; }, [&](float x) { v = x; }, 5, 1).SetEase(Ease::Linear);
  To(h.scene(), [&] { return w; }, [&](Vector3 x) { w = x; }, Vector3{1, 2, 3}, 2).SetEase(Ease::Linear);
  Seconds(0.5f);
  EXPECT_NEAR(v, 4, 0.02f);
  EXPECT_NEAR(w.z, 0.75f, 0.02f);
  int completes = 0;
  f.OnComplete([&] { ++completes; });
  // Goto sets the position on the timeline and pauses there: 3 + 2 * 0.25 = 3.5. Jumping to the
  // end marks the tween complete but leaves the callback alone, and the handle can still be
  // queried.
  f.Goto(0.25f);
  EXPECT_NEAR(v, 3.5f, 1e-4);
  EXPECT_FALSE(f.isPlaying());
  f.Goto(1);
  EXPECT_EQ(completes, 0) << "Goto fires nothing";
  EXPECT_TRUE(f.isComplete());
}

TEST_F(TweenPlayer, SequenceLaysTweensOnOneTimelineAndLoops) {
  t().SetLocalPosition({});
  t().SetLocalScale({1, 1, 1});
  std::vector<float> calls;
  Sequence s = NewSequence(h.scene());
  // Append puts a part at the current end and Join starts it together with the part before. The
  // moves fill 0..1 and 1.5..2.5 s, the scale runs beside the first, and the callback sits at 1.5
  // s, after the interval.
  s.Append(DOLocalMoveX(t(), 1, 1).SetEase(Ease::Linear))
      .Join(DOScale(t(), 2, 1).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { calls.push_back(t().localPosition().x); })
      .Append(DOLocalMoveX(t(), 3, 1).SetEase(Ease::Linear));
  s.SetLoops(2, LoopType::Restart);
  int completes = 0;
  s.OnComplete([&] { ++completes; });
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);

  Seconds(0.5f);
  EXPECT_NEAR(t().localPosition().x, 0.5f, 0.02f);
  EXPECT_NEAR(t().localScale().x, 1.5f, 0.02f) << "joined: runs alongside";
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(t().localPosition().x, 1) << "the interval holds";
  EXPECT_TRUE(calls.empty());
  // At 2 s in all the second move is half done: from 1 to 3 that is 2. Had it taken its start when
  // it was created, with x at 0, it would be at 1.5.
  Seconds(0.7f);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FLOAT_EQ(calls[0], 1);
  EXPECT_NEAR(t().localPosition().x, 2, 0.02f) << "the second move starts from where the first ended";
  Seconds(0.75f);
  EXPECT_NEAR(t().localPosition().x, 0.25f, 0.02f) << "second loop restarts from the start values";
  EXPECT_NEAR(t().localScale().x, 1.25f, 0.02f);
  // 5.25 s in all, past the end of the second loop at 5 s. The callback has run once per loop, but
  // completion fires once for the whole sequence.
  Seconds(2.5f);
  EXPECT_FLOAT_EQ(t().localPosition().x, 3);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.active());
}

TEST_F(TweenPlayer, SequenceBackwardsRestoresEarlierValues) {
  t().SetLocalPosition({});
  Sequence s = NewSequence(h.scene());
  s.Append(DOLocalMoveX(t(), 1, 0.5f).SetEase(Ease::Linear)).Append(DOLocalMoveX(t(), 2, 0.5f).SetEase(Ease::Linear));
  s.SetAutoKill(false);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(t().localPosition().x, 2);
  s.PlayBackwards();
  // Going back 0.75 s from the end of a 1 s timeline lands at 0.25 s, halfway through the first
  // move. The second move has by then been undone to its start value of 1.
  Seconds(0.75f);
  EXPECT_NEAR(t().localPosition().x, 0.5f, 0.02f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(t().localPosition().x, 0);
}

}  // namespace
