#pragma once
// A circle around the collider's offset. The radius grows with the larger of
// the transform's two axis scales; it stays a circle under uneven scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  /// Radius in local units.
  float radius = 0.5f;

  bool OverlapPoint(Vector2 worldPoint) const override;
  void DumpFields(FieldWriter& f) const override;

 protected:
  void CreateFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;
  bool ShapeChanged() const override { return builtRadius_ != radius || builtOffset_ != offset; }
  void RememberShape() override { builtRadius_ = radius, builtOffset_ = offset; }

 private:
  float builtRadius_ = 0;
  Vector2 builtOffset_;
};

}  // namespace engine
