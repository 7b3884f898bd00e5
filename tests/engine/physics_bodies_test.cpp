#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

constexpr float kStep = 0.02f;  // one frame of this length holds exactly one physics step

// Writes "<own name><-<other name>:<other tag>" for each trigger-enter it gets.
class EnterLog : public Behaviour<EnterLog> {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    log->push_back(name() + "<-" + other.name() + ":" + other.tag());
  }
};

struct PhysicsBodies : ::testing::Test {
  EngineHarness h;
  Scene* scene = nullptr;
  std::vector<std::string> log;
  void SetUp() override {
    scene = &h.Load([](Scene&) {});
  }
  PhysicsWorld2D& world() { return scene->system<PhysicsWorld2D>(); }
  GameObject* Object(const std::string& name, Vector2 at, bool trigger, bool body) {
    GameObject* o = scene->CreateObject(name);
    o->transform().SetLocalPosition(at);
    o->tag = name + "Tag";
    if (body) o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>()->isTrigger = trigger;
    o->AddComponent<EnterLog>()->log = &log;
    return o;
  }
  void Steps(int n) { h.Frames(n, kStep); }
};

TEST_F(PhysicsBodies, VelocityAndImpulsesMoveTheTransformThroughItsParents) {
  GameObject* parent = scene->CreateObject("Parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* o = scene->CreateObject("Mover", &parent->transform());
  o->transform().SetLocalPosition({0, 0, 5});
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetVelocity({1, 0});
  Steps(50);  // one second
  EXPECT_NEAR(o->transform().position().x, 11.0f, 1e-4f);
  EXPECT_NEAR(o->transform().localPosition().x, 0.5f, 1e-4f);  // world units, not the parent's
  EXPECT_EQ(o->transform().position().z, 5.0f);

  rb->mass = 2;
  rb->AddForce({4, 6}, ForceMode2D::Impulse);  // velocity change = impulse / mass
  EXPECT_EQ(rb->velocity(), (Vector2{3, 3}));
  Steps(1);
  EXPECT_NEAR(o->transform().position().y, 3 * kStep, 1e-5f);
  EXPECT_EQ(rb->velocity(), (Vector2{3, 3}));  // no gravity, no drag

  rb->SetVelocity({});
  rb->AddForce({100, 0});  // 50 units/s^2 over one step
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 50 * kStep, 1e-4f);

  // Gravity is opt-in: the world's, scaled per body.
  world().gravity = {0, -10};
  rb->gravityScale = 0.5f;
  rb->SetVelocity({});
  Steps(10);
  EXPECT_NEAR(rb->velocity().y, -5 * 10 * kStep, 1e-4f);
}

