/*
 * Checks how the camera maps between world and screen and which camera counts as the main one. The
 * fixture installs a window of a chosen size, then loads a scene holding one tagged camera, and
 * the expected numbers follow from 4.8 world units filling the window's height. Conversions are
 * asked for right after a move or resize, with no frame in between, so they must work from the
 * current transform and window size.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "render_fixtures.h"
#include "support/EngineHarness.h"

namespace {

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

struct CameraFixture : ::testing::Test {
  testing_support::EngineHarness h;
  Camera* cam = nullptr;

  // Has to run before a test touches cam, which stays null until the scene loader creates the
  // camera. The scene owns the camera; cam only points at it.
  void Build(Vector2 windowSize, Vector3 cameraAt = {0, 0, -10}) {
    h.engine.SetWindow(std::make_unique<render_test::SizedWindow>(windowSize));
    h.Load([&](engine::Scene& s) {
      auto* o = s.CreateObject("Main Camera");
      o->tag = "MainCamera";
      o->transform().SetLocalPosition(cameraAt);
      cam = o->AddComponent<Camera>();
    });
  }
};

struct ViewCase {
  Vector2 window;
  Vector3 camera;
};

class CameraViews : public CameraFixture, public ::testing::WithParamInterface<ViewCase> {};

// Design, same aspect larger, a wide phone, 4:3, portrait, a tiny window.
INSTANTIATE_TEST_SUITE_P(Sizes, CameraViews,
                         ::testing::Values(ViewCase{{854, 480}, {0, 0, -10}}, ViewCase{{1920, 1080}, {3, 0, -10}},
                                           ViewCase{{2400, 1080}, {17, 0, -10}}, ViewCase{{1024, 768}, {-1.5f, 0, -10}},
                                           ViewCase{{720, 1280}, {2, 0.5f, -10}}, ViewCase{{101, 57}, {0, 0, -10}}));

TEST_P(CameraViews, KeepsTheDesignHeightAndRoundTrips) {
  const auto& c = GetParam();
  Build(c.window, c.camera);
  // The full 4.8 units of height are on screen whatever the aspect.
  EXPECT_NEAR(cam->WorldToScreenPoint({c.camera.x, c.camera.y - 2.4f, 0}).y, 0, 1e-3);
  EXPECT_NEAR(cam->WorldToScreenPoint({c.camera.x, c.camera.y + 2.4f, 0}).y, c.window.y, 1e-3);
  // The width follows the aspect instead of letterboxing.
  const engine::Rect view = cam->viewRect();
  // For example, a 1024 x 768 window shows 4.8 * 1024 / 768 = 6.4 units across.
  EXPECT_NEAR(view.width, 4.8f * c.window.x / c.window.y, 1e-4);
  EXPECT_NEAR(view.x + view.width / 2, c.camera.x, 1e-4);
  // The z of a screen point is its depth in front of the camera, so 10 from a camera at z = -10
  // lands on the plane z = 0.
  const Vector3 centre = cam->ScreenToWorldPoint({c.window.x / 2, c.window.y / 2, 10});
  EXPECT_NEAR(centre.x, c.camera.x, 1e-4);
  EXPECT_NEAR(centre.y, c.camera.y, 1e-4);
  EXPECT_NEAR(centre.z, 0, 1e-4);

  // The points need not be visible or lie on z = 0. The one at z = 3 gets a screen depth of 13,
  // and the way back relies on that depth to restore z.
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-4.27f, -2, 0}, Vector3{12.5f, -0.5f, 3}, Vector3{c.camera.x + 1, 1, 0}}) {
    const Vector3 s = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(s.z, p.z - c.camera.z, 1e-4);
    const Vector3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    EXPECT_NEAR(back.z, p.z, 1e-3);
  }
}

TEST_F(CameraFixture, DesignViewIsOneHundredPixelsPerUnit) {
  Build({854, 480});
  // 480 pixels over 4.8 units.
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100);
  const Vector3 s = cam->WorldToScreenPoint({1, -1, 0});
  // From the middle of the window (427, 240), one unit right adds 100 and one unit down subtracts
  // 100, as screen y grows upwards.
  EXPECT_FLOAT_EQ(s.x, 527);
  EXPECT_FLOAT_EQ(s.y, 140);
  // The ground band's top edge sits 50 px below the middle of the screen.
  EXPECT_FLOAT_EQ(cam->WorldToScreenPoint({0, -0.5f, 0}).y, 190);
}

TEST_F(CameraFixture, FollowsItsWorldPositionAtOnce) {
  Build({1280, 720});
  const float ppu = cam->pixelsPerUnit();
  const float before = cam->WorldToScreenPoint({5, 0, 0}).x;
  // Moved through a parent, as a rig would carry it; no frame needs to run.
  auto* rig = h.scene().CreateObject("Rig");
  // The rig still stands at the origin here, so attaching the camera does not move it; only the
  // next line does.
  cam->transform().SetParent(&rig->transform());
  rig->transform().SetLocalPosition({2, 0, 0});
  // At 720 / 4.8 = 150 pixels per unit, moving the camera 2 units right shifts the world 300
  // pixels left.
  EXPECT_NEAR(cam->WorldToScreenPoint({5, 0, 0}).x, before - 2 * ppu, 1e-3);
  // The camera's y is pinned by the game, but a raised camera moves the world down.
  rig->transform().SetLocalPosition({2, 1, 0});
  // The point is at the camera's own height of 1, so it sits halfway up the 720 pixel window.
  EXPECT_NEAR(cam->WorldToScreenPoint({5, 1, 0}).y, 360, 1e-3);
  // The mapping the draw list uses agrees with the point conversion.
  const Vector3 viaAffine = cam->worldToScreen().Apply({-3, 0.25f, 0});
  const Vector3 viaPoint = cam->WorldToScreenPoint({-3, 0.25f, 0});
  EXPECT_NEAR(viaAffine.x, viaPoint.x, 1e-4);
  EXPECT_NEAR(viaAffine.y, viaPoint.y, 1e-4);
}

TEST_F(CameraFixture, ResizingTheWindowRescalesWithoutRebuilding) {
  auto window = std::make_unique<render_test::SizedWindow>(Vector2{854, 480});
  // The engine takes ownership of the window below; this plain pointer lets the test resize it
  // afterwards.
  auto* raw = window.get();
  h.engine.SetWindow(std::move(window));
  h.Load([&](engine::Scene& s) { cam = s.CreateObject("Cam")->AddComponent<Camera>(); });
  raw->size = {1708, 960};
  // 960 / 4.8 gives 200 pixels per unit, so one unit right of the middle is 854 + 200 = 1054.
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 200);
  EXPECT_FLOAT_EQ(cam->WorldToScreenPoint({1, 0, 0}).x, 1054);
}

TEST(CameraMain, PrefersTheTaggedCameraThenTheFirstEnabled) {
  testing_support::EngineHarness h;
  Camera *first = nullptr, *tagged = nullptr;
  // The untagged camera is created first, so picking by order alone would return the wrong one.
  h.Load([&](engine::Scene& s) {
    first = s.CreateObject("A")->AddComponent<Camera>();
    auto* o = s.CreateObject("B");
    o->tag = "MainCamera";
    tagged = o->AddComponent<Camera>();
  });
  EXPECT_EQ(Camera::main(h.scene()), tagged);
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(h.scene()), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(h.scene()), nullptr);
  tagged->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(h.scene()), tagged);
  h.scene().Destroy(&tagged->gameObject());
  h.Frames(1);
  // The first camera is still disabled, so destroying the tagged one leaves nothing to choose.
  EXPECT_EQ(Camera::main(h.scene()), nullptr);
}

// The battle director looks the camera up in its Awake, which may run first.
TEST(CameraMain, FoundFromAnAwakeThatRunsBeforeTheCamerasOwn) {
  struct Looker : engine::Behaviour<Looker> {
    Camera* seen = nullptr;
    void Awake() override { seen = Camera::main(scene()); }
  };
  testing_support::EngineHarness h;
  Looker* looker = nullptr;
  Camera* tagged = nullptr;
  h.Load([&](engine::Scene& s) {
    // The looker is added before either camera exists. To see the tagged one, its Awake must run
    // after the whole loader, and the lookup must not depend on the cameras having been awakened.
    // The untagged camera in between checks that the tag still decides.
    looker = s.CreateObject("Director")->AddComponent<Looker>();
    s.CreateObject("Other")->AddComponent<Camera>();
    auto* o = s.CreateObject("Main Camera");
    o->tag = "MainCamera";
    tagged = o->AddComponent<Camera>();
  });
  EXPECT_EQ(looker->seen, tagged);
  EXPECT_EQ(Camera::main(h.scene()), tagged);
}

TEST(CameraMain, NoneInAnEmptyScene) {
  testing_support::EngineHarness h;
  h.Load([](engine::Scene& s) { s.CreateObject("Nothing"); });
  EXPECT_EQ(Camera::main(h.scene()), nullptr);
}

}  // namespace
