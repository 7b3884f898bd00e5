#pragma once
// A label in the user interface: lines split at '\n' and wrapped at word
// boundaries to the element's width, placed by a 9-way alignment. Measuring
// and drawing go through the Painter (which caches rendered lines), so a
// frame costs one measure per word and one draw per line.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

struct Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Behaviour<Text, Graphic> {
 public:
  std::string text;
  /// nullptr: the default font, "DejaVuSans", loaded on first draw.
  const Font* font = nullptr;
  /// Pixels at the design resolution; the canvas scale applies on top.
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Wrap long lines at word boundaries to the rectangle's width.
  bool wrap = true;
  /// Line height as a multiple of the font size.
  float lineSpacing = 1.15f;
  /// Width of a ring drawn around the letters, design pixels; 0 draws none.
  /// Eight offset copies under the text: cheap enough for short labels.
  float outline = 0;
  /// The ring's colour; its alpha is multiplied by the text's.
  Color outlineColor{0, 0, 0, 1};

  Text() { raycastTarget_ = false; }  // floating numbers and tips must not swallow presses

  /// The lines as drawn: `text` split at '\n' and wrapped to `width` pixels.
  static std::vector<std::string> Lines(Painter& painter, const Font& font, int pixelSize, std::string_view text,
                                        float width, bool wrap);

  void Draw(Painter& painter) override;
  void DumpFields(FieldWriter& f) const override;
};

}  // namespace engine