TEST_F(PhysicsBodies, TimeScaleZeroRunsNoStepSoNothingMoves) {
  GameObject* o = Object("Runner", {0, 0}, false, true);
  o->GetComponent<Rigidbody2D>()->SetVelocity({1, 1});
  Object("Zone", {0.6f, 0}, true, false);
  h.engine.time.timeScale = 0;
  const long steps = h.engine.time.fixedStepCount;
  h.Frames(30);
  EXPECT_EQ(h.engine.time.fixedStepCount, steps);
  EXPECT_EQ(o->transform().position(), (Vector3{0, 0, 0}));
  EXPECT_TRUE(log.empty());  // the overlap is only found by a step
  h.engine.time.timeScale = 1;
  Steps(1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PhysicsBodies, MovedByItsTransformIsFoundThereInTheSameStep) {
  // Moves itself in FixedUpdate and asks the world at once, as a blow does.
  struct Jumper : Behaviour<Jumper> {
    std::vector<std::string> seen;
    void FixedUpdate() override {
      transform().SetLocalPosition(transform().localPosition() + Vector3{5, 0, 0});
      for (Collider2D* c : scene().system<PhysicsWorld2D>().OverlapCircleAll(transform().position(), 0.1f))
        seen.push_back(c->name());
    }
  };
  for (bool body : {true, false}) {
    GameObject* o = Object(body ? "WithBody" : "Bare", {0, body ? 0.0f : 10.0f}, false, body);
    auto* j = o->AddComponent<Jumper>();
    Steps(2);
    EXPECT_EQ(j->seen, (std::vector<std::string>{o->name, o->name})) << o->name;
    EXPECT_TRUE(world().OverlapCircleAll({0, o->transform().position().y}, 0.1f).empty()) << o->name;
    scene->DestroyImmediate(o);
  }
}

TEST_F(PhysicsBodies, TriggerEnterFiresOnceOnBothSidesWithTheOtherObject) {
  struct Case {
    const char* what;
    bool visitorTrigger, visitorBody, zoneTrigger;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"trigger vs body", false, true, true, {"Zone<-Visitor:VisitorTag", "Visitor<-Zone:ZoneTag"}},
      {"trigger vs trigger", true, false, true, {"Zone<-Visitor:VisitorTag", "Visitor<-Zone:ZoneTag"}},
      {"solid vs solid: no trigger, no push", false, true, false, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    GameObject* zone = Object("Zone", {0, 0}, c.zoneTrigger, false);
    GameObject* visitor = Object("Visitor", {-3, 0}, c.visitorTrigger, c.visitorBody);
    Steps(2);
    EXPECT_TRUE(log.empty()) << c.what;
    visitor->transform().SetLocalPosition({-0.5f, 0, 0});  // half inside, by code
    Steps(10);                                           // and it stays there
    EXPECT_EQ(log, c.expected) << c.what;
    EXPECT_EQ(visitor->transform().position().x, -0.5f) << c.what;
    // Out and in again is a new enter.
    visitor->transform().SetLocalPosition({-3, 0, 0});
    Steps(2);
    visitor->transform().SetLocalPosition({0.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(log.size(), 2 * c.expected.size()) << c.what;
    scene->DestroyImmediate(zone);
    scene->DestroyImmediate(visitor);
  }
}

TEST_F(PhysicsBodies, AVelocityMoverEntersOnceAndAReenabledTriggerEntersAgain) {
  GameObject* zone = Object("Zone", {0, 0}, true, false);
  GameObject* runner = Object("Runner", {-1.05f, 0}, false, true);  // 0.05 short of the zone
  runner->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  Steps(2);
  EXPECT_TRUE(log.empty());
  Steps(1);  // this step's move makes the overlap, and this step reports it
  EXPECT_EQ(log, (std::vector<std::string>{"Zone<-Runner:RunnerTag", "Runner<-Zone:ZoneTag"}));
  runner->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  Steps(50);  // goes on through and out
  EXPECT_GT(runner->transform().position().x, 1.0f);
  EXPECT_EQ(log.size(), 2u);

  // A pick-up enabled while something already stands on it reports the contact.
  runner->GetComponent<Rigidbody2D>()->SetVelocity({});
  runner->transform().SetLocalPosition({0, 0, 0});
  auto* area = zone->GetComponent<BoxCollider2D>();
  area->SetEnabled(false);
  Steps(3);
  log.clear();
  area->SetEnabled(true);
  Steps(3);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone<-Runner:RunnerTag", "Runner<-Zone:ZoneTag"}));
  // Rebuilding a shape in place is not a new enter.
  area->size = {1.5f, 1.5f};
  zone->transform().SetLocalEulerAngles({0, 0, 30});
  Steps(3);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PhysicsBodies, DestroyingOrHidingInsideATriggerCallbackIsSafe) {
  enum class Mode { DestroyBothNow, DestroyLater, Deactivate };
  // Does something to whatever enters it.
  struct Eater : Behaviour<Eater> {
    Mode mode = Mode::DestroyLater;
    int eaten = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
      ++eaten;
      switch (mode) {
        case Mode::DestroyBothNow:
          scene().DestroyImmediate(&other.gameObject());
          scene().DestroyImmediate(&gameObject());
          break;
        case Mode::DestroyLater:
          Destroy(&other.gameObject());
          break;
        case Mode::Deactivate:
          other.gameObject().SetActive(false);
          break;
      }
    }
  };
  struct Case {
    Mode mode;
    std::vector<std::string> expected;
    bool zoneLives, bLives;
    size_t collidersLeft;
  };
  const Case cases[] = {
      // The zone goes before it can eat B, and A is gone before it hears back.
      {Mode::DestroyBothNow, {"Zone<-A:ATag"}, false, true, 1},
      // Deferred: both sides still hear of it in the step it happened.
      {Mode::DestroyLater, {"Zone<-A:ATag", "A<-Zone:ZoneTag", "Zone<-B:BTag", "B<-Zone:ZoneTag"}, true, false, 1},
      // An object hidden by the callback hears nothing more.
      {Mode::Deactivate, {"Zone<-A:ATag", "Zone<-B:BTag"}, true, true, 1},
  };
  for (const Case& c : cases) {
    log.clear();
    GameObject* zone = Object("Zone", {0, 0}, true, false);
    zone->AddComponent<Eater>()->mode = c.mode;
    Ref<GameObject> zoneRef(zone);
    Ref<GameObject> a(Object("A", {0.2f, 0}, false, true));
    Ref<GameObject> b(Object("B", {-0.2f, 0}, false, true));
    Steps(2);
    const int mode = static_cast<int>(c.mode);
    EXPECT_EQ(log, c.expected) << mode;
    EXPECT_EQ(static_cast<bool>(zoneRef), c.zoneLives) << mode;
    EXPECT_EQ(static_cast<bool>(b), c.bLives) << mode;
    EXPECT_EQ(world().colliderCount(), c.collidersLeft) << mode;
    for (auto& r : {zoneRef, a, b})
      if (r) scene->DestroyImmediate(r.get());
    EXPECT_EQ(world().colliderCount(), 0u);
    EXPECT_EQ(world().bodyCount(), 0u);
  }
}

TEST_F(PhysicsBodies, ACarriedColliderAlsoTellsItsBodysObject) {
  GameObject* hero = Object("Hero", {-3, 0}, false, true);
  GameObject* hand = scene->CreateObject("Hand", &hero->transform());
  hand->transform().SetLocalPosition({3, 0, 0});  // reaches into the zone
  hand->AddComponent<CircleCollider2D>()->radius = 0.1f;
  hand->AddComponent<EnterLog>()->log = &log;
  Object("Zone", {0, 0}, true, false);
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Hand<-Zone:ZoneTag", "Hero<-Zone:ZoneTag", "Zone<-Hand:Untagged"}));
}

}  // namespace
