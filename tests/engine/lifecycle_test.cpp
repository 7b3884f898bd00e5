/*
 * Drives an engine through a harness one frame at a time and checks when component hooks,
 * destruction and scene changes take effect. Recorder and the tests' own helpers append to one
 * vector that gLog points at while a test runs, and the tests compare the order of its entries.
 * Objects are built inside the callback given to Load, then Frames runs them, and the log is
 * cleared where only later entries matter. The RequiredReferences tests use no fixture: they make
 * their own harness, capture the log lines and look at Start counts and the enabled state.
 */
#include <gtest/gtest.h>

#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

std::vector<std::string>* gLog = nullptr;

// Writes every hook it gets into the shared log as "<label>.<hook>".
class Recorder : public Behaviour<Recorder> {
 public:
  std::string label;
  void Say(const char* hook) {
    if (gLog) gLog->push_back(label + "." + hook);
  }
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void OnDisable() override { Say("OnDisable"); }
  void Start() override { Say("Start"); }
  void Update() override { Say("Update"); }
  void FixedUpdate() override { Say("FixedUpdate"); }
  void OnDestroy() override { Say("OnDestroy"); }
};

// The label is set after AddComponent returns, so the labelled Awake entries the tests expect
// depend on Awake running later, once the building callback is done.
Recorder* AddRecorder(GameObject* o, std::string label) {
  auto* r = o->AddComponent<Recorder>();
  r->label = std::move(label);
  return r;
}

struct Lifecycle : ::testing::Test {
  std::vector<std::string> log;
  EngineHarness h;
  void SetUp() override { gLog = &log; }
  // gtest calls this before it destroys the fixture's members, so a hook that runs while h is torn
  // down finds null and writes nothing.
  void TearDown() override { gLog = nullptr; }
  // Matches by suffix and keeps log order. A short name can catch more than one hook: "Update"
  // would also keep "a.FixedUpdate".
  std::vector<std::string> Only(std::string_view hook) const {
    std::vector<std::string> out;
    for (auto& l : log)
      if (l.ends_with(hook)) out.push_back(l);
    return out;
  }
  // An entry that is absent gives log.size(), an index no present entry has. A "comes before"
  // check therefore fails when its left entry is missing.
  size_t IndexOf(const std::string& entry) const {
    return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
  }
};

TEST_F(Lifecycle, EveryCreationRunsBeforeAnyStartAndInactiveObjectsWait) {
  h.Load([](Scene& s) {
    AddRecorder(s.CreateObject("A"), "a1");
    AddRecorder(s.CreateObject("B"), "b");
    GameObject* off = s.CreateObject("Off");
    AddRecorder(off, "off");
    // Switched off while the scene is still being built: the object must still get its Awake, but
    // neither OnEnable nor Start.
    off->SetActive(false);
  });
  EXPECT_EQ(Only("Awake"), (std::vector<std::string>{"a1.Awake", "b.Awake", "off.Awake"}));
  EXPECT_EQ(Only("OnEnable"), (std::vector<std::string>{"a1.OnEnable", "b.OnEnable"}));
  EXPECT_TRUE(Only("Start").empty());

  h.Frames(1);
  EXPECT_LT(IndexOf("b.Start"), IndexOf("a1.Update"));
  EXPECT_EQ(IndexOf("off.Start"), log.size());
  // IndexOf finds the first match, so without this clear it would return the a1.Update of the
  // frame before.
  log.clear();
  h.Frames(1);  // this frame holds the first physics step
  EXPECT_LT(IndexOf("b.FixedUpdate"), IndexOf("a1.Update"));

  log.clear();
  EXPECT_EQ(h.scene().Find("Off"), nullptr) << "Find sees active objects only";
  // The log is compared before another frame runs, so OnEnable must come from inside SetActive.
  // Awake must not come again, as it already ran at load.
  h.scene().FindByPath("Off")->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"off.OnEnable"}));
  h.Frames(1);
  EXPECT_LT(IndexOf("off.Start"), IndexOf("off.Update"));
}

