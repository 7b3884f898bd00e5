/*
 * Checks how the camera follows the hero and limits its x, and how a tint on the map's tiles wears
 * off. The fixture loads a scene with a camera, an object tagged Hero and a map with three tile
 * sprites, then runs one frame so that the start steps are over before a test moves anything.
 * Camera tests place both objects by hand and call the fixed update directly, while the tint test
 * advances whole frames.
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
  // Calls the fixed update itself instead of running a frame, so one step of 0.02 s happens and
  // nothing else moves the hero or the camera in between.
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

// With the camera at 3 the hero may stand from -1 to 7, so 8.5 is pulled back to 7 and -2 is
// pushed up to -1. canGo is off to keep the camera, and with it both limits, in place.
TEST_F(CameraAndMap, TheHeroStaysWithinFourUnitsOfTheCentre) {
  PlaceCamera(3);
  hero->SetPosition({8.5f, -1, 0});
  cam->canGo = false;
  PhysicsStep();
  EXPECT_FLOAT_EQ(hero->position().x, 7);
  EXPECT_FLOAT_EQ(hero->position().y, -1);
  hero->SetPosition({-2, -1, 0});
  PhysicsStep();
  EXPECT_FLOAT_EQ(hero->position().x, -1);
}

TEST_F(CameraAndMap, TheCameraIsBoundedAfterItFollows) {
  PlaceCamera(17.4f);
  hero->SetPosition({17.4f, -1, 0});
  cam->canGo = false;
  PhysicsStep();
  EXPECT_FLOAT_EQ(CameraX(), 17);
  PlaceCamera(-3);
  PhysicsStep();
  EXPECT_FLOAT_EQ(CameraX(), -1.5f);
}

// The target lies one unit ahead of the hero. With the camera at 5, a hero at 4 gives a target of
// 5 and no move, while a hero at 4.1 gives 5.1 and a move.
TEST_F(CameraAndMap, FollowsOnlyWhenTheHeroIsAheadOfItsLeftMarginAndAllowed) {
  struct Case {
    float heroOffset;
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
  // The second tint is now 125 frames old, just past the 120 frames that make two seconds.
  h.Frames(65);
  for (auto* t : tiles) EXPECT_EQ(t->color, Color::white());
}

}  // namespace
