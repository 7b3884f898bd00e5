/*
 * Builds quads as triangle pairs and trims triangles to the part of a sprite's frame that its
 * picture keeps. CropToKept recognises the vertex pattern DrawQuad emits and shrinks such a pair
 * through CropQuad; what CropQuad declines goes triangle by triangle through CropTriangle. Both
 * append to the same output, whose uvs are rescaled to the kept part at the end.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"

namespace engine {

void Painter::DrawQuad(const Sprite* sprite, const Vector2 c[4], Color color, Rect uv) {
  const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
  // v runs downward, so the bottom corners take v1 and the top ones v0.
  const Vertex bl{c[0], {u0, v1}, color}, br{c[1], {u1, v1}, color}, tr{c[2], {u1, v0}, color},
      tl{c[3], {u0, v0}, color};
  const Vertex tris[6] = {bl, br, tr, bl, tr, tl};
  DrawTriangles(sprite, tris, 6);
}

namespace {

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, Lerp(a.color, b.color, t)};
}

bool Same(const Vertex& a, const Vertex& b) { return a.position == b.position && a.uv == b.uv && a.color == b.color; }

// The quad a b c d (c opposite a) when its uv edges run along u and v.
bool CropQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Rect& k,
              std::vector<Vertex>& out) {
  // e1 follows the edge a to b and e2 the edge a to d. In a picture turned by a quarter, e1 runs
  // along v instead of u.
  const Vector2 e1 = b.uv - a.uv, e2 = d.uv - a.uv;
  const bool alongU = e1.y == 0 && e2.x == 0 && e1.x != 0 && e2.y != 0;
  const bool alongV = e1.x == 0 && e2.y == 0 && e1.y != 0 && e2.x != 0;
  // Zero when the four uvs form a parallelogram. Returning false leaves out untouched, so the
  // caller can still clip the triangles.
  const Vector2 far = a.uv + e1 + e2 - c.uv;
  if (!(alongU || alongV) || std::fabs(far.x) > 1e-5f || std::fabs(far.y) > 1e-5f) return false;
  const float u0 = std::max(k.x, std::min(a.uv.x, c.uv.x)), u1 = std::min(k.x + k.width, std::max(a.uv.x, c.uv.x));
  const float v0 = std::max(k.y, std::min(a.uv.y, c.uv.y)), v1 = std::min(k.y + k.height, std::max(a.uv.y, c.uv.y));
  if (u0 >= u1 || v0 >= v1) return true;  // wholly in the clear part
  auto at = [&](const Vertex& corner) {
    const Vector2 uv{std::clamp(corner.uv.x, u0, u1), std::clamp(corner.uv.y, v0, v1)};
    // s and t say how far the trimmed corner lies along a-b and a-d. With uvs 0 to 1 and a kept u
    // from 0.25 to 0.75, corner a moves to s = 0.25.
    const float s = alongU ? (uv.x - a.uv.x) / e1.x : (uv.y - a.uv.y) / e1.y;
    const float t = alongU ? (uv.y - a.uv.y) / e2.y : (uv.x - a.uv.x) / e2.x;
    Vertex v;
    // Bilinear: the last term is zero for a parallelogram and carries the bend of any other quad.
    v.position = a.position + (b.position - a.position) * s + (d.position - a.position) * t +
                 (c.position - b.position - d.position + a.position) * (s * t);
    v.uv = uv;
    v.color = Lerp(Lerp(a.color, b.color, s), Lerp(d.color, c.color, s), t);
    return v;
  };
  const Vertex na = at(a), nb = at(b), nc = at(c), nd = at(d);
  out.insert(out.end(), {na, nb, nc, na, nc, nd});
  return true;
}

// Sutherland-Hodgman against the four sides of `k`, then a fan.
void CropTriangle(const Vertex* tri, const Rect& k, std::vector<Vertex>& out) {
  std::vector<Vertex> poly(tri, tri + 3), next;
  auto side = [&](auto inside, auto cross) {
    next.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const Vertex& p = poly[i];
      const Vertex& q = poly[(i + 1) % poly.size()];
      const bool pin = inside(p), qin = inside(q);
      if (pin) next.push_back(p);
      // cross runs only when p and q lie on different sides of the line, so their coordinates
      // differ and its divisor is not zero.
      if (pin != qin) next.push_back(Lerp(p, q, cross(p, q)));
    }
    poly.swap(next);
  };
  const float x0 = k.x, x1 = k.x + k.width, y0 = k.y, y1 = k.y + k.height;
  side([&](const Vertex& v) { return v.uv.x >= x0; }, [&](const Vertex& p, const Vertex& q) { return (x0 - p.uv.x) / (q.uv.x - p.uv.x); });
  side([&](const Vertex& v) { return v.uv.x <= x1; }, [&](const Vertex& p, const Vertex& q) { return (x1 - p.uv.x) / (q.uv.x - p.uv.x); });
  side([&](const Vertex& v) { return v.uv.y >= y0; }, [&](const Vertex& p, const Vertex& q) { return (y0 - p.uv.y) / (q.uv.y - p.uv.y); });
  side([&](const Vertex& v) { return v.uv.y <= y1; }, [&](const Vertex& p, const Vertex& q) { return (y1 - p.uv.y) / (q.uv.y - p.uv.y); });
  // Clipping a triangle by straight lines leaves it convex, so a fan covers it. Fewer than three
  // corners add nothing.
  for (size_t i = 1; i + 1 < poly.size(); ++i) out.insert(out.end(), {poly[0], poly[i], poly[i + 1]});
}

}  // namespace

void CropToKept(const Sprite& sprite, const Vertex* in, int count, std::vector<Vertex>& out) {
  const Rect k = sprite.keptUv();
  const size_t first = out.size();
  const int usable = count - count % 3;
  int i = 0;
  while (i < usable) {
    const Vertex* q = in + i;
    // Corners 0 and 2 must recur as 3 and 4; vertex 5 is then the fourth corner.
    if (i + 6 <= usable && Same(q[0], q[3]) && Same(q[2], q[4]) && CropQuad(q[0], q[1], q[2], q[5], k, out)) {
      i += 6;
      continue;
    }
    CropTriangle(q, k, out);
    i += 3;
  }
  // Starts at first, so triangles the caller already had in out keep their uvs. With a kept part
  // at 0.25 of width 0.5, u 0.75 becomes 1.
  for (size_t j = first; j < out.size(); ++j)
    out[j].uv = {(out[j].uv.x - k.x) / k.width, (out[j].uv.y - k.y) / k.height};
}

}  // namespace engine