TEST_F(Lifecycle, InstantiatedObjectIsCreatedAtOnceAndStartsNextFrame) {
  struct Spawner : Behaviour<Spawner> {
    Template tmpl{"Spark", [](GameObject& root) { AddRecorder(&root, "spark"); }};
    GameObject* spawned = nullptr;
    void Update() override {
      if (spawned) return;
      spawned = Instantiate(tmpl, {1, 2, 0}, {});
      // Written after Instantiate returns, so its place in the log shows which hooks ran inside
      // that call.
      gLog->push_back(std::string("spawned ") + (spawned->GetComponent<Recorder>() ? "awake" : "?"));
    }
  };
  Spawner* spawner = nullptr;
  h.Load([&](Scene& s) { spawner = s.CreateObject("Spawner")->AddComponent<Spawner>(); });
  h.Frames(1);
  ASSERT_NE(spawner->spawned, nullptr);
  EXPECT_EQ(spawner->spawned->name, "Spark(Clone)");
  EXPECT_EQ(spawner->spawned->transform().position(), (Vector3{1, 2, 0}));
  // The whole log is compared, so a Start or Update of the spark in the frame that spawned it
  // would fail here.
  EXPECT_EQ(log, (std::vector<std::string>{"spark.Awake", "spark.OnEnable", "spawned awake"}));
  h.Frames(1);
  EXPECT_EQ(log[3], "spark.Start");
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* parent = nullptr;
  // Turns false once its object is destroyed, so it can be tested afterwards where a raw pointer
  // could not.
  Ref<GameObject> child;
  h.Load([&](Scene& s) {
    parent = s.CreateObject("Parent");
    child = s.CreateObject("Child", &parent->transform());
    AddRecorder(child.get(), "child");
  });
  h.Frames(1);
  log.clear();
  h.scene().Destroy(child.get());
  EXPECT_EQ(parent->transform().childCount(), 1) << "the child count drops when the frame ends";
  EXPECT_TRUE(child);
  h.Frames(1);
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_FALSE(child);
  EXPECT_EQ(Only("OnDestroy"), (std::vector<std::string>{"child.OnDestroy"}));
  EXPECT_LT(IndexOf("child.OnDisable"), IndexOf("child.OnDestroy"));
}

TEST_F(Lifecycle, DelayedDestroyCountsScaledTimeAndImmediateDestroyIsNow) {
  Ref<GameObject> later, now;
  h.Load([&](Scene& s) {
    later = s.CreateObject("Later");
    now = s.CreateObject("Now");
  });
  h.scene().Destroy(later.get(), 0.5f);
  h.scene().DestroyImmediate(now.get());
  EXPECT_FALSE(now);
  h.engine.time.timeScale = 0;
  h.Frames(60);
  EXPECT_TRUE(later) << "a delayed destroy waits for scaled time";
  h.engine.time.timeScale = 1;
  // 29 frames must add up to less than the 0.5 s delay and 31 to at least that. Frames of 1/60 s
  // fit: 0.483 s and 0.517 s. The 60 frames at scale 0 add nothing.
  h.Frames(29);
  EXPECT_TRUE(later);
  h.Frames(2);
  EXPECT_FALSE(later);
}

TEST_F(Lifecycle, SceneLoadTakesEffectAfterTheFrame) {
  struct Loader : Behaviour<Loader> {
    bool asked = false;
    int sceneSeenAfterAsking = -1;
    void Update() override {
      if (!asked) {
        engine().scenes.LoadScene(1);
        asked = true;
      }
    }
    void OnDestroy() override {
      if (gLog) gLog->push_back("loader gone");
    }
  };
  struct Late : Behaviour<Late> {
    // Its object is created after the loader's. An entry naming scene 0 shows that the scene which
    // asked for the load still finishes its frame.
    void Update() override { gLog->push_back("late update in scene " + std::to_string(scene().buildIndex())); }
  };
  h.engine.scenes.Register(1, {"Next", [](Scene& s) { AddRecorder(s.CreateObject("N"), "next"); }, {}});
  h.Load([](Scene& s) {
    s.CreateObject("L")->AddComponent<Loader>();
    s.CreateObject("Late")->AddComponent<Late>();
  });
  h.Frames(1);
  EXPECT_EQ(h.engine.scenes.currentIndex(), 1);
  EXPECT_LT(IndexOf("late update in scene 0"), IndexOf("loader gone"));
  // The old scene's objects get OnDestroy before the new scene's get Awake.
  EXPECT_LT(IndexOf("loader gone"), IndexOf("next.Awake"));
  EXPECT_THROW(h.engine.scenes.LoadScene(42), std::out_of_range);
}

