/*
 * Splits an outline into small convex pieces and tests points against it. ConvexPieces first
 * passes the outline through Clean, which fixes the winding and drops useless points; everything
 * after that works on indices into the cleaned list. Ears are cut off the ring as triangles, then
 * MergeAcross and Convex join neighbours until no pair fits, and the indices become points again
 * at the end. The sign tests for ears and convexity rely on the counter-clockwise order Clean sets
 * up. PolygonContains uses none of this and takes raw points.
 */
#include "engine/physics/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, zero for a straight line.
// With o (0,0), a (1,0) and b (0,1) it gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vector2 u = p[i], v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Counter-clockwise, without repeats or straight-through points.
std::vector<Vector2> Clean(std::vector<Vector2> p, float eps) {
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const size_t n = p.size();
      const Vector2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
      // A point too close to its predecessor goes, and so does one whose corner has next to no
      // area. Both limits are eps squared, since a cross product is an area.
      const bool repeat = (cur - prev).sqrMagnitude() <= eps * eps;
      if (repeat || std::fabs(Cross(prev, cur, next)) <= eps * eps) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        // Erasing gives the neighbours new corners, so the scan starts over from the first point.
        break;
      }
    }
  }
  if (p.size() < 3) p.clear();
  return p;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // Needs a counter-clockwise triangle. Points on an edge count as inside.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool Convex(const std::vector<int>& poly, const std::vector<Vector2>& v) {
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(v[static_cast<size_t>(poly[i])], v[static_cast<size_t>(poly[(i + 1) % n])],
              v[static_cast<size_t>(poly[(i + 2) % n])]) < 0)
      return false;
  return true;
}

// Merges b into a across their shared edge, if they have one.
bool MergeAcross(const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& out) {
  const size_t na = a.size(), nb = b.size();
  for (size_t i = 0; i < na; ++i) {
    // For a = {0,1,2} and b = {0,2,3} the shared edge runs 2 to 0 in a and 0 to 2 in b; the result
    // is 0,1,2 followed by 3.
    const int u = a[i], w = a[(i + 1) % na];
    for (size_t j = 0; j < nb; ++j) {
      if (b[j] != w || b[(j + 1) % nb] != u) continue;
      out.clear();
      for (size_t k = 0; k < na; ++k) out.push_back(a[(i + 1 + k) % na]);  // w ... u
      for (size_t k = 2; k < nb; ++k) out.push_back(b[(j + k) % nb]);      // after u, before w
      return true;
    }
  }
  return false;
}

}  // namespace

bool PolygonContains(const std::vector<Vector2>& pts, Vector2 p) {
  const size_t n = pts.size();
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2 a = pts[i], b = pts[j];
    // The first half holds only when the ends lie on different sides of p.y, so b.y - a.y is never
    // zero and a horizontal edge is skipped.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& points, int maxVertices) {
  float extent = 0;
  for (Vector2 p : points) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  // The tolerance grows with the coordinates: an extent of 100 gives 1e-4, and anything below 1 is
  // treated as 1.
  const std::vector<Vector2> v = Clean(points, std::max(extent, 1.0f) * 1e-6f);
  std::vector<std::vector<Vector2>> out;
  if (v.empty()) return out;

  // Ear clipping into triangles of vertex indices.
  std::vector<std::vector<int>> pieces;
  std::vector<int> ring(v.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  while (ring.size() > 3) {
    const size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      const Vector2 a = v[static_cast<size_t>(ia)], b = v[static_cast<size_t>(ib)], c = v[static_cast<size_t>(ic)];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      // A vertex that merely touches the triangle also blocks the ear.
      for (int k : ring)
        if (k != ia && k != ib && k != ic && InTriangle(v[static_cast<size_t>(k)], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      pieces.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // self-crossing outline: keep what was clipped
  }
  if (ring.size() == 3 &&
      Cross(v[static_cast<size_t>(ring[0])], v[static_cast<size_t>(ring[1])], v[static_cast<size_t>(ring[2])]) > 0)
    pieces.push_back(ring);

  // Greedy merge of neighbours while the union stays convex and small enough.
  const size_t cap = static_cast<size_t>(std::max(3, maxVertices));
  for (bool merged = true; merged;) {
    merged = false;
    std::vector<int> joined;
    for (size_t i = 0; i < pieces.size() && !merged; ++i)
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j)
        if (pieces[i].size() + pieces[j].size() - 2 <= cap && MergeAcross(pieces[i], pieces[j], joined) &&
            Convex(joined, v)) {
          // j is greater than i, so erasing it leaves slot i in place. The scan then restarts
          // because the larger piece may fit other neighbours.
          pieces[i] = joined;
          pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  for (auto& piece : pieces) {
    std::vector<Vector2> pts;
    for (int k : piece) pts.push_back(v[static_cast<size_t>(k)]);
    out.push_back(std::move(pts));
  }
  return out;
}

}  // namespace engine
