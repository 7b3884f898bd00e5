/*
 * Breaks a string into lines and draws them, with an optional outline, at one of nine alignments.
 * Draw scales the font size by the transform, hands the resulting pixel size to Lines for
 * wrapping, and then measures each line again to place it in the world rectangle.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Fields.h"
#include "engine/render/Painter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Gives at least one line per '\n' paragraph, so blank paragraphs keep their height and a trailing
// '\n' adds an empty line. The width must be in the same pixels as pixelSize.
std::vector<std::string> Text::Lines(Painter& painter, const Font& font, int pixelSize, std::string_view text,
                                     float width, bool wrap) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t nl = text.find('\n', start);
    const std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!wrap || painter.MeasureText(font, pixelSize, para).x <= width) {
      out.emplace_back(para);
    } else {
      // Greedy: add words while the line fits; a word wider than the box stands alone.
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        size_t j = para.find(' ', i);
        if (j == std::string_view::npos) j = para.size();
        const std::string_view word = para.substr(i, j - i);
        // Two spaces in a row yield an empty word. It keeps the extra space inside a line but adds
        // nothing while the line is empty, so a wrapped paragraph loses its leading spaces.
        std::string tryLine = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && painter.MeasureText(font, pixelSize, tryLine).x > width) {
          out.push_back(std::move(line));
          line = std::string(word);
        } else {
          line = std::move(tryLine);
        }
        i = j + 1;
      }
      out.push_back(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

void Text::Draw(Painter& painter) {
  if (text.empty()) return;
  if (!font) font = engine().resources.LoadFont("DejaVuSans");
  const Rect box = rectTransform().worldRect();
  const float scale = std::fabs(transform().lossyScale().y);
  // Squashed to nothing (a panel shown by its scale and now hidden): nothing to read.
  if (box.width <= 0 || box.height <= 0 || scale <= 0) return;
  // The box is in world units, so the font is scaled to match before wrapping: size 14 at scale
  // 1.5 gives 21. Tiny scales stop at one pixel.
  const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  const auto lines = Lines(painter, *font, px, text, box.width, wrap);
  const float lineHeight = static_cast<float>(px) * lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());

  // Relies on TextAnchor listing three columns per row, upper row first: MiddleRight is 5, giving
  // column 2 and row 1.
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;  // column 0 left, row 0 upper
  float top = box.y + box.height;  // y up: the block's top edge
  // In a box from 0 to 100 a block 40 high starts at 70 when centred and at 40 when low. A block
  // taller than the box overflows evenly at both ends when centred.
  if (row == 1) top = box.y + (box.height + blockHeight) / 2;
  if (row == 2) top = box.y + blockHeight;
  const Color c = drawColor();
  for (const std::string& line : lines) {
    const float w = painter.MeasureText(*font, px, line).x;
    float x = box.x;
    if (column == 1) x = box.x + (box.width - w) / 2;
    if (column == 2) x = box.x + box.width - w;
    if (!line.empty() && outline > 0) {
      // The ring scales with the text but stays at least one pixel wide, and it is drawn first so
      // the letters cover its inner part.
      const float o = std::max(1.0f, outline * scale);
      const Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a};
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if (dx || dy)
            painter.DrawText(*font, px, line, {std::round(x + dx * o), std::round(top + dy * o)}, oc);
    }
    // Only the drawn position is rounded; top keeps its fraction, so rounding errors don't add up
    // from line to line.
    if (!line.empty()) painter.DrawText(*font, px, line, {std::round(x), std::round(top)}, c);
    top -= lineHeight;
  }
}

void Text::DumpFields(FieldWriter& f) const {
  f("text", text);
  f("fontSize", fontSize);
  f("color", color);
}

}  // namespace engine
