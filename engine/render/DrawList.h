#pragma once
// What a scene shows: world sprites (drawn through the main camera, by
// sorting order) and screen layers on top (user-interface canvases, by their
// sort order). Drawables register themselves while enabled.
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Painter;

/// Something drawn in screen space over the world (a UI canvas).
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  /// Higher draws later (on top). Ties keep registration order.
  virtual int sortOrder() const { return 0; }
  virtual void DrawScreen(Painter& painter) = 0;
};

/// Something drawn in the world through the main camera (a sprite renderer).
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  /// Higher draws later (on top). Ties keep registration order.
  virtual int sortingOrder() const = 0;
  /// Draws with `worldToScreen` mapping world units to screen pixels.
  virtual void DrawWorld(Painter& painter, const struct Affine& worldToScreen) = 0;
  /// The object the drawable sits on (for hierarchy order and visibility).
  virtual const GameObject& owner() const = 0;
};

class DrawList : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  void AddLayer(ScreenLayer* layer);
  void RemoveLayer(ScreenLayer* layer);
  void AddWorld(WorldDrawable* d);
  void RemoveWorld(WorldDrawable* d);
  /// Screen layers in draw order.
  std::vector<ScreenLayer*> layers() const;
  /// World drawables in draw order (sorting order, then registration order).
  std::vector<WorldDrawable*> world() const;
  /// Phase 7: the world through the main camera (nothing without one), then
  /// the screen layers. A drawable that throws is logged and skipped.
  /// Costs a sort of each list plus the draws.
  void Draw(Painter& painter);

 private:
  std::vector<ScreenLayer*> layers_;
  std::vector<WorldDrawable*> world_;
};

}  // namespace engine
