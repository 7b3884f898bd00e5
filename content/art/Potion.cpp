/*
 * Describes a potion kind as a look and paints the matching bottle. potionLook settles size,
 * liquid and texts; drawPotion then reads just the size and the mana flag from it, so the texts
 * have no effect on the picture. The bottle is built in a space 100 units across, centred on the
 * given point, and scaled to the wanted size.
 */
#include "content/art/Potion.h"

#include <cmath>

namespace art {

// kind.size indexes the table of size words, so it must be 0, 1 or 2.
PotionLook potionLook(const PotionKind& kind) {
  static const char* sizes[] = {"little", "middle", "big"};
  PotionLook k;
  k.size = kind.size;
  // Going through std::string compares the text rather than an address. Any type other than "mp"
  // is treated as health.
  k.mana = kind.type == std::string("mp");
  k.name = std::to_string(kind.id);
  k.label = std::string(sizes[k.size]) + (k.mana ? " mana potion" : " health potion");
  return k;
}

void drawPotion(cairo_t* cr, double cx, double cy, double size, const PotionLook& k) {
  Rgb liquid = k.mana ? hex(0x2f6ff0) : hex(0xe82838);
  // The outline is chosen in the caller's units, with a floor of 1.5, and later divided by the
  // scale so that scaling cancels out: size 56 gives 2, which becomes 3.57 inside and is drawn as
  // 2 again.
  double lw = std::max(1.5, size / 28);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  double s = size / 100.0;
  cairo_scale(cr, s, s);
  lw /= s;
  // Bigger potions get bigger, rounder bellies and a wider neck.
  double belly = 30 + k.size * 5, neckW = 10 + k.size * 2, neckTop = -46, bellyY = 14;
  cairo_new_path(cr);
  cairo_move_to(cr, -neckW, neckTop + 10);
  cairo_line_to(cr, -neckW, bellyY - belly * 0.8);
  cairo_curve_to(cr, -belly * 1.2, bellyY - belly * 0.6, -belly * 1.25, bellyY + belly, 0, bellyY + belly);
  cairo_curve_to(cr, belly * 1.25, bellyY + belly, belly * 1.2, bellyY - belly * 0.6, neckW, bellyY - belly * 0.8);
  cairo_line_to(cr, neckW, neckTop + 10);
  cairo_close_path(cr);
  // Filling uses up the path, so a copy is kept to clip the liquid and to draw the outline later;
  // it must be freed by hand.
  cairo_path_t* glass = cairo_copy_path(cr);
  setRgb(cr, hex(0xdff4ff), 0.5);
  cairo_fill(cr);
  // Liquid fills the belly.
  cairo_save(cr);
  cairo_append_path(cr, glass);
  cairo_clip(cr);
  // The surface lies a quarter of the belly's radius above its centre: 6.5 for the little bottle,
  // 4 for the big one.
  double level = bellyY - belly * 0.25;
  cairo_rectangle(cr, -60, level, 120, 80);
  fillShaded(cr, liquid, -belly, level, belly, bellyY + belly, 0, 0.4, -0.45);
  cairo_move_to(cr, -60, level);
  cairo_curve_to(cr, -20, level - 5, 20, level + 5, 60, level);
  setRgb(cr, shade(liquid, 0.5));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {  // bubbles
    cairo_arc(cr, -10 + i * 11, level + 12 + (i % 2) * 10, 3 - i * 0.5, 0, 2 * kPi);
    setRgb(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The outline waits until the liquid's clip is gone, or its outer half would be cut away.
  cairo_append_path(cr, glass);
  setRgb(cr, kInk);
  cairo_set_line_width(cr, lw * 1.3);
  cairo_stroke(cr);
  cairo_path_destroy(glass);
  // Glass highlight.
  cairo_move_to(cr, -belly * 0.7, bellyY - belly * 0.1);
  cairo_curve_to(cr, -belly * 0.8, bellyY + belly * 0.4, -belly * 0.5, bellyY + belly * 0.7, -belly * 0.3,
                 bellyY + belly * 0.75);
  setRgb(cr, {1, 1, 1}, 0.75);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Cork.
  roundRect(cr, -neckW - 3, neckTop - 2, neckW * 2 + 6, 16, 4);
  fillShaded(cr, hex(0xb07a40), -neckW, neckTop, neckW, neckTop + 14, lw);
  // Size marks: one to three pips on a label band.
  double pipY = bellyY + belly * 0.45;
  for (int i = 0; i <= k.size; ++i) {
    // Centres the row for any count: size 0 puts one pip at 0, size 2 puts three at -14, 0 and 14.
    double px = (i - k.size / 2.0) * 14;
    if (k.mana)
      star(cr, px, pipY, 4, 7, 3, 0);
    else {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, px, pipY + 6);
      cairo_curve_to(cr, px - 10, pipY - 2, px - 5, pipY - 9, px, pipY - 3);
      cairo_curve_to(cr, px + 5, pipY - 9, px + 10, pipY - 2, px, pipY + 6);
      cairo_close_path(cr);
    }
    setRgb(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace art
