/*
 * Checks how the engine spends time and delivers calls by running a small scene for an exact
 * number of frames, where 60 frames make one second. The fixture builds an object whose Probe
 * counts its steps and records what reaches it by name, and the tests then change the time scale,
 * schedule calls, start coroutines or send messages. Delays are compared with frame counts that
 * fall just before or just after the due time. The scene owns the components, so the raw pointers
 * held by the tests are good only while their object lives.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;
using testing_support::LogCapture;

namespace {

// Counts steps and what arrives by name.
class Probe : public Behaviour<Probe> {
 public:
  // Name-based calls find a method through this table, so a method used with Invoke, SendMessage
  // or CallFromHost has to be added here under the string the caller passes.
  static void BindMethods(MethodTable<Probe>& m) {
    m.Add("GetUp", &Probe::GetUp);
    m.Add("TakeDamage", &Probe::TakeDamage);
    m.Add("Named", &Probe::Named);
  }
  int fixedSteps = 0, frames = 0, getUps = 0;
  std::vector<float> fixedDts, frameDts;
  std::vector<int> damage;
  std::vector<std::string> names;
  void FixedUpdate() override {
    ++fixedSteps;
    // Read inside FixedUpdate, deltaTime is the fixed step of 0.02 s, while in Update it is the
    // scaled frame time. Recording both lets the tests tell the two apart.
    fixedDts.push_back(time().deltaTime);
  }
  void Update() override {
    ++frames;
    frameDts.push_back(time().deltaTime);
  }
  void GetUp() { ++getUps; }
  void TakeDamage(int v) { damage.push_back(v); }
  void Named(std::string s) { names.push_back(s); }
};

// Has no "TakeDamage": messages pass it by.
class Bystander : public Behaviour<Bystander> {};

struct TimeAndCalls : ::testing::Test {
  EngineHarness h;
  Probe* probe = nullptr;
  void SetUp() override {
    // Load runs the builder before it returns, so probe is set when a test body starts. The
    // Bystander goes on first, so a message has to get past a component without the method to
    // reach the Probe.
    h.Load([&](Scene& s) {
      GameObject* o = s.CreateObject("Probe");
      o->AddComponent<Bystander>();
      probe = o->AddComponent<Probe>();
    });
  }
};

TEST_F(TimeAndCalls, FixedStepsFollowTheScaledAccumulator) {
  h.Frames(60);  // one second
  EXPECT_EQ(probe->fixedSteps, 50);
  for (float dt : probe->fixedDts) EXPECT_FLOAT_EQ(dt, 0.02f);
  // One real second now adds 0.2 s to the accumulator, and 0.2 / 0.02 gives 10 steps. The step
  // length stays the same and only the number of steps drops.
  h.engine.time.timeScale = 0.2f;
  probe->fixedSteps = 0;
  h.Frames(60);
  EXPECT_EQ(probe->fixedSteps, 10) << "slow motion: five times fewer steps";
}

TEST_F(TimeAndCalls, TimeScaleZeroFreezesStepsAndWaitsButNotRealTime) {
  struct Waiter : Behaviour<Waiter> {
    bool scaledDone = false, realDone = false;
    Routine Scaled() {
      co_await WaitForSeconds{0.5f};
      scaledDone = true;
    }
    Routine Real() {
      co_await WaitForSecondsRealtime{0.5f};
      realDone = true;
    }
    void Start() override {
      StartCoroutine(Scaled());
      StartCoroutine(Real());
    }
  };
  auto* w = h.scene().CreateObject("W")->AddComponent<Waiter>();
  // Due after 0.5 s of scaled time, so it stays pending through the 60 frozen frames, like the
  // Scaled routine. The Real routine ends its wait in the same stretch.
  probe->Invoke("GetUp", 0.5f);
  h.engine.time.timeScale = 0;
  const double realBefore = h.engine.time.unscaledTime;
  h.Frames(60);
  EXPECT_EQ(probe->fixedSteps, 0);
  EXPECT_EQ(probe->frames, 60) << "per-frame steps still run";
  EXPECT_FLOAT_EQ(probe->frameDts.back(), 0.0f);
  EXPECT_EQ(probe->getUps, 0);
  EXPECT_FALSE(w->scaledDone);
  EXPECT_TRUE(w->realDone);
  EXPECT_NEAR(h.engine.time.unscaledTime - realBefore, 1.0, 1e-6);
  h.engine.time.timeScale = 1;
  // 31 frames are 0.517 s, just past the half second that both scaled waits still have to run in
  // full, since no scaled time passed during the freeze.
  h.Frames(31);
  EXPECT_EQ(probe->getUps, 1);
  EXPECT_TRUE(w->scaledDone);
}

TEST_F(TimeAndCalls, EachScheduledCallRunsOnceEvenUnderOneName) {
  // Three separate entries under one name: the two with equal delays must not merge. After 13
  // frames, 0.217 s, all three have run, and IsInvoking turns false only then.
  for (float d : {0.1f, 0.2f, 0.2f}) probe->Invoke("GetUp", d);
  EXPECT_TRUE(probe->IsInvoking("GetUp"));
  h.Frames(7);  // 0.117 s
  EXPECT_EQ(probe->getUps, 1);
  h.Frames(6);
  EXPECT_EQ(probe->getUps, 3);
  EXPECT_FALSE(probe->IsInvoking("GetUp"));

  probe->Invoke("GetUp", 0.1f);
  probe->CancelInvoke("GetUp");
  h.Frames(10);
  EXPECT_EQ(probe->getUps, 3);
  // An unknown name fails when the call is scheduled, not later when it falls due.
  EXPECT_THROW(probe->Invoke("NoSuchMethod", 1), std::invalid_argument);
}

TEST_F(TimeAndCalls, DestroyingAnObjectCancelsItsCallsAndRoutines) {
  struct Looper : Behaviour<Looper> {
    static void BindMethods(MethodTable<Looper>& m) { m.Add("Tick", &Looper::Tick); }
    // The counters live in the test and are reached through pointers, because they are read after
    // the Looper has been destroyed.
    int* ticks = nullptr;
    int* called = nullptr;
    void Tick() { ++*called; }
    Routine Loop() {
      for (;;) {
        co_await NextFrame{};
        ++*ticks;
      }
    }
    void Start() override { StartCoroutine(Loop()); }
  };
  int ticks = 0, called = 0;
  auto* l = h.scene().CreateObject("L")->AddComponent<Looper>();
  l->ticks = &ticks;
  l->called = &called;
  l->Invoke("Tick", 0.1f);
  h.Frames(3);
  EXPECT_GT(ticks, 0);
  // Three frames are 0.05 s, so the Tick due at 0.1 s is still pending here. One more frame lets
  // the removal take effect before the count is sampled, and the 20 frames after it run well past
  // the due time.
  h.scene().Destroy(&l->gameObject());
  h.Frames(1);
  const int after = ticks;
  h.Frames(20);
  EXPECT_EQ(ticks, after);
  EXPECT_EQ(h.scene().routineCount(), 0u);
  EXPECT_EQ(called, 0);
}

TEST_F(TimeAndCalls, RoutineRunsAtOnceToItsFirstWaitAndCanBeStopped) {
  struct Steps : Behaviour<Steps> {
    std::vector<int> seen;
    Routine Count() {
      for (int i = 0;; ++i) {
        seen.push_back(i);
        co_await WaitForSeconds{0.1f};
      }
    }
  };
  auto* s = h.scene().CreateObject("S")->AddComponent<Steps>();
  // The body runs inside StartCoroutine up to its first co_await, which is why 0 is seen before a
  // frame has passed. The waits then end at about 0.1 and 0.2 s, adding 1 and 2 within 13 frames.
  RoutineId id = s->StartCoroutine(s->Count());
  EXPECT_EQ(s->seen, std::vector<int>{0});
  h.Frames(13);  // 0.217 s
  EXPECT_EQ(s->seen, (std::vector<int>{0, 1, 2}));
  s->StopCoroutine(id);
  h.Frames(30);
  EXPECT_EQ(s->seen.size(), 3u);
}

TEST_F(TimeAndCalls, AConditionWaitResumesWhenItHoldsAndDiesCleanlyWithItsScene) {
  struct Gate : Behaviour<Gate> {
    std::shared_ptr<int> level = std::make_shared<int>(0);
    bool passed = false;
    Routine Wait() {
      auto l = level;  // captured state that must be freed exactly once
      WaitUntil ready{[l] { return *l >= 3; }};
      co_await ready;
      passed = true;
    }
  };
  auto* gate = h.scene().CreateObject("Gate")->AddComponent<Gate>();
  gate->StartCoroutine(gate->Wait());
  auto* waiting = h.scene().CreateObject("Waiting")->AddComponent<Gate>();
  waiting->StartCoroutine(waiting->Wait());
  h.Frames(2);
  EXPECT_FALSE(gate->passed);
  *gate->level = 3;
  h.Frames(1);
  EXPECT_TRUE(gate->passed);
  // The weak pointer expires only when both the component and the suspended coroutine, with its
  // local copy and the copy inside the condition, have let go of the level. The component pointers
  // must not be used after the load.
  std::weak_ptr<int> left = waiting->level;
  h.engine.scenes.Register(1, {"Next", [](Scene&) {}, {}});
  h.engine.scenes.LoadNow(1);  // the other routine is still waiting
  EXPECT_TRUE(left.expired());
}

TEST_F(TimeAndCalls, MessagesReachEveryComponentThatAnswersTheName) {
  GameObject& o = probe->gameObject();
  auto* second = o.AddComponent<Probe>();
  // SendMessage returns how many components answered: the two Probes count and the Bystander does
  // not. A name nobody answers gives 0 and is not an error.
  EXPECT_EQ(o.SendMessage("TakeDamage", 12.9f), 2) << "the bystander has no TakeDamage";
  EXPECT_EQ(probe->damage, std::vector<int>{12}) << "a float truncates toward zero into an int";
  EXPECT_EQ(second->damage, std::vector<int>{12});
  EXPECT_EQ(o.SendMessage("NobodyHasThis", 1), 0);
  // Text that looks like a bool must still arrive as a string when the method takes one.
  o.SendMessage("Named", std::string("true"));
  EXPECT_EQ(probe->names, std::vector<std::string>{"true"});
}

TEST_F(TimeAndCalls, HostCallsReachTheNamedObjectInTheNextFrame) {
  // The call is queued rather than made on the spot, so the name list stays empty until a frame
  // runs. The target is looked up by object name, and a miss is logged instead of thrown.
  h.engine.CallFromHost("Probe", "Named", "false");
  EXPECT_TRUE(probe->names.empty());
  h.Frames(1);
  EXPECT_EQ(probe->names, std::vector<std::string>{"false"});
  LogCapture log;
  h.engine.CallFromHost("Nobody", "Named", "x");
  h.Frames(1);
  EXPECT_TRUE(log.Contains("no active object"));
}

TEST_F(TimeAndCalls, AnErrorEndsOnlyTheCallbackItHappensIn) {
  struct Faulty : Behaviour<Faulty> {
    int reached = 0;
    void Update() override {
      ++reached;
      throw std::runtime_error("bad number \"abc\"");
    }
  };
  auto* f = h.scene().CreateObject("Broken")->AddComponent<Faulty>();
  auto* after = h.scene().CreateObject("After")->AddComponent<Probe>();
  LogCapture log;
  h.Frames(3);
  // Three calls in three frames show that a throwing component is not switched off; its Update is
  // tried again each frame.
  EXPECT_EQ(f->reached, 3);
  EXPECT_EQ(after->frames, 3);
  EXPECT_EQ(probe->frames, 3);
  EXPECT_TRUE(log.Contains("error in Broken Faulty.Update: bad number \"abc\""));
}

}  // namespace
