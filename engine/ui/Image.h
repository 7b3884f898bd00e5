#pragma once
// A picture in the user interface: a sprite (or a plain colour) stretched
// over the element's rectangle, whole or filled part way (bars, cooldown
// masks, progress). Drawing costs one quad, or a fan of at most 6 triangles
// for a radial fill.
#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

class Image : public Behaviour<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  /// Radial360 0 bottom, 1 right, 2 top, 3 left.
  enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
  enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  /// nullptr draws the rectangle in `color` alone.
  const Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  /// Radial fills sweep clockwise from the origin, or counter-clockwise.
  bool fillClockwise = true;

  /// The visible part of a filled image, 0..1 (kept within that range).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  /// Sizes the rectangle to the sprite's own pixels.
  void SetNativeSize();

  void Draw(Painter& painter) override;
  void DumpFields(FieldWriter& f) const override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
