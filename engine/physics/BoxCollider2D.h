#pragma once
// An axis-aligned rectangle around the collider's offset (before the transform).
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in local units.
  Vector2 size{1, 1};

  bool OverlapPoint(Vector2 worldPoint) const override;
  void DumpFields(FieldWriter& f) const override;

 protected:
  void CreateFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;
  bool ShapeChanged() const override { return builtSize_ != size || builtOffset_ != offset; }
  void RememberShape() override { builtSize_ = size, builtOffset_ = offset; }

 private:
  Vector2 builtSize_, builtOffset_;
};

}  // namespace engine
