#pragma once
// A UI image that answers pointer hits only inside the outline of the
// polygon collider on its object (points in the image's local units).
//
// The screen point is first taken into the image's local units and then
// placed at the image's position, so the outline follows the picture when
// the canvas is scaled or the image turned; at scale 1 unturned that is the
// screen point itself.
#include <vector>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Image.h"

class ImagePlus : public engine::Behaviour<ImagePlus, engine::Image> {
 public:
  engine::PolygonCollider2D* collider = nullptr;

  void Awake() override;
  /// Even-odd test of `p` against the outline moved to the object's position.
  bool ContainsPoint(const std::vector<engine::Vector2>& polyPoints, engine::Vector2 p) const;
};
