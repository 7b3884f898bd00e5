#pragma once
// What a window draws with. Screen positions are pixels of the drawable area,
// origin bottom-left, y up (as everywhere in the engine). The SDL renderer
// implements it; user-interface elements and sprite renderers draw through it.
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct Sprite;
struct Font;

struct Vertex {
  /// Screen pixels.
  Vector2 position;
  /// 0..1 across the sprite's own rectangle, u to the right, v downward from its top.
  Vector2 uv;
  Color color;
};

class Painter {
 public:
  virtual ~Painter() = default;
  /// Triangles (three vertices each) textured from the sprite's picture;
  /// nullptr (or a sprite without a file) draws them in their vertex colours only.
  /// Triangles whose every vertex has alpha 0 draw nothing (and cost nothing).
  virtual void DrawTriangles(const Sprite* sprite, const Vertex* vertices, int count) = 0;
  /// Size in pixels of one line of text.
  virtual Vector2 MeasureText(const Font& font, int pixelSize, std::string_view line) = 0;
  /// One line of text with its top-left corner at `topLeft`.
  virtual void DrawText(const Font& font, int pixelSize, std::string_view line, Vector2 topLeft, Color color) = 0;
  virtual Vector2 screenSize() const = 0;

  /// A textured quad from its corners (bottom-left, bottom-right, top-right,
  /// top-left) and the part of the sprite to show (uv rectangle, v downward).
  void DrawQuad(const Sprite* sprite, const Vector2 corners[4], Color color, Rect uv = {0, 0, 1, 1});
};

/// Triangles whose uvs span a sprite's whole frame, cut down to the part its
/// picture keeps (an atlas frame, Sprite::keptUv), with uvs across that part;
/// appended to `out`. A quad as DrawQuad gives it (a b c, a c d, its edges
/// along u and v) stays one such quad, smaller; other triangles are clipped.
/// What falls outside the kept part was clear, so nothing visible is lost.
void CropToKept(const Sprite& sprite, const Vertex* in, int count, std::vector<Vertex>& out);

}  // namespace engine
