/*
 * Checks two frame players, which turn elapsed time into the sprite shown on a renderer. The
 * FramePlayers tests call AnimaController::Play by hand with a fixed delta time, one call per
 * Step, and read the sprite, index and timer after it. The EffectPlayers tests put a
 * TilvoAnimation on a child object, let the harness run the frames and count the steps until an
 * object is gone. Both rely on 0.02 s steps at 10 frames per second.
 */
#include <gtest/gtest.h>

#include "hero/AnimaController.h"
#include "hero/TilvoAnimation.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

// Frames without pictures: players only compare and show them.
struct Frames {
  // array() hands out pointers into this vector, so it must keep its size and outlive the arrays
  // made from it. The pointers are also the frames' identity: a fresh array on every Step still
  // starts with the same sprite and so does not restart the animation.
  std::vector<Sprite> store;
  explicit Frames(int n, const std::string& name) : store(static_cast<size_t>(n)) {
    for (int i = 0; i < n; ++i) store[static_cast<size_t>(i)].path = name + std::to_string(i);
  }
  SpriteArray array() const {
    SpriteArray a;
    for (auto& s : store) a.push_back(&s);
    return a;
  }
  const Sprite* at(int i) const { return &store[static_cast<size_t>(i)]; }
};

struct FramePlayers : ::testing::Test {
  EngineHarness h;
  AnimaController* anim = nullptr;
  SpriteRenderer* sr = nullptr;
  Frames a{4, "a"}, b{3, "b"};
  void SetUp() override {
    h.Load([&](Scene& s) {
      GameObject* o = s.CreateObject("Hero");
      sr = o->AddComponent<SpriteRenderer>();
      anim = o->AddComponent<AnimaController>();
      anim->sr = sr;
    });
    h.engine.time.deltaTime = 0.02f;  // as inside a physics step
  }
  void Step(const SpriteArray& frames, float fps = 10) { anim->Play(frames, fps); }
};

TEST_F(FramePlayers, IndexAdvancesAfterTheFrameIsShown) {
  const SpriteArray frames = a.array();
  // 0.02 s steps at 10 fps: the sixth call passes 0.1 s.
  for (int call = 1; call <= 5; ++call) {
    Step(frames);
    EXPECT_EQ(anim->index, 0) << call;
    EXPECT_EQ(sr->sprite, a.at(0));
  }
  Step(frames);
  EXPECT_EQ(sr->sprite, a.at(0)) << "the advancing call still shows the old frame";
  EXPECT_EQ(anim->index, 1);
  Step(frames);
  EXPECT_EQ(sr->sprite, a.at(1));
}

TEST_F(FramePlayers, IndexReachesTheLengthOnceThenWraps) {
  const SpriteArray frames = a.array();
  int sawLength = 0;
  for (int call = 0; call < 30 && sawLength == 0; ++call) {
    Step(frames);
    if (anim->index == 4) {
      ++sawLength;
      EXPECT_EQ(sr->sprite, a.at(3));
    }
  }
  ASSERT_EQ(sawLength, 1);
  Step(frames);
  EXPECT_EQ(sr->sprite, a.at(0));
  EXPECT_LE(anim->index, 1);
}

TEST_F(FramePlayers, ANewFirstSpriteRestartsButKeepsTheTimer) {
  for (int i = 0; i < 8; ++i) Step(a.array());
  ASSERT_EQ(anim->index, 1);
  const float leftover = anim->timer;
  Step(b.array());
  EXPECT_EQ(sr->sprite, b.at(0));
  EXPECT_EQ(anim->index, 0);
  // The restart sets back the index but not the time saved up while the other frames played; this
  // call adds its own 0.02 s on top.
  EXPECT_FLOAT_EQ(anim->timer, leftover + 0.02f);

  // Same first sprite, other length: counting goes on, wrapped to the new length.
  SpriteArray longer = b.array();
  longer.push_back(a.at(2));
  for (int i = 0; i < 20; ++i) Step(b.array());
  const int before = anim->index;
  Step(longer);
  EXPECT_GE(anim->index, before);
}

