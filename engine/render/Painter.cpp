#include "engine/render/Painter.h"

namespace engine {

void Painter::DrawQuad(const Sprite* sprite, const Vector2 c[4], Color color, Rect uv) {
  const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
  const Vertex bl{c[0], {u0, v1}, color}, br{c[1], {u1, v1}, color}, tr{c[2], {u1, v0}, color},
      tl{c[3], {u0, v0}, color};
  const Vertex tris[6] = {bl, br, tr, bl, tr, tl};
  DrawTriangles(sprite, tris, 6);
}

}  // namespace engine
