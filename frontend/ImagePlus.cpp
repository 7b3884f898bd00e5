/*
 * Installs a hit test on waking that limits pointer hits to a polygon. The test takes the screen
 * point into local units and adds the object's position; ContainsPoint adds the same position to
 * the outline, so both sides of the comparison carry the same offset.
 */
#include "frontend/ImagePlus.h"

#include "engine/scene/GameObject.h"

void ImagePlus::Awake() {
  Image::Awake();
  collider = GetComponent<engine::PolygonCollider2D>();
  SetHitTest([this](engine::Vector2 screen) {
    if (!collider) return false;
    const engine::Vector3 local = transform().InverseTransformPoint({screen.x, screen.y, transform().position().z});
    const engine::Vector3 at = transform().position();
    return ContainsPoint(collider->points, {local.x + at.x, local.y + at.y});
  });
}

bool ImagePlus::ContainsPoint(const std::vector<engine::Vector2>& polyPoints, engine::Vector2 p) const {
  const engine::Vector3 at = transform().position();
  std::vector<engine::Vector2> pts = polyPoints;
  for (engine::Vector2& v : pts) {
    v.x += at.x;
    v.y += at.y;
  }
  bool inside = false;
  const size_t n = pts.size();
  if (n < 3) return false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const engine::Vector2 a = pts[i], b = pts[j];
    // Each edge is half-open in y, so a corner shared by two edges is not counted twice, and a
    // level edge never reaches the division by b.y - a.y.
    if ((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y)) {
      if (p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
    }
  }
  return inside;
}
