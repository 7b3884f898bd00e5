#pragma once
// Plane polygon helpers behind PolygonCollider2D: the exact point test and the
// split of any simple outline into the small convex pieces Box2D accepts.
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

/// Even-odd crossing test: true when `p` lies inside the outline `points`
/// (either winding, concave allowed). Fewer than three points contain nothing.
/// O(points); callable anywhere.
bool PolygonContains(const std::vector<Vector2>& points, Vector2 p);

/// Splits a simple outline (either winding, concave allowed) into convex
/// pieces of at most `maxVertices` points each, counter-clockwise: ear
/// clipping, then neighbouring pieces merged while they stay convex. Repeated
/// and collinear points are dropped; a degenerate outline gives no pieces.
/// O(n^3) for n points: meant for the few dozen points of a hit area.
std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& points, int maxVertices = 8);

}  // namespace engine