// The screen never shows a scene before its Start steps have set it up: the
// frame that loads it keeps the last picture (one frame showed a panel that
// Start hides, the ending card of the battle at every fight start).
TEST_F(Lifecycle, ANewSceneIsFirstDrawnAfterItsStartSteps) {
  struct LoggingWindow : Window {
    bool PollEvents(Engine&) override { return true; }
    void Render(Engine& e) override {
      if (gLog) gLog->push_back("draw scene " + std::to_string(e.scenes.currentIndex()));
    }
    Vector2 screenSize() const override { return {854, 480}; }
    bool Screenshot(const std::string&) override { return false; }
  };
  struct Loader : Behaviour<Loader> {
    void Update() override {
      // Asks only after at least three entries, the last a draw of scene 0. With one draw a frame
      // that is the fourth Update, which leaves two of the six frames for the new scene to start
      // and be drawn.
      if (gLog && gLog->size() > 2 && gLog->back() == "draw scene 0") engine().scenes.LoadScene(1);
    }
  };
  h.engine.SetWindow(std::make_unique<LoggingWindow>());
  h.engine.scenes.Register(1, {"Next", [](Scene& s) { AddRecorder(s.CreateObject("N"), "next"); }, {}});
  h.Load([](Scene& s) { s.CreateObject("L")->AddComponent<Loader>(); });
  h.Frames(6);
  ASSERT_EQ(h.engine.scenes.currentIndex(), 1);
  const size_t awake = IndexOf("next.Awake"), start = IndexOf("next.Start"), firstDraw = IndexOf("draw scene 1");
  // Keeps awake - 1 below from wrapping round: the index is unsigned, so 0 - 1 would be a huge
  // number.
  ASSERT_GT(awake, 0u);
  // A scene that was never drawn would give log.size() and still pass the "start before draw"
  // check, so the draw has to be proved first.
  ASSERT_LT(firstDraw, log.size());
  EXPECT_LT(awake, start);
  EXPECT_LT(start, firstDraw) << "drawn only once started";
  EXPECT_EQ(log.at(awake - 1), "draw scene 0") << "the frame before the load drew the old scene";
}

TEST_F(Lifecycle, BackgroundLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  h.engine.scenes.Register(1, {"Next", [](Scene& s) { s.CreateObject("N"); }, {"a", "b", "c"}});
  h.Load([](Scene& s) { s.CreateObject("Loading"); });
  auto op = h.engine.scenes.LoadSceneAsync(1);
  // Must be set before the next frame runs, or the load could activate as soon as it is ready.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  // Six frames for three folders, so the later readings show the load holding at 0.9 instead of
  // passing it.
  for (int i = 0; i < 6; ++i) {
    h.Frames(1);
    progress.push_back(op->progress());
  }
  EXPECT_LT(progress[0], 0.9f);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(h.engine.scenes.currentIndex(), 0);
  op->allowSceneActivation = true;
  h.Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(h.engine.scenes.currentIndex(), 1);
}

// A ready load reads 0.9 exactly, however many folders it read ahead (the
// loading bar waits for at least 0.9; 0.9 * 3 / 3 rounds below it), the
// caller's added ones too.
TEST_F(Lifecycle, AReadyLoadReadsExactlyNinetyPercentWhateverItReadAhead) {
  h.engine.scenes.Register(1, {"Next", [](Scene& s) { s.CreateObject("N"); }, {"a"}});
  h.Load([](Scene& s) { s.CreateObject("Loading"); });
  for (int added = 0; added < 12; ++added) {
    SCOPED_TRACE(added);
    auto op = h.engine.scenes.LoadSceneAsync(1);
    op->allowSceneActivation = false;
    for (int i = 0; i < added; ++i) op->AddPreload("more/" + std::to_string(i));
    // There are added + 1 folders to read, the registered "a" and the added ones, so this gives
    // one frame more than folders: for added = 2, three folders and four frames.
    h.Frames(added + 2);
    // Compared exactly on purpose: EXPECT_FLOAT_EQ allows a few rounding steps and would accept a
    // value just under 0.9.
    EXPECT_EQ(op->progress(), 0.9f);
  }
}

TEST_F(Lifecycle, DisabledComponentGetsNoStepsUntilEnabledAgain) {
  Recorder* r = nullptr;
  h.Load([&](Scene& s) { r = AddRecorder(s.CreateObject("A"), "a"); });
  h.Frames(1);
  log.clear();
  r->SetEnabled(false);
  h.Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable"}));
  r->SetEnabled(true);
  // No frame has run since SetEnabled, so OnEnable must come from inside that call.
  EXPECT_EQ(log.back(), "a.OnEnable");
  h.Frames(1);
  EXPECT_EQ(log.back(), "a.Update");
  EXPECT_TRUE(Only("Start").empty()) << "Start runs once in a component's life";
}

}  // namespace

