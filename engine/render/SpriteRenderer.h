#pragma once
// Draws one sprite at its pivot through the object's world transform (100
// pixels of the picture to a world unit; a negative x scale or a y rotation of
// 180 mirrors it). Registered with the scene's DrawList while enabled on an
// active object. Headless nothing is drawn but every field is kept.
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

struct Sprite;

class SpriteRenderer : public Behaviour<SpriteRenderer> {
 public:
  SpriteRenderer();

  /// What to draw; nullptr draws nothing, a sprite without a file a solid block of its size.
  const Sprite* sprite = nullptr;
  /// Multiplies the picture's colours; alpha below 1 blends.
  Color color = Color::white();
  /// Higher draws later (on top); ties keep the order of enabling.
  int sortingOrder = 0;
  /// Mirrors the picture around the pivot, on top of the transform's mirroring.
  bool flipX = false;
  /// World rectangle outside which nothing of the picture is drawn (a pass
  /// drawn only over what hides something costs only that part); a width of
  /// 0 draws the whole picture. A picture turned within the screen plane
  /// other than by mirroring is drawn whole.
  Rect clipRect{};

  /// The sprite's corners in world units (bottom-left, bottom-right, top-right,
  /// top-left of the picture as shown); false without a sprite. Cheap.
  bool WorldCorners(Vector3 out[4]) const;
  /// World bounds of the part of the picture that holds its visible pixels
  /// (an atlas frame's kept part; else the whole picture); false without a
  /// sprite. Cheap.
  bool VisibleBounds(Rect& out) const;
  /// Phase 7: draws through `worldToScreen`, skipping a sprite wholly off the screen.
  void Draw(Painter& painter, const Affine& worldToScreen) const;

  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(FieldWriter& f) const override;

 private:
  // The draw list's view of this component (a field named sortingOrder and
  // the interface's sortingOrder() cannot share one class).
  struct Drawable final : WorldDrawable {
    SpriteRenderer* self = nullptr;
    int sortingOrder() const override { return self->sortingOrder; }
    void DrawWorld(Painter& p, const Affine& m) override { self->Draw(p, m); }
    const GameObject& owner() const override { return self->gameObject(); }
  };
  Drawable drawable_;
};

}  // namespace engine
