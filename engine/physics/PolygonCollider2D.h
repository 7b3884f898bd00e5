#pragma once
// An outline of local points (plus offset), concave allowed. Box2D takes only
// convex pieces of up to 8 points, so the outline is split into several
// fixtures (re-split only when the points change). Also the hit area of
// shaped buttons: OverlapPoint needs no world.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  /// The outline in local units, either winding; the last point joins the first.
  std::vector<Vector2> points;

  /// Even-odd test on the outline placed by the transform now. O(points).
  bool OverlapPoint(Vector2 worldPoint) const override;
  /// The outline in world space, as the transform places it now. Any loop; O(points).
  std::vector<Vector2> WorldPoints() const;
  /// How many convex pieces the outline became at the last build (the world's
  /// sync builds it; 0 before).
  int pieceCount() const { return static_cast<int>(pieces_.size()); }
  void DumpFields(FieldWriter& f) const override;

 protected:
  void CreateFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;
  bool ShapeChanged() const override { return builtPoints_ != points || builtOffset_ != offset; }
  void RememberShape() override;

 private:
  std::vector<Vector2> builtPoints_;
  Vector2 builtOffset_;
  std::vector<std::vector<Vector2>> pieces_;
};

}  // namespace engine
