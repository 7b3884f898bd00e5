// The three collider shapes: their fixtures and their point tests.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/scene/Fields.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Polygon2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

// --- Box -----------------------------------------------------------------------

void BoxCollider2D::CreateFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
  // Corners are mapped one by one, so rotation and uneven scale in the frame reach the fixture.
  const Vector2 h = size * 0.5f;
  AddPolygon(body, def,
             {frame.Apply(offset + Vector2{-h.x, -h.y}), frame.Apply(offset + Vector2{h.x, -h.y}),
              frame.Apply(offset + Vector2{h.x, h.y}), frame.Apply(offset + Vector2{-h.x, h.y})});
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
  const ShapeFrame f = WorldFrame();
  // Zero means the frame flattens the box to a line or point; it then contains nothing, and the
  // division below is avoided.
  const float det = f.m[0][0] * f.m[1][1] - f.m[0][1] * f.m[1][0];
  if (det == 0) return false;
  const Vector2 d = p - f.t;
  // Multiplies by the inverse of the 2x2 matrix to bring the point into local space. With a plain
  // scale of 2, det is 4 and d (4,2) becomes (2,1).
  const Vector2 local{(f.m[1][1] * d.x - f.m[0][1] * d.y) / det, (f.m[0][0] * d.y - f.m[1][0] * d.x) / det};
  const Vector2 q = local - offset;
  // The border counts as inside, and a negative size acts like its positive value.
  return std::fabs(q.x) <= std::fabs(size.x) * 0.5f && std::fabs(q.y) <= std::fabs(size.y) * 0.5f;
}

void BoxCollider2D::DumpFields(FieldWriter& f) const {
  Collider2D::DumpFields(f);
  f("size", size);
}

// --- Circle --------------------------------------------------------------------

void CircleCollider2D::CreateFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
  AddCircle(body, def, frame.Apply(offset), radius * frame.MaxScale());
}

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
  const ShapeFrame f = WorldFrame();
  const float r = radius * f.MaxScale();
  // Without the r > 0 test, squaring would let a negative radius contain points.
  return r > 0 && (p - f.Apply(offset)).sqrMagnitude() <= r * r;
}

void CircleCollider2D::DumpFields(FieldWriter& f) const {
  Collider2D::DumpFields(f);
  f("radius", radius);
}

// --- Polygon -------------------------------------------------------------------

void PolygonCollider2D::RememberShape() {
  builtPoints_ = points;
  builtOffset_ = offset;
  // The offset is baked into the pieces, which is why ShapeChanged compares it as well as the
  // points.
  std::vector<Vector2> moved = points;
  for (Vector2& p : moved) p += offset;
  pieces_ = ConvexPieces(moved, b2_maxPolygonVertices);
}

void PolygonCollider2D::CreateFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
  // Uses the pieces from the last RememberShape and adds no offset, as they already hold it. A
  // degenerate outline has no pieces and so makes no fixtures.
  for (const auto& piece : pieces_) {
    std::vector<Vector2> mapped;
    mapped.reserve(piece.size());
    for (Vector2 p : piece) mapped.push_back(frame.Apply(p));
    AddPolygon(body, def, mapped);
  }
}

std::vector<Vector2> PolygonCollider2D::WorldPoints() const {
  const ShapeFrame f = WorldFrame();
  std::vector<Vector2> out;
  out.reserve(points.size());
  for (Vector2 p : points) out.push_back(f.Apply(p + offset));
  return out;
}

// Reads the current points rather than the pieces, so it works before any build.
bool PolygonCollider2D::OverlapPoint(Vector2 p) const { return PolygonContains(WorldPoints(), p); }

void PolygonCollider2D::DumpFields(FieldWriter& f) const {
  Collider2D::DumpFields(f);
  f("pointCount", static_cast<int>(points.size()));
}

}  // namespace engine
