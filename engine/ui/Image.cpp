/*
 * Draws a sprite or plain colour over the element's rectangle as triangles whose corners go
 * through the object's world transform. Simple images, bars and full radials take the one-quad
 * path; a partial radial becomes a fan built from rim points that EdgePoint finds on the
 * rectangle's border. The fill fields are read at each Draw, so changing them needs no other call.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/render/Painter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Where the ray from the centre in direction `a` (radians) leaves a box of half size h.
Vector2 EdgePoint(Vector2 h, float a) {
  // The nearer side limits the ray, so the smaller t wins. With h = (50, 20) at 45 degrees the
  // sides lie at 70.7 and 28.3, giving (20, 20). A ray parallel to a side skips it, which avoids
  // dividing by zero.
  const float dx = std::cos(a), dy = std::sin(a);
  float t = 1e30f;
  if (std::fabs(dx) > 1e-6f) t = std::min(t, h.x / std::fabs(dx));
  if (std::fabs(dy) > 1e-6f) t = std::min(t, h.y / std::fabs(dy));
  return {dx * t, dy * t};
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

void Image::SetNativeSize() {
  if (!sprite) return;
  rectTransform().SetSize(sprite->size());
}

void Image::Draw(Painter& painter) {
  RectTransform& rt = rectTransform();
  const Rect r = rt.rect();
  if (r.width <= 0 || r.height <= 0) return;
  const Affine m = transform().localToWorld();
  const Color c = drawColor();
  auto vertex = [&](Vector2 local) {
    // UVs are measured against the whole rectangle, so a partial fill crops the picture instead of
    // squeezing it. v is flipped: the bottom edge gets 1, the top 0.
    const Vector2 uv{(local.x - r.x) / r.width, 1.0f - (local.y - r.y) / r.height};
    return Vertex{m.Apply({local.x, local.y, 0}), uv, c};
  };

  const float fill = type == Type::Filled ? fillAmount_ : 1.0f;
  if (fill <= 0) return;
  // A full radial would cover the whole rectangle anyway, so the quad serves it too.
  if (type == Type::Simple || fillMethod != FillMethod::Radial360 || fill >= 1) {
    Rect part = r;
    if (type == Type::Filled && fillMethod == FillMethod::Horizontal) {
      part.width = r.width * fill;
      if (fillOrigin == Right) part.x = r.x + r.width - part.width;
    } else if (type == Type::Filled && fillMethod == FillMethod::Vertical) {
      part.height = r.height * fill;
      if (fillOrigin == Top) part.y = r.y + r.height - part.height;
    }
    const Vertex bl = vertex({part.x, part.y}), br = vertex({part.x + part.width, part.y}),
                 tr = vertex({part.x + part.width, part.y + part.height}), tl = vertex({part.x, part.y + part.height});
    const Vertex tris[6] = {bl, br, tr, bl, tr, tl};
    painter.DrawTriangles(sprite, tris, 6);
    return;
  }

  // Radial: a fan from the centre over the swept sector, cut by the rectangle.
  const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  const Vector2 half{r.width / 2, r.height / 2};
  static constexpr float kStart[4] = {-math::kPi / 2, 0, math::kPi / 2, math::kPi};
  const float dir = fillClockwise ? -1.0f : 1.0f;
  // The mask wraps an out-of-range origin into 0..3, so 4 reads as 0.
  const float a0 = kStart[fillOrigin & 3];
  const float sweep = fill * 2 * math::kPi;
  std::vector<Vector2> rim{EdgePoint(half, a0)};
  // Corners sit at these angles from the +x axis.
  const float cornerAngle = std::atan2(half.y, half.x);
  const float corners[4] = {cornerAngle, math::kPi - cornerAngle, math::kPi + cornerAngle, 2 * math::kPi - cornerAngle};
  std::vector<float> passed;
  for (float ca : corners) {
    // Distance from the start angle in the sweep direction, brought into 0..2 pi. For a square
    // filled 0.25 clockwise from the bottom, the 225 degree corner gives -315, then 45, which is
    // inside the 90 degree sweep; the rim is bottom, corner, left: two triangles.
    float d = std::fmod(dir * (ca - a0), 2 * math::kPi);
    if (d < 0) d += 2 * math::kPi;
    // A corner right at the start would repeat the first rim point and add an empty triangle.
    if (d > 1e-6f && d < sweep) passed.push_back(d);
  }
  // corners runs counter-clockwise from +x, not from the origin of the fill; unsorted, the fan
  // would fold over itself.
  std::sort(passed.begin(), passed.end());
  for (float d : passed) rim.push_back(EdgePoint(half, a0 + dir * d));
  rim.push_back(EdgePoint(half, a0 + dir * sweep));

  std::vector<Vertex> tris;
  tris.reserve((rim.size() - 1) * 3);
  for (size_t i = 0; i + 1 < rim.size(); ++i) {
    tris.push_back(vertex(centre));
    tris.push_back(vertex(centre + rim[i]));
    tris.push_back(vertex(centre + rim[i + 1]));
  }
  painter.DrawTriangles(sprite, tris.data(), static_cast<int>(tris.size()));
}

void Image::DumpFields(FieldWriter& f) const {
  f("sprite", sprite ? sprite->path : std::string());
  f("color", color);
  f("fillAmount", fillAmount_);
  f("raycastTarget", raycastTarget());
}

}  // namespace engine