TEST_F(FramePlayers, StopFreezesSpriteIndexAndTimerUntilStart) {
  for (int i = 0; i < 7; ++i) Step(a.array());
  anim->Stop();
  const auto shown = sr->sprite;
  const int index = anim->index;
  const float timer = anim->timer;
  for (int i = 0; i < 20; ++i) Step(a.array());
  EXPECT_EQ(sr->sprite, shown);
  EXPECT_EQ(anim->index, index);
  EXPECT_EQ(anim->timer, timer);
  anim->Start();
  Step(a.array());
  // Call 6 moved the index to 1 and call 7 showed that frame, so the first call after Start goes
  // on from there and not from frame 0.
  EXPECT_EQ(sr->sprite, a.at(index));
}

TEST_F(FramePlayers, WithoutARendererOnlyTheTimerMoves) {
  anim->sr = nullptr;
  for (int i = 0; i < 10; ++i) Step(a.array());
  EXPECT_EQ(anim->index, 0);
  // Ten calls add up to 0.2 s, twice the frame period, and the timer keeps all of it because no
  // advance takes place.
  EXPECT_NEAR(anim->timer, 0.2f, 1e-5);
}

// Effect players run themselves; the destroy rules act on the last frame.
struct EffectPlayers : ::testing::Test {
  EngineHarness h;
  Frames three{3, "fx"};
  struct Built {
    // Refs turn false once their object is destroyed, which is what StepsUntilGone waits for. The
    // raw player pointer gives no such sign and must not be used after the effect is gone.
    Ref<GameObject> parent, effect;
    TilvoAnimation* player = nullptr;
  };
  Built Build(bool useDestroy, bool useParent, int loop) {
    Built b;
    h.Load([&](Scene& s) {
      b.parent = s.CreateObject("Owner");
      b.effect = s.CreateObject("Spark", &b.parent->transform());
      auto* sr = b.effect->AddComponent<SpriteRenderer>();
      b.player = b.effect->AddComponent<TilvoAnimation>();
      b.player->sr = sr;
      b.player->sprites = three.array();
      b.player->useDestroy = useDestroy;
      b.player->useDeatroyParent = useParent;
      b.player->loop = loop;
    });
    return b;
  }
  // Runs physics steps until the object goes; returns the step it went on (or -1).
  int StepsUntilGone(const Ref<GameObject>& o, int maxSteps = 100) {
    for (int step = 1; step <= maxSteps; ++step) {
      h.Frames(1, 0.02f);
      if (!o) return step;
    }
    return -1;
  }
};

TEST_F(EffectPlayers, DefaultsDestroyOnTheFirstStepShowingTheLastFrame) {
  Built b = Build(true, false, 1);
  // At 10 fps with 0.02 s steps frame 2 first shows on step 11 (timer passes 0.2 s).
  EXPECT_EQ(StepsUntilGone(b.effect), 11);
  EXPECT_TRUE(b.parent);
}

TEST_F(EffectPlayers, LoopCountsStepsOnTheLastFrameAndZeroNeverEnds) {
  // Frame 2 shows on steps 11, 12 and 13, and each of them counts once, so a loop of 3 ends on
  // step 13. A loop of 0 outlasts all 100 steps and gives -1.
  EXPECT_EQ(StepsUntilGone(Build(true, false, 3).effect), 13);
  EXPECT_EQ(StepsUntilGone(Build(true, false, 0).effect), -1);
}

TEST_F(EffectPlayers, DestroyParentTakesTheWholeEffect) {
  Built b = Build(false, true, 1);
  EXPECT_EQ(StepsUntilGone(b.parent), 11);
  EXPECT_FALSE(b.effect);
}

}  // namespace