namespace {

// Needs a target transform, a live weak reference and at least one label.
class Wired : public Behaviour<Wired> {
 public:
  // The text given here is what the messages show after the class name, and the order of the calls
  // is the order in which missing ones are listed. A null pointer, an empty Ref and an empty
  // vector each count as unset.
  static void Requires(Requirements& r) {
    r("target", &Wired::target)("owner", &Wired::owner)("labels", &Wired::labels);
  }
  Transform* target = nullptr;
  Ref<GameObject> owner;
  std::vector<std::string> labels;
  int starts = 0, updates = 0;
  void Start() override { ++starts; }
  void Update() override { ++updates; }
};

// Inherits the list and adds nothing.
class WiredChild : public Behaviour<WiredChild, Wired> {};

// Sets all that Wired requires, so a test can then undo just the part it is about.
void WireUp(Wired& w, GameObject& to) {
  w.target = &to.transform();
  w.owner = &to;
  w.labels = {"x"};
}

TEST(RequiredReferences, AnUnsetOneIsNamedAtStartAndItsComponentNeverRuns) {
  struct Case {
    const char* name;
    std::function<void(Wired&)> unset;  // undoes part of the wiring
    std::vector<std::string> missing;
  };
  const Case cases[] = {
      {"all set", [](Wired&) {}, {}},
      {"null pointer", [](Wired& w) { w.target = nullptr; }, {"target"}},
      {"empty list", [](Wired& w) { w.labels.clear(); }, {"labels"}},
      {"no owner and no target", [](Wired& w) { w.owner = nullptr; w.target = nullptr; }, {"target", "owner"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineHarness h;
    testing_support::LogCapture log;
    Wired* w = nullptr;
    h.Load([&](Scene& s) {
      GameObject* holder = s.CreateObject("Holder");
      w = s.CreateObject("Panel", &holder->transform())->AddComponent<Wired>();
      WireUp(*w, *holder);
      c.unset(*w);
    });
    std::vector<std::string> listed;
    // The expected form is object path, class name, then listed name, such as "Holder/Panel
    // Wired.target".
    for (const std::string& f : c.missing) listed.push_back("Holder/Panel Wired." + f);
    EXPECT_EQ(h.scene().MissingRequired(), listed);
    h.Frames(2);
    const bool wired = c.missing.empty();
    EXPECT_EQ(w->starts, wired ? 1 : 0);
    // The first frame runs both Start and Update, so two frames give two updates.
    EXPECT_EQ(w->updates, wired ? 2 : 0);
    EXPECT_EQ(w->enabled(), wired);
    // One line for each missing reference over both frames: the second frame must not repeat the
    // complaint.
    EXPECT_EQ(log.lines.size(), c.missing.size());
    for (const std::string& f : c.missing)
      EXPECT_TRUE(log.Contains("Holder/Panel Wired." + f + " is required but not set")) << f;
  }
}

TEST(RequiredReferences, ASubclassKeepsItsBasesListAndInactiveObjectsAreListedToo) {
  EngineHarness h;
  WiredChild* child = nullptr;
  h.Load([&](Scene& s) {
    GameObject* off = s.CreateObject("Off");
    off->SetActive(false);
    child = off->AddComponent<WiredChild>();
    WireUp(*child, *off);
    // The list comes from Wired, yet the message must name the component's own class, WiredChild.
    child->owner = nullptr;
  });
  EXPECT_EQ(h.scene().MissingRequired(), std::vector<std::string>{"Off WiredChild.owner"});
  testing_support::LogCapture log;
  h.Frames(1);
  EXPECT_TRUE(log.lines.empty()) << "not started while inactive";
  // Filled in while the object is still inactive. The check that blocks a component happens when
  // it is about to start, so this is early enough.
  child->owner = &child->gameObject();
  child->gameObject().SetActive(true);
  h.Frames(1);
  EXPECT_EQ(child->starts, 1) << "set by the time it starts";
  EXPECT_TRUE(log.lines.empty());
}

// A singleton that stores itself when created, and one that reaches it
// (through its pointer, and through an accessor) and cannot work without it.
class Director : public Behaviour<Director> {
 public:
  static inline Director* share = nullptr;
  static Director* Find() { return share; }
  void Awake() override { share = this; }
  // The pointer is static and outlives each harness. The pass without a director comes second and
  // expects null, so it relies on this reset.
  void OnDestroy() override { share = nullptr; }
};
class Follower : public Behaviour<Follower> {
 public:
  // Takes a static pointer and a function as well as members. Both are still null when the
  // follower is added, so what counts is their value when it is about to start.
  static void Requires(Requirements& r) { r("Director::share", &Director::share)("Director::Find()", &Director::Find); }
  int starts = 0;
  void Start() override { ++starts; }
};

TEST(RequiredReferences, ASingletonTheSceneLacksIsNamedAndItsUserNeverRuns) {
  for (const bool withDirector : {true, false}) {
    SCOPED_TRACE(withDirector ? "with the director" : "without it");
    EngineHarness h;
    testing_support::LogCapture log;
    Follower* f = nullptr;
    h.Load([&](Scene& s) {
      f = s.CreateObject("Follower")->AddComponent<Follower>();  // before the director: all are created before any starts
      if (withDirector) s.CreateObject("Director")->AddComponent<Director>();
    });
    h.Frames(1);
    EXPECT_EQ(f->starts, withDirector ? 1 : 0);
    EXPECT_EQ(f->enabled(), withDirector);
    EXPECT_EQ(log.Contains("Follower Follower.Director::share is required but not set"), !withDirector);
    EXPECT_EQ(log.Contains("Follower Follower.Director::Find() is required but not set"), !withDirector);
  }
}

}  // namespace
