/*
 * Places a sprite's rectangle in the world, trims it to an optional clip rectangle and hands the
 * painter one screen quad. While enabled, the component is listed in the scene's DrawList through
 * a small adapter that forwards to Draw. Draw takes its corners from WorldCorners, cuts them in
 * Clip and only then goes to screen units; each stage can end the draw early.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { drawable_.self = this; }

void SpriteRenderer::OnEnable() {
  scene().system<DrawList>().AddWorld(&drawable_);
}

void SpriteRenderer::OnDisable() {
  // Looks the list up without insisting on one, so disabling does nothing when the scene has none.
  if (auto* list = scene().findSystem<DrawList>()) list->RemoveWorld(&drawable_);
}

bool SpriteRenderer::WorldCorners(Vector3 out[4]) const {
  if (!sprite) return false;
  const Vector2 size = sprite->worldSize();
  // The pivot is the local origin: a width of 2 with pivot.x 0.25 runs from -0.5 to 1.5. flipX
  // negates both ends, to 0.5 and -1.5, so under a plain transform corner 0 lies right of corner 1
  // and Clip sees a negative width.
  float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  const Affine m = transform().localToWorld();
  out[0] = m.Apply({x0, y0, 0});
  out[1] = m.Apply({x1, y0, 0});
  out[2] = m.Apply({x1, y1, 0});
  out[3] = m.Apply({x0, y1, 0});
  return true;
}

bool SpriteRenderer::VisibleBounds(Rect& out) const {
  Vector3 c[4];
  if (!WorldCorners(c)) return false;
  const Rect k = sprite->keptUv();
  // A point of the picture at uv (u right, v down from its top-left corner).
  auto at = [&](float u, float v) { return c[3] + (c[2] - c[3]) * u + (c[0] - c[3]) * v; };
  // All four corners are compared, since a turned or mirrored picture can have its smallest x at
  // any of them.
  const Vector3 p[4] = {at(k.x, k.y), at(k.x + k.width, k.y), at(k.x, k.y + k.height), at(k.x + k.width, k.y + k.height)};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vector3& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

namespace {

// The part of an upright picture (corners bl br tr tl, maybe mirrored) inside
// `clip`: its corners in `world` and its uv rectangle; false when none is.
bool Clip(Vector3 world[4], const Rect& clip, Rect& uv) {
  const Vector3 bl = world[0], br = world[1], tl = world[3];
  if (std::abs(bl.y - br.y) > 1e-4f || std::abs(bl.x - tl.x) > 1e-4f) {  // turned: drawn whole
    uv = {0, 0, 1, 1};
    return true;
  }
  const float w = br.x - bl.x, h = tl.y - bl.y;
  if (w == 0 || h == 0) return false;
  // w is negative for a mirrored picture, so the clip's ends can come out swapped; min and max
  // sort them. With bl.x 4 and br.x 2, a clip from 3 to 5 gives u 0.5 and -0.5, kept as 0 to 0.5.
  auto u = [&](float x) { return (x - bl.x) / w; };
  auto v = [&](float y) { return (tl.y - y) / h; };
  const float u0 = std::max(0.0f, std::min(u(clip.x), u(clip.x + clip.width)));
  const float u1 = std::min(1.0f, std::max(u(clip.x), u(clip.x + clip.width)));
  const float v0 = std::max(0.0f, std::min(v(clip.y), v(clip.y + clip.height)));
  const float v1 = std::min(1.0f, std::max(v(clip.y), v(clip.y + clip.height)));
  if (u0 >= u1 || v0 >= v1) return false;
  auto x = [&](float s) { return bl.x + s * w; };
  auto y = [&](float t) { return tl.y - t * h; };
  world[0] = {x(u0), y(v1), bl.z};
  world[1] = {x(u1), y(v1), bl.z};
  world[2] = {x(u1), y(v0), bl.z};
  world[3] = {x(u0), y(v0), bl.z};
  uv = {u0, v0, u1 - u0, v1 - v0};
  return true;
}

}  // namespace

void SpriteRenderer::Draw(Painter& painter, const Affine& worldToScreen) const {
  Vector3 world[4];
  if (color.a <= 0 || !WorldCorners(world)) return;
  Rect uv{0, 0, 1, 1};
  if (clipRect.width > 0 && !Clip(world, clipRect, uv)) return;
  Vector2 screen[4];
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (int i = 0; i < 4; ++i) {
    screen[i] = worldToScreen.Apply(world[i]);
    minX = std::min(minX, screen[i].x);
    maxX = std::max(maxX, screen[i].x);
    minY = std::min(minY, screen[i].y);
    maxY = std::max(maxY, screen[i].y);
  }
  const Vector2 view = painter.screenSize();
  // Tests the box around the corners, so a turned sprite near a screen corner may still be sent
  // though nothing of it shows.
  if (maxX < 0 || maxY < 0 || minX > view.x || minY > view.y) return;
  painter.DrawQuad(sprite, screen, color, uv);
}

void SpriteRenderer::DumpFields(FieldWriter& f) const {
  f("sprite", sprite ? sprite->path : std::string());
  f("sortingOrder", sortingOrder);
  f("flipX", flipX);
  f("color", color);
  if (clipRect.width > 0) f("clipRect", std::vector<float>{clipRect.x, clipRect.y, clipRect.width, clipRect.height});
}

}  // namespace engine
