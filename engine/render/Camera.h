#pragma once
// An orthographic camera. The whole design height (2 * orthographicSize world
// units, 4.8 for the 480 px design view) is always visible; a window of
// another aspect shows more or less of the world sideways instead of
// letterboxing, since phones are wider than the design view and a
// side-scroller gains from the extra width. The camera looks from its world
// position (x, y) along +z; its rotation and scale are ignored.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

class Camera : public Behaviour<Camera> {
 public:
  /// Half the visible height in world units.
  float orthographicSize = 2.4f;
  /// Where the middle of the view sits from the camera's position, world
  /// units: a shifted lens, so a scene can keep the camera on its axis and
  /// still leave screen room above or below the action.
  Vector2 lensShift{0, 0};

  /// The camera tagged "MainCamera", else the first enabled camera on an
  /// active object; nullptr when the scene has none. Any loop, Awake included
  /// (even before the camera's own Awake). A short scan of the scene's cameras;
  /// a scan of every component when none is ready yet.
  static Camera* main(const Scene& scene);

  /// Screen pixels (origin bottom-left) of a world point; z is the point's
  /// world z minus the camera's. Any loop; cheap.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// The world point (at the camera's z plus `screen.z`) under a screen pixel.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// World units to screen pixels, as the draw list uses it.
  Affine worldToScreen() const;
  /// Pixels per world unit at the current screen height.
  float pixelsPerUnit() const;
  /// The world rectangle in view.
  Rect viewRect() const;
  /// Drawable size in pixels (the engine's screen size).
  Vector2 screenSize() const;

  /// Registers at creation, so that creation steps of a scene find the main camera.
  void Awake() override;
  void OnDestroy() override;
  void DumpFields(FieldWriter& f) const override {
    f("orthographicSize", orthographicSize);
    f("lensShift", lensShift);
  }

 private:
  /// The world point at the middle of the screen (z: the camera's).
  Vector3 viewCentre() const;
};

/// The cameras of a scene, in creation order.
class CameraList : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  /// Every awoken camera, enabled or not; Camera keeps it up to date.
  std::vector<Camera*> cameras;
};

}  // namespace engine
