/*
 * Checks how the battle camera holds the hero and itself in bounds, when it follows, and how the
 * map's tint wears off. SetUp builds a camera, a tagged hero and a map with three tiles, then runs
 * one frame so the start steps are done before a test body begins. The camera tests then set
 * positions and flags by hand and make a single physics step, while the tint test runs whole
 * frames, sixty to a second.
 */
#include <gtest/gtest.h>

#include "battle/MainCamera.h"
#include "battle/Map.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

struct CameraAndMap : ::testing::Test {
  EngineHarness h;
  MainCamera* cam = nullptr;
  Transform* hero = nullptr;
  Map* map = nullptr;
  std::vector<SpriteRenderer*> tiles;
  void SetUp() override {
    h.Load([&](Scene& s) {
      GameObject* c = s.CreateObject("Main Camera");
      cam = c->AddComponent<MainCamera>();
      GameObject* he = s.CreateObject("Hero");
      he->tag = "Hero";
      hero = &he->transform();
      GameObject* m = s.CreateObject("Map");
      map = m->AddComponent<Map>();
      for (int i = 0; i < 3; ++i) tiles.push_back(s.CreateObject("tile", &m->transform())->AddComponent<SpriteRenderer>());
    });
    h.Frames(1);  // start steps: the camera takes the hero and goes to (0, 0, -10)
  }
  void PlaceCamera(float x) { cam->transform().SetPosition({x, 0, -10}); }
  // Calls the camera's step directly instead of running a frame, so one call is exactly one step
  // of 0.02 s.
  void PhysicsStep() {
    h.engine.time.deltaTime = 0.02f;
    cam->FixedUpdate();
  }
  float CameraX() const { return cam->transform().position().x; }
};

TEST_F(CameraAndMap, StartPutsTheCameraAtTheOriginBehindTheScene) {
  EXPECT_EQ(cam->transform().position(), (Vector3{0, 0, -10}));
  EXPECT_EQ(cam->hero, hero);
}

// With following off: the hero is held within four units of the camera's
// centre, and the camera within its bounds, -1.5 to 17.
TEST_F(CameraAndMap, TheHeroStaysWithinFourUnitsOfTheCentreAndTheCameraWithinItsBounds) {
  struct Case {
    const char* name;
    float cameraX, heroX;
    // With the camera at 3 the hero may stand from -1 to 7, so 8.5 is pulled back to 7, while 6.9
    // is only 3.9 away and stays.
    float heroAfter, cameraAfter;
  } cases[] = {
      {"hero far right", 3, 8.5f, 7, 3},
      {"hero far left", 3, -2, -1, 3},
      {"hero just inside", 3, 6.9f, 6.9f, 3},
      {"camera past the right bound", 17.4f, 17.4f, 17.4f, 17},
      {"camera past the left bound", -3, -3, -3, -1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceCamera(c.cameraX);
    hero->SetPosition({c.heroX, -1, 0});
    cam->canGo = false;
    PhysicsStep();
    EXPECT_FLOAT_EQ(hero->position().x, c.heroAfter);
    EXPECT_FLOAT_EQ(hero->position().y, -1) << "only x is held";
    EXPECT_FLOAT_EQ(CameraX(), c.cameraAfter);
  }
}

TEST_F(CameraAndMap, FollowsOnlyWhenTheHeroIsAheadOfItsLeftMarginAndAllowed) {
  struct Case {
    float heroOffset;
    // An offset of exactly -1 does not move the camera, -0.9 does. The target is one unit ahead of
    // the hero, so at -0.9 the camera may go from 5 to at most 5.1.
    bool canGo, moves;
  } cases[] = {{-1.0f, true, false}, {-0.9f, true, true}, {3.0f, false, false}, {2.0f, true, true}};
  for (const Case& c : cases) {
    PlaceCamera(5);
    cam->xVelocity = 150;
    cam->canGo = c.canGo;
    hero->SetPosition({5 + c.heroOffset, -1, 0});
    PhysicsStep();
    EXPECT_EQ(CameraX() != 5.0f, c.moves) << c.heroOffset;
    if (c.moves) {
      EXPECT_LE(CameraX(), 5 + c.heroOffset + 1 + 1e-4f) << "never past the target";
    }
  }
}

TEST_F(CameraAndMap, ATintReturnsToWhiteTwoSecondsAfterItWasSet) {
  map->SetBgColor(Color::black());
  for (auto* t : tiles) EXPECT_EQ(t->color, Color::black());
  h.Frames(90);  // 1.5 s
  const Color red{1, 0, 0, 1};
  map->SetBgColor(red);
  h.Frames(60);  // 2.5 s: the first tint's return must not cut the second short
  for (auto* t : tiles) EXPECT_EQ(t->color, red);
  // Red was set at 1.5 s and is due to end at 3.5 s; these frames reach about 3.58 s.
  h.Frames(65);
  for (auto* t : tiles) EXPECT_EQ(t->color, Color::white());
}

}  // namespace
