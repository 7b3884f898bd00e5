// Buttons, bars, icons, panels and titles of every screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <sstream>

#include "content/art/Art.h"
#include "content/art/Potion.h"
#include "data/LevelStages.h"
#include "data/SkillKinds.h"
#include "enemies/BossKinds.h"

namespace art {
namespace {

// Paints the interface pictures with cairo and queues them as named jobs. The helpers in the
// unnamed namespace build a path on the caller's context and fill or stroke it; bigger pictures
// stack them, a base such as a disc, pill or panel first and a symbol or caption over it, since
// later paint covers earlier paint. addUiJobs is the only way in: it appends jobs whose functions
// take an Output and pass sizes, notes and drawing lambdas to one(), or make a surface themselves
// for the potion sheet and the flame frames. The context is the shared state, so a cap, dash or
// fill rule left set affects whatever is drawn next on the same picture. Skill icons and boss
// portraits follow the kSkillKinds and kBossKinds tables, and an entry with no drawing here ends
// the program.
const Rgb kGold = hex(0xf0c040), kWhite = {1, 1, 1};

// Glossy disc with a rim: the look of every round button.
void disc(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  // The shadow is a full-radius circle moved down by 6% of r, and the body above it is a little
  // smaller, so a dark crescent shows below. Callers must leave room for it: the attack button has
  // cy 73 and r 70 on a 150 px picture, and its shadow ends at 73 + 4.2 + 70 = 147.2.
  cairo_arc(cr, cx, cy + r * 0.06, r, 0, 2 * kPi);
  setRgb(cr, kInk, 0.45);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r * 0.97, 0, 2 * kPi);
  fillRadial(cr, shade(c, -0.1), cx, cy, r * 0.97, 3);
  cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * kPi);
  fillRadial(cr, c, cx, cy, r * 0.82, 0);
  // The scale squashes only the shape of the highlight. With r = 70 it becomes an ellipse 42 px to
  // each side and 21 px up and down, centred 26.6 px above the middle of the disc.
  cairo_save(cr);
  cairo_translate(cr, cx, cy - r * 0.38);
  cairo_scale(cr, 1, 0.5);
  cairo_arc(cr, 0, 0, r * 0.6, 0, 2 * kPi);
  // Restoring before the fill is deliberate: cairo keeps the path across save and restore, already
  // transformed, while the gradient below is given in the caller's coordinates. Filling before the
  // restore would squash and shift the gradient too.
  cairo_restore(cr);
  // The fade spans nearly the same heights as the ellipse. For r = 70 it runs from cy - 49 to cy -
  // 7 while the ellipse covers cy - 47.6 to cy - 5.6, so the gloss has reached zero alpha at its
  // lower edge and shows no hard line there.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r * 0.7, 0, cy - r * 0.1);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Draws a wide button in three layers: a shadow 3 px lower, the body, and a pale gloss strip. The
// shadow lies outside the given rectangle, so the picture must be at least y + h + 3 high; the
// text buttons use y 4 and h 54, reaching 61 of their 64 px.
void pill(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  roundRect(cr, x, y + 3, w, h, h * 0.35);
  setRgb(cr, kInk, 0.45);
  cairo_fill(cr);
  roundRect(cr, x, y, w, h, h * 0.35);
  fillShaded(cr, c, x, y, x, y + h, 3, 0.35, -0.3);
  // The gloss is inset 5 px at each side and takes 40% of the height, 21.6 px for a 54 px pill. A
  // pill must be wider than 10 px or this strip has no width left.
  roundRect(cr, x + 5, y + 4, w - 10, h * 0.4, h * 0.2);
  setRgb(cr, kWhite, 0.25);
  cairo_fill(cr);
}

// Draws a window background: a shadow 5 px lower, the outer card, then an inner field with a gold
// line. As with pill, the shadow needs spare height below the rectangle; the pause panel ends at 6
// + 308 + 5 = 319 on a 320 px picture.
void panel(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  roundRect(cr, x, y + 5, w, h, 18);
  setRgb(cr, kInk, 0.5);
  cairo_fill(cr);
  roundRect(cr, x, y, w, h, 18);
  fillShaded(cr, c, x, y, x, y + h, 4, 0.25, -0.3);
  // The inner field is inset 10 px on every side, so w and h must both exceed 20.
  roundRect(cr, x + 10, y + 10, w - 20, h - 20, 12);
  setRgb(cr, shade(c, -0.35), 0.8);
  // Preserving the path lets the gold line follow exactly the edge that was just filled. A plain
  // fill would clear the path and the stroke below would draw nothing.
  cairo_fill_preserve(cr);
  setRgb(cr, kGold, 0.9);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// Strokes the current path twice, dark and then coloured, and consumes it. The dark line is 5
// units wider whatever w is, so 2.5 units of ink show on each side. Both widths are measured in
// the user space in force at the call, so a scaled context scales the outline as well. The round
// cap and join stay set on the context afterwards.
void inkStroke(cairo_t* cr, Rgb c, double w) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setRgb(cr, kInk);
  cairo_set_line_width(cr, w + 5);
  // All subpaths get their ink before any of them gets its colour. That is why crossing lines, as
  // in symPlus and symCross, show no dark seam where they meet.
  cairo_stroke_preserve(cr);
  setRgb(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// Outlines and fills the current path, then leaves it empty. The 4 unit stroke is centred on the
// edge and the fill then covers its inner half, so 2 units of ink remain visible outside the
// shape. Overlapping subpaths merge into one silhouette, because the fill also hides the outline
// parts that lie inside another subpath.
void inkFill(cairo_t* cr, Rgb c) {
  setRgb(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  setRgb(cr, c);
  cairo_fill(cr);
}

// --- symbols (centred at cx, cy, size s) ---------------------------------------

void symGuitar(cairo_t* cr, double cx, double cy, double s) {
  // The guitar is laid out upright in a space where s = 100 means scale 1, with the neck top at y
  // = -60 and the body bottom at y = 76. It is thus 136 units long, more than s: at s = 90 it
  // measures about 122 px along its axis. The outlines are drawn inside the scaled space and
  // shrink with it, and s must not be zero, since cairo rejects a scale of 0.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // About 46 degrees anticlockwise on screen, because cairo's y axis points down. The neck ends up
  // at the upper left and the body at the lower right.
  cairo_rotate(cr, -0.8);
  cairo_scale(cr, s / 100, s / 100);
  roundRect(cr, -6, -60, 12, 70, 4);
  inkFill(cr, hex(0x8a5a2a));
  // This start point lies inside the first circle (20 units from its centre, radius 26), so the
  // line cairo adds from here to the start of the arc is hidden by the fill.
  cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 20, 26, 0, 2 * kPi);
  // Without a new subpath, cairo_arc would join the two circles with a straight line. They stay in
  // one path so that inkFill merges them into a single waisted body with no outline across the
  // middle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 44, 32, 0, 2 * kPi);
  inkFill(cr, hex(0xe0242c));
  // The sound hole goes on last, since the body's fill would cover it.
  cairo_arc(cr, 0, 34, 8, 0, 2 * kPi);
  setRgb(cr, kInk);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The bars span -0.3s to -0.1s and 0.1s to 0.3s, which keeps the gap as wide as a bar and the pair
// centred on cx.
void symBars(cairo_t* cr, double cx, double cy, double s) {
  roundRect(cr, cx - s * 0.3, cy - s * 0.35, s * 0.2, s * 0.7, 3);
  roundRect(cr, cx + s * 0.1, cy - s * 0.35, s * 0.2, s * 0.7, 3);
  inkFill(cr, kWhite);
}

// The handle is drawn first so that the body, whose top edge runs through the handle's centre
// line, hides both ends of the arc. The clasp comes last.
void symBag(cairo_t* cr, double cx, double cy, double s) {
  // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle.
  cairo_arc(cr, cx, cy - s * 0.25, s * 0.18, kPi, 2 * kPi);
  setRgb(cr, kInk);
  // The ink is set by hand here, not through inkStroke, so that it scales with the symbol: for s =
  // 54 the dark line is 6.5 px and the brown one 3.2 px, where inkStroke would add a fixed 5 px.
  cairo_set_line_width(cr, s * 0.12);
  cairo_stroke_preserve(cr);
  setRgb(cr, hex(0xc08040));
  cairo_set_line_width(cr, s * 0.06);
  cairo_stroke(cr);
  roundRect(cr, cx - s * 0.38, cy - s * 0.25, s * 0.76, s * 0.62, s * 0.15);
  inkFill(cr, hex(0xb06a30));
  roundRect(cr, cx - s * 0.12, cy - s * 0.08, s * 0.24, s * 0.16, 3);
  inkFill(cr, kGold);
}

// Both arms go into one path so that inkStroke lays all the ink before any white and the crossing
// stays clean.
void symPlus(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.3, cy);
  cairo_line_to(cr, cx + s * 0.3, cy);
  cairo_move_to(cr, cx, cy - s * 0.3);
  cairo_line_to(cr, cx, cy + s * 0.3);
  inkStroke(cr, kWhite, s * 0.16);
}

// One open line of three points. The round join set by inkStroke softens the corner at the bottom,
// and the right arm reaches higher than the left one starts.
void symCheck(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.3, cy);
  cairo_line_to(cr, cx - s * 0.08, cy + s * 0.24);
  cairo_line_to(cr, cx + s * 0.32, cy - s * 0.26);
  inkStroke(cr, kWhite, s * 0.14);
}

// The two diagonals are separate subpaths of one stroke, for the same clean crossing as in
// symPlus.
void symCross(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.25, cy - s * 0.25);
  cairo_line_to(cr, cx + s * 0.25, cy + s * 0.25);
  cairo_move_to(cr, cx + s * 0.25, cy - s * 0.25);
  cairo_line_to(cr, cx - s * 0.25, cy + s * 0.25);
  inkStroke(cr, kWhite, s * 0.14);
}

// Builds one arrow pointing right and flips it through the sign of dir: 1 points right and -1
// points left. Zero is not allowed, because it would make the matrix impossible to invert and put
// the cairo context into an error state.
void symArrow(cairo_t* cr, double cx, double cy, double s, double dir) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, dir, 1);
  cairo_move_to(cr, s * 0.38, 0);
  cairo_line_to(cr, -s * 0.05, -s * 0.36);
  cairo_line_to(cr, -s * 0.05, -s * 0.14);
  cairo_line_to(cr, -s * 0.38, -s * 0.14);
  cairo_line_to(cr, -s * 0.38, s * 0.14);
  cairo_line_to(cr, -s * 0.05, s * 0.14);
  cairo_line_to(cr, -s * 0.05, s * 0.36);
  cairo_close_path(cr);
  // The mirrored path survives the restore, and the outline is then stroked in the caller's space
  // at its normal width.
  cairo_restore(cr);
  inkFill(cr, kWhite);
}

// Draws two joined notes on a grid where s = 60 means scale 1. Heads, stems and beam are five
// overlapping subpaths that inkFill turns into one silhouette. s must not be zero, because it is
// used as a scale.
void symNote(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s / 60, s / 60);
  cairo_new_path(cr);
  cairo_arc(cr, -14, 16, 9, 0, 2 * kPi);
  // Each new subpath drops the current point. Otherwise the second arc would be tied to the first
  // by a line, which would show up as a sliver in the fill.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 14, 10, 9, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, -8, -22, 5, 38);
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, 20, -28, 5, 38);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -8, -22);
  cairo_line_to(cr, 25, -28);
  cairo_line_to(cr, 25, -18);
  cairo_line_to(cr, -8, -12);
  cairo_close_path(cr);
  // Restored before inking, so the outline keeps its full 4 px even for a small note; symGuitar,
  // which inks inside its scaled space, does the opposite.
  cairo_restore(cr);
  inkFill(cr, c);
}

// The cone is one closed outline facing right. The sound waves are open arcs drawn afterwards in
// the same colour.
void symSpeaker(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_move_to(cr, cx - s * 0.35, cy - s * 0.12);
  cairo_line_to(cr, cx - s * 0.15, cy - s * 0.12);
  cairo_line_to(cr, cx + s * 0.08, cy - s * 0.32);
  cairo_line_to(cr, cx + s * 0.08, cy + s * 0.32);
  cairo_line_to(cr, cx - s * 0.15, cy + s * 0.12);
  cairo_line_to(cr, cx - s * 0.35, cy + s * 0.12);
  cairo_close_path(cr);
  inkFill(cr, c);
  for (int i = 0; i < 2; ++i) {
    cairo_new_path(cr);
    // The arcs open to the right, 0.8 radians above and below the axis. At s = 46 their radii are
    // 7.4 and 13.8 px, around a point just right of the cone's mouth.
    cairo_arc(cr, cx + s * 0.1, cy, s * (0.16 + i * 0.14), -0.8, 0.8);
    inkStroke(cr, c, s * 0.06);
  }
}

// Red stroke from upper left to lower right for the "off" switches. It has to be drawn after the
// symbol it crosses out.
void slash(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.36, cy - s * 0.36);
  cairo_line_to(cr, cx + s * 0.36, cy + s * 0.36);
  inkStroke(cr, hex(0xff3030), s * 0.1);
}

// The shackle is stroked first and its legs end at cy + 0.02s, just below the top of the body at
// cy. The body is painted over those ends, so the shackle seems to enter it.
void symLock(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - s * 0.1, s * 0.2, kPi, 2 * kPi);
  cairo_line_to(cr, cx + s * 0.2, cy + s * 0.02);
  // The arc runs from left to right, so the right leg simply continues it. The left leg needs its
  // own move, and the round caps of inkStroke hide the join with the start of the arc.
  cairo_move_to(cr, cx - s * 0.2, cy + s * 0.02);
  cairo_line_to(cr, cx - s * 0.2, cy - s * 0.1);
  inkStroke(cr, hex(0xc0c4cc), s * 0.08);
  roundRect(cr, cx - s * 0.3, cy, s * 0.6, s * 0.42, s * 0.08);
  inkFill(cr, kGold);
  cairo_arc(cr, cx, cy + s * 0.17, s * 0.06, 0, 2 * kPi);
  setRgb(cr, kInk);
  cairo_fill(cr);
}

// The jaw overlaps the head on purpose: the head reaches down to cy + 0.25s and the jaw starts at
// cy + 0.12s. They are inked one after the other, so the jaw's outline stays visible across the
// head.
void symSkull(cairo_t* cr, double cx, double cy, double s) {
  cairo_arc(cr, cx, cy - s * 0.05, s * 0.3, 0, 2 * kPi);
  inkFill(cr, hex(0xf0ece0));
  roundRect(cr, cx - s * 0.16, cy + s * 0.12, s * 0.32, s * 0.2, 4);
  inkFill(cr, hex(0xf0ece0));
  // Stepping by 2 visits -1 and 1 only, which mirrors the eye sockets about cx. The same idiom
  // draws the other left and right pairs below.
  for (int i = -1; i <= 1; i += 2) {
    cairo_arc(cr, cx + i * s * 0.12, cy - s * 0.05, s * 0.08, 0, 2 * kPi);
    setRgb(cr, kInk);
    cairo_fill(cr);
  }
}

// Callers pass the overall size, of which the two radii handed to star() are 45% and 20%. A size
// of 60 gives 27 and 12.
void symStar(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  star(cr, cx, cy, 5, s * 0.45, s * 0.2);
  inkFill(cr, c);
}

// The face, the inner ring and the letter all scale with s, but the ring's line stays 2 px wide.
// At s = 44 the coin's radius is 19.8 px and the ring's is 14.1 px.
void symCoin(cairo_t* cr, double cx, double cy, double s) {
  cairo_arc(cr, cx, cy, s * 0.45, 0, 2 * kPi);
  fillRadial(cr, kGold, cx, cy, s * 0.45, 3);
  cairo_arc(cr, cx, cy, s * 0.32, 0, 2 * kPi);
  setRgb(cr, shade(kGold, -0.3));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  label(cr, "B", cx, cy, s * 0.42, shade(kGold, -0.2), 1.5);
}

// The triangle reaches further right (0.32s) than left (0.22s), which puts its centre of area near
// cx; centring its bounding box would make it look pushed to the left.
void symPlay(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.22, cy - s * 0.3);
  cairo_line_to(cr, cx + s * 0.32, cy);
  cairo_line_to(cr, cx - s * 0.22, cy + s * 0.3);
  cairo_close_path(cr);
  inkFill(cr, kWhite);
}

// The right half is drawn downwards and the left half mirrors it back up to the tip. The widest
// point is 0.34s from the axis at cy + 0.16s, below the centre, so the drop looks heavy at the
// bottom.
void symDrop(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy - s * 0.48);
  cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.14, cx + s * 0.34, cy, cx + s * 0.34, cy + s * 0.16);
  cairo_curve_to(cr, cx + s * 0.34, cy + s * 0.38, cx + s * 0.18, cy + s * 0.48, cx, cy + s * 0.48);
  cairo_curve_to(cr, cx - s * 0.18, cy + s * 0.48, cx - s * 0.34, cy + s * 0.38, cx - s * 0.34, cy + s * 0.16);
  cairo_curve_to(cr, cx - s * 0.34, cy, cx - s * 0.2, cy - s * 0.14, cx, cy - s * 0.48);
  cairo_close_path(cr);
  inkFill(cr, hex(0xa8d8ff));
}

// A white dial of radius r, its hands at ten past twelve.
void symClock(cairo_t* cr, double cx, double cy, double r, Rgb hands, double width) {
  disc(cr, cx, cy, r, hex(0xf0f0f0));
  cairo_move_to(cr, cx, cy);
  // The hands are fractions of a dial of radius 31, so at that size the long hand is exactly 20
  // px. On the time-up title, with r = 38, it grows to 24.5 px. The stroke width does not scale,
  // which is why each caller passes its own.
  cairo_line_to(cr, cx, cy - r * 20 / 31);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 14 / 31, cy + r * 6 / 31);
  inkStroke(cr, hands, width);
}

// Roof and walls form a single outline. The eaves stand 0.12s beyond the walls on each side, and
// the shape has no inner lines.
void symHome(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy - s * 0.36);
  cairo_line_to(cr, cx + s * 0.36, cy - s * 0.02);
  cairo_line_to(cr, cx + s * 0.24, cy - s * 0.02);
  cairo_line_to(cr, cx + s * 0.24, cy + s * 0.32);
  cairo_line_to(cr, cx - s * 0.24, cy + s * 0.32);
  cairo_line_to(cr, cx - s * 0.24, cy - s * 0.02);
  cairo_line_to(cr, cx - s * 0.36, cy - s * 0.02);
  cairo_close_path(cr);
  inkFill(cr, kWhite);
}

// Draws an almost closed ring and then an arrowhead over its end. The head is filled after the
// ring is stroked, so it covers the ring's round cap.
void symRestart(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  // The arc starts at 0.6 and stops 0.3 short of a full turn, which leaves a gap of 0.9 radians on
  // the right-hand side for the arrowhead.
  cairo_arc(cr, cx, cy, s * 0.26, 0.6, 2 * kPi - 0.3);
  inkStroke(cr, kWhite, s * 0.1);
  // This is the end point of the arc: -0.3 and 2 pi - 0.3 are the same angle. With s = 44 it lies
  // 10.9 px right of the centre and 3.4 px above it. Changing the end angle or the radius of the
  // arc means changing it here as well.
  double ax = cx + s * 0.26 * std::cos(-0.3), ay = cy + s * 0.26 * std::sin(-0.3);
  cairo_move_to(cr, ax - s * 0.16, ay - s * 0.02);
  cairo_line_to(cr, ax + s * 0.12, ay - s * 0.12);
  cairo_line_to(cr, ax + s * 0.04, ay + s * 0.16);
  cairo_close_path(cr);
  inkFill(cr, kWhite);
}

// A cog: eight teeth around a ring.
void symGear(cairo_t* cr, double cx, double cy, double s) {
  const int teeth = 8;
  const double outer = s * 0.42, inner = s * 0.32;
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 2; ++i) {
    // The circle is split into 16 equal sectors of pi / 8, even ones at the outer radius and odd
    // ones at the inner. Each sector adds its two end points, and the straight line to the next
    // sector forms the flank of a tooth. A tooth's tip spans 0.393 - 2 * 0.12 = 0.153 radians.
    const double a0 = (i - 0.5) * kPi / teeth, a1 = (i + 0.5) * kPi / teeth;
    const double r = i % 2 ? inner : outer;
    const double w = i % 2 ? 0 : 0.12;  // teeth a little narrower at the tip
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a0 + w), cy + r * std::sin(a0 + w));
    cairo_line_to(cr, cx + r * std::cos(a0 + w), cy + r * std::sin(a0 + w));
    cairo_line_to(cr, cx + r * std::cos(a1 - w), cy + r * std::sin(a1 - w));
  }
  cairo_close_path(cr);
  // Starts the hub as a separate outline; otherwise a line would run to it from the rim.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, s * 0.13, 2 * kPi, 0);
  // Under the even-odd rule the area inside both outlines counts as outside, so the hub becomes a
  // real hole through which the button shows, and not a white dot.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  inkFill(cr, kWhite);
  // The rule stays on the context, so it goes back to cairo's default. Shapes made of overlapping
  // subpaths, such as the guitar's body, would get holes where the parts overlap under the
  // even-odd rule.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// --- skill icons ------------------------------------------------------------

void skillFrame(cairo_t* cr, int s, Rgb c) {
  // Every skill icon starts with this square. The 3 px inset and the corner of 0.2s are repeated
  // by the ui/btn/skill_mask picture (90 px square, corner 19, on 96 px), so a change here should
  // be made there too or the cooldown overlay will no longer match the icon's edge.
  roundRect(cr, 3, 3, s - 6, s - 6, s * 0.2);
  // The glow runs from a 4 px core out to 0.7s, close to the distance from centre to corner, so
  // the darkest tone is only approached in the corners.
  cairo_pattern_t* g = cairo_pattern_create_radial(s / 2.0, s / 2.0, 4, s / 2.0, s / 2.0, s * 0.7);
  Rgb l = shade(c, 0.3), d = shade(c, -0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
  cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern after cairo_set_source, so this one can be
  // released at once. The source changes to ink only on the next line.
  cairo_pattern_destroy(g);
  setRgb(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  roundRect(cr, 8, 8, s - 16, s - 16, s * 0.16);
  setRgb(cr, kGold, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void icon2001(cairo_t* cr, int s) {  // spinning strike: a whirl around a guitar
  skillFrame(cr, s, hex(0x2a70c0));
  // Three open arcs, each 0.07s wider than the last, started 2.1 radians further round and
  // sweeping 3.6 radians. The staggered starts make the rings look like they spin, and the mix
  // towards white makes the outer ones paler.
  for (int k = 0; k < 3; ++k) {
    cairo_new_path(cr);
    cairo_arc(cr, s / 2.0, s / 2.0, s * (0.22 + k * 0.07), k * 2.1, k * 2.1 + 3.6);
    inkStroke(cr, mix(hex(0x80e0ff), kWhite, k * 0.3), s * 0.04);
  }
  // Drawn after the arcs so that the guitar covers their inner parts.
  symGuitar(cr, s / 2.0, s / 2.0, s * 0.5);
}

void icon2002(cairo_t* cr, int s) {  // ground slam sound wave
  skillFrame(cr, s, hex(0x1a8a9a));
  for (int k = 0; k < 3; ++k) {
    cairo_new_path(cr);
    // All waves share a centre at the lower left and sweep from almost straight up to just below
    // the horizontal, so they spread up and to the right. The radii are 0.18s, 0.32s and 0.46s.
    cairo_arc(cr, s * 0.3, s * 0.72, s * (0.18 + k * 0.14), -1.3, 0.1);
    inkStroke(cr, mix(hex(0x40e0ff), kWhite, k * 0.3), s * 0.05);
  }
  symNote(cr, s * 0.62, s * 0.4, s * 0.42, hex(0xb0f4ff));
}

void icon2003(cairo_t* cr, int s) {  // twin records
  skillFrame(cr, s, hex(0xc07a10));
  for (int k = 0; k < 2; ++k) {
    // The records sit at (0.35s, 0.6s) and (0.65s, 0.4s). Their centres are about 0.36s apart with
    // radii of 0.19s, so the second one slightly overlaps the first.
    double cx = s * (0.35 + k * 0.3), cy = s * (0.6 - k * 0.2);
    cairo_arc(cr, cx, cy, s * 0.19, 0, 2 * kPi);
    fillRadial(cr, hex(0x2a2a30), cx, cy, s * 0.19, 3);
    cairo_arc(cr, cx, cy, s * 0.07, 0, 2 * kPi);
    fillRadial(cr, kGold, cx, cy, s * 0.07, 1.5);
  }
  // The spark is placed at the midpoint between the two record centres, where the discs touch, and
  // must come after both.
  star(cr, s * 0.5, s * 0.5, 8, s * 0.12, s * 0.05);
  setRgb(cr, hex(0xfff0a0));
  cairo_fill(cr);
}

// The bolt is a single closed outline of six corners, all given as fractions of s.
void icon2004(cairo_t* cr, int s) {  // power chord: lightning
  skillFrame(cr, s, hex(0x8a2ab0));
  cairo_move_to(cr, s * 0.58, s * 0.14);
  cairo_line_to(cr, s * 0.3, s * 0.54);
  cairo_line_to(cr, s * 0.48, s * 0.54);
  cairo_line_to(cr, s * 0.38, s * 0.86);
  cairo_line_to(cr, s * 0.72, s * 0.42);
  cairo_line_to(cr, s * 0.53, s * 0.42);
  cairo_close_path(cr);
  inkFill(cr, hex(0xffe040));
}

// A faint line: a wide dark stroke under a thin light one.
void faintStroke(cairo_t* cr, double inkAlpha, double inkWidth, double whiteAlpha, double whiteWidth) {
  setRgb(cr, kInk, inkAlpha);
  // The path has to survive the dark stroke so that the light one can run along its middle. The
  // second stroke then consumes it. Cap and dash are taken as the caller set them.
  cairo_set_line_width(cr, inkWidth);
  cairo_stroke_preserve(cr);
  setRgb(cr, kWhite, whiteAlpha);
  cairo_set_line_width(cr, whiteWidth);
  cairo_stroke(cr);
}

// An empty skill slot: a faint dashed outline and a plus, clear in the
// middle so the fight shows through it.
void iconNull(cairo_t* cr, int s) {
  const double c = s / 2.0;
  cairo_new_path(cr);
  cairo_arc(cr, c, c, s * 0.40, 0, 2 * kPi);
  // 7 px on and 6 px off. The dash applies to both passes of faintStroke, so the dark and the
  // light dashes line up. The cap is still cairo's flat default here; round caps on a 5 px line
  // would lengthen each dash by 5 px and nearly close the gaps.
  const double dash[] = {7, 6};
  cairo_set_dash(cr, dash, 2, 0);
  faintStroke(cr, 0.35, 5, 0.7, 2.5);
  // An empty dash list brings back solid lines, without which the short arms of the plus would be
  // broken up as well.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 2; ++k) {
    cairo_new_path(cr);
    // Half the length of an arm: 11.5 px on a 96 px slot, well inside the dashed ring of radius
    // 38.4 px.
    const double a = s * 0.12;
    if (k == 0) {
      cairo_move_to(cr, c - a, c);
      cairo_line_to(cr, c + a, c);
    } else {
      cairo_move_to(cr, c, c - a);
      cairo_line_to(cr, c, c + a);
    }
    faintStroke(cr, 0.3, 6, 0.6, 3);
  }
  // Puts back cairo's default cap, as the dash was put back above, so nothing leaks to later
  // drawing on this context.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// --- bars -------------------------------------------------------------------

void barBack(cairo_t* cr, double w, double h) {
  // The track is inset by 1.5 px to keep its edge on the picture. Fills are separate, smaller
  // pictures: the hero's health fill is 252 by 18 against a back of 260 by 26, which leaves a 4 px
  // border all round when it is centred. Resizing one of a pair means resizing the other.
  roundRect(cr, 1.5, 1.5, w - 3, h - 3, h * 0.45);
  fillShaded(cr, hex(0x2a2230), 0, 0, 0, h, 3, -0.1, 0.1);
}

void barFill(cairo_t* cr, double w, double h, Rgb c) {
  // Square ends so a horizontal fill amount cuts it cleanly.
  cairo_rectangle(cr, 0, 0, w, h);
  fillShaded(cr, c, 0, 0, 0, h, 0, 0.45, -0.35);
  // The gloss band runs from 15% to 37% of the height, across the full width. It is square at the
  // ends like the fill, so cutting the picture at any point leaves the same cross-section.
  cairo_rectangle(cr, 0, h * 0.15, w, h * 0.22);
  setRgb(cr, kWhite, 0.35);
  cairo_fill(cr);
}

// Stacks three tongues on the base line by, each narrower and lower than the one behind it: red,
// orange, then pale yellow. Only phase changes the sway of the tips, so the same arguments give
// the same picture, and a series of phases gives an animation.
void flame(cairo_t* cr, double cx, double by, double h, double phase) {
  for (int layer = 0; layer < 3; ++layer) {
    // k takes the values 1, 0.7 and 0.4, so with by = 96 and h = 90 the tips stand at y = 6, 33
    // and 60. Adding the layer to the phase makes the tongues lean out of step with each other.
    // The tip moves at most 6% of h to either side.
    double k = 1 - layer * 0.3, sway = std::sin(phase + layer) * h * 0.06;
    cairo_move_to(cr, cx - h * 0.3 * k, by);
    cairo_curve_to(cr, cx - h * 0.45 * k, by - h * 0.5 * k, cx + sway - h * 0.1, by - h * 0.6 * k, cx + sway,
                   by - h * k);
    cairo_curve_to(cr, cx + sway + h * 0.15, by - h * 0.6 * k, cx + h * 0.45 * k, by - h * 0.45 * k,
                   cx + h * 0.3 * k, by);
    cairo_close_path(cr);
    Rgb c = layer == 0 ? hex(0xe03010) : layer == 1 ? hex(0xff9020) : hex(0xfff0a0);
    setRgb(cr, c, 0.95);
    cairo_fill_preserve(cr);
    // Only the outermost tongue gets an ink line; the inner ones are meant to blend into it.
    if (layer == 0) {
      setRgb(cr, kInk, 0.7);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    } else {
      // The fill kept the path, and no stroke has consumed it in this branch. Without this, the
      // next tongue would be added to the old path and both would be painted in its colour.
      cairo_new_path(cr);
    }
  }
}

// --- level select -------------------------------------------------------------

void levelBadge(cairo_t* cr, int s, Rgb c, const std::string& text, bool locked, bool boss, int bossK) {
  // Shared by ordinary and boss levels, open or locked. When locked is set, the colour c, the text
  // and bossK have no effect: the badge turns grey and shows a padlock. The text is used only for
  // an open ordinary level and bossK only for an open boss level.
  double r = s * 0.42, cx = s / 2.0, cy = s / 2.0;
  // The star goes behind the disc. At s = 110 it is given an outer radius of 51.7 px around a
  // centre at 55, which leaves about 3 px to the edge of the picture.
  if (boss) {
    star(cr, cx, cy, 8, r * 1.12, r * 0.9, 0.2);
    fillShaded(cr, locked ? hex(0x5a5a62) : hex(0xc02828), 0, 0, s, s, 3);
  }
  // A boss disc is shrunk to 88% so that the points of the star stand out around it.
  disc(cr, cx, cy, r * (boss ? 0.88 : 1.0), locked ? hex(0x70707a) : c);
  // The padlock is tested before the boss case, so a locked boss keeps its star but shows neither
  // skull nor number.
  if (locked) {
    symLock(cr, cx, cy - s * 0.02, s * 0.5);
  } else if (boss) {
    symSkull(cr, cx, cy - s * 0.04, s * 0.5);
    // bossK counts from 0 and is shown counting from 1, so 2 is printed as "3". A negative value
    // leaves the number out, for pictures on which the scene writes its own.
    if (bossK >= 0) label(cr, std::to_string(bossK + 1), cx + r * 0.6, cy + r * 0.6, s * 0.2, kGold, 2);
  } else {
    label(cr, text, cx, cy, s * 0.34, kWhite, 3);
  }
}

}  // namespace

// Appends to the list and draws nothing itself; the pictures are made when a job's function is
// called with an Output. Those functions capture nothing and their tables are static or local to
// them, so they remain valid after this returns. Inner lambdas take loop values by copy for the
// same kind of reason. The path given to each picture must stay unique, and the notes describe how
// the game uses it.
void addUiJobs(std::vector<Job>& jobs) {
  // Battle buttons.
  jobs.push_back({"ui/btn", [](Output& out) {
                    // Round buttons put the disc a pixel or two above the centre of the picture,
                    // to make room for the shadow that disc() drops below. The symbol uses the
                    // same centre as its disc.
                    one(out, "ui/btn/attack", 150, 150, "attack button", [](cairo_t* cr) {
                      disc(cr, 75, 73, 70, hex(0x3050c0));
                      symGuitar(cr, 75, 73, 90);
                    });
                    one(out, "ui/btn/skill_ring", 110, 110,
                        "frame around a skill button (the icon comes from button/<id>)", [](cairo_t* cr) {
                          // The inner circle is traced the other way round, so under the winding
                          // rule the two directions cancel and the middle stays open. Tracing both
                          // the same way would give a solid gold disc over the icon. The opening
                          // is 84 px across.
                          cairo_arc(cr, 55, 55, 50, 0, 2 * kPi);
                          cairo_arc_negative(cr, 55, 55, 42, 2 * kPi, 0);
                          fillShaded(cr, kGold, 0, 0, 110, 110, 3);
                        });
                    one(out, "ui/btn/skill_mask", 96, 96,
                        "cooldown / no-mana overlay of a skill button (child \"mask\", filled radially)",
                        [](cairo_t* cr) {
                          // Same inset and nearly the same corner as skillFrame at 96 px (19
                          // against 19.2), so the shade covers the icon and nothing beyond it.
                          roundRect(cr, 3, 3, 90, 90, 19);
                          setRgb(cr, {0, 0, 0}, 0.62);
                          cairo_fill(cr);
                        });
                    one(out, "ui/btn/pause", 80, 80, "pause button", [](cairo_t* cr) {
                      disc(cr, 40, 38, 36, hex(0x4a5ad0));
                      symBars(cr, 40, 38, 38);
                    });
                    one(out, "ui/btn/btn_Shop", 90, 90, "knapsack button (btn_Shop); potions fly into it",
                        [](cairo_t* cr) {
                          disc(cr, 45, 43, 41, hex(0xe09020));
                          symBag(cr, 45, 45, 54);
                        });
                    one(out, "ui/btn/plus", 56, 56, "\"+\" button of the attribute window", [](cairo_t* cr) {
                      disc(cr, 28, 27, 25, hex(0x30a050));
                      symPlus(cr, 28, 27, 32);
                    });
                    one(out, "ui/btn/icon_home", 80, 80, "round menu button (house)", [](cairo_t* cr) {
                      disc(cr, 40, 38, 36, hex(0x5a6a8a));
                      symHome(cr, 40, 38, 44);
                    });
                    one(out, "ui/btn/icon_restart", 80, 80, "round restart button", [](cairo_t* cr) {
                      disc(cr, 40, 38, 36, hex(0xe09020));
                      symRestart(cr, 40, 38, 44);
                    });
                    one(out, "ui/btn/icon_confirm", 80, 80, "round confirm button (tick)", [](cairo_t* cr) {
                      disc(cr, 40, 38, 36, hex(0x30a050));
                      symCheck(cr, 40, 38, 44);
                    });
                    one(out, "ui/btn/settings", 80, 80, "settings button (cog) of the main menu and the pause panel",
                        [](cairo_t* cr) {
                          disc(cr, 40, 38, 36, hex(0x5a6a8a));
                          symGear(cr, 40, 38, 46);
                        });
                    one(out, "ui/btn/key", 132, 36, "a binding's slot on the settings screen (the key's name drawn over it)",
                        [](cairo_t* cr) {
                          // The shadow is the same shape moved 2 px down and ends at y = 34 of 36.
                          roundRect(cr, 2, 4, 128, 30, 8);
                          setRgb(cr, kInk, 0.5);
                          cairo_fill(cr);
                          roundRect(cr, 2, 2, 128, 30, 8);
                          fillShaded(cr, hex(0x3a4a70), 2, 2, 2, 32, 2, 0.3, -0.25);
                        });
                    one(out, "ui/btn/close", 64, 64, "close (X) button of a window", [](cairo_t* cr) {
                      disc(cr, 32, 31, 29, hex(0xc83030));
                      symCross(cr, 32, 31, 34);
                    });
                    one(out, "ui/btn/mana_badge", 76, 42,
                        "mana cost badge on a skill button's rim (child \"cost\"; the number drawn over its right)",
                        [](cairo_t* cr) {
                          // A corner of 18 is half the height of 36, which gives fully round ends.
                          // The drop is kept near x = 17 at the left, so the right part is free
                          // for the number.
                          roundRect(cr, 3, 3, 70, 36, 18);
                          fillShaded(cr, hex(0x2a60d8), 0, 3, 0, 39, 2.5, 0.3, -0.3);
                          symDrop(cr, 17, 21, 24);
                        });
                    struct Txt {
                      const char* path;
                      const char* text;
                      uint32_t c;
                      const char* what;
                    };
                    // Buttons that differ only in path, caption, colour and note. They share one
                    // size and one drawing, so a new text button needs just another row here.
                    static const Txt txt[] = {
                        {"ui/btn/confirm", "OK", 0x30a050, "confirm button"},
                        {"ui/btn/cancel", "CANCEL", 0xc83030, "cancel button"},
                        {"ui/btn/load", "LOAD", 0x2a80d0, "load-skill button"},
                        {"ui/btn/unload", "UNLOAD", 0x8a5ab0, "unload-skill button"},
                        {"ui/btn/buy", "BUY", 0xe09020, "buy button"},
                        {"ui/btn/back", "BACK", 0x5a6a8a, "back button"},
                        {"ui/btn/more", "MORE", 0x6a4ab0, "more-games button (default picture)"},
                        {"ui/btn/start", "START", 0xd83030, "main-menu start button"},
                        {"ui/btn/resume", "RESUME", 0x30a050, "pause panel: resume"},
                        {"ui/btn/restart", "RETRY", 0xe09020, "pause / results panel: restart the level"},
                        {"ui/btn/home", "MENU", 0x5a6a8a, "pause panel: back to the main menu"},
                        {"ui/btn/next", "NEXT", 0x2a80d0, "results panel: continue"},
                        {"ui/btn/revive", "REVIVE", 0x30a050, "revive window: watch a video to revive"},
                        {"ui/btn/blank", "", 0x2a80d0, "blank button for a text label (Load / UnLoad)"},
                    };
                    for (const Txt& t : txt) {
                      // t is copied into the lambda. The copy holds pointers to string literals,
                      // which live as long as the program, so it does not depend on the loop
                      // variable. The caption's centre at y = 31 is the middle of the pill, 4 + 54
                      // / 2.
                      one(out, t.path, 180, 64, t.what, [t](cairo_t* cr) {
                        pill(cr, 4, 4, 172, 54, hex(t.c));
                        label(cr, t.text, 90, 31, 24, kWhite, 3);
                      });
                    }
                    struct Tab {
                      const char* name;
                      const char* text;
                    };
                    static const Tab tabs[] = {{"attr", "HERO"}, {"skill", "SKILLS"}, {"shop", "SHOP"}, {"pack", "PACK"}};
                    for (const Tab& t : tabs) {
                      // Each tab is made twice, as "_off" and then "_on". The two differ only in
                      // background and text colour, so switching between them does not move
                      // anything.
                      for (int on = 0; on < 2; ++on) {
                        std::string p = std::string("ui/btn/tab_") + t.name + (on ? "_on" : "_off");
                        one(out, p, 150, 56,
                            std::string("knapsack tab \"") + t.text + "\", " + (on ? "selected" : "not selected"),
                            [t, on](cairo_t* cr) {
                              // The shape is 60 px high from y = 4 on a picture only 56 px high,
                              // so its last 8 px fall off the bottom. That removes the lower edge
                              // and most of the bottom rounding, and the tab appears to grow out
                              // of the window under it.
                              roundRect(cr, 4, 4, 142, 60, 16);
                              fillShaded(cr, on ? hex(0xe09020) : hex(0x6a5a4a), 0, 4, 0, 56, 3, 0.35, -0.3);
                              label(cr, t.text, 75, 31, 22, on ? kWhite : hex(0xc8c0b0), 3);
                            });
                      }
                    }
                    // Two switches with two states each give four pictures: music_off, music_on,
                    // sound_off and sound_on. kind 0 is music and 1 is sound, both in the path and
                    // in the choice of symbol.
                    for (int kind = 0; kind < 2; ++kind) {
                      for (int on = 0; on < 2; ++on) {
                        std::string p = std::string("ui/btn/") + (kind ? "sound" : "music") + (on ? "_on" : "_off");
                        one(out, p, 80, 80,
                            std::string(kind ? "sound" : "music") + " switch, " + (on ? "open (on)" : "closed (off)"),
                            [kind, on](cairo_t* cr) {
                              disc(cr, 40, 38, 36, on ? hex(0x30a050) : hex(0x70707a));
                              if (kind)
                                symSpeaker(cr, 40, 38, 46, kWhite);
                              else
                                symNote(cr, 40, 38, 40, kWhite);
                              // The strike goes over the symbol and only on the "off" picture, so
                              // the state can be read from the shape as well as from the grey
                              // disc.
                              if (!on) slash(cr, 40, 38, 46);
                            });
                      }
                    }
                  }});
  jobs.push_back({"ui/joystick", [](Output& out) {
                    one(out, "ui/joystick/base", 200, 200, "joystick base", [](cairo_t* cr) {
                      cairo_arc(cr, 100, 100, 95, 0, 2 * kPi);
                      setRgb(cr, {0, 0, 0}, 0.35);
                      cairo_fill_preserve(cr);
                      setRgb(cr, kWhite, 0.6);
                      cairo_set_line_width(cr, 4);
                      cairo_stroke(cr);
                      // One triangle pointing right is turned by quarter turns to mark the four
                      // directions. Save and restore keep the turns from adding up, and the tips
                      // at radius 80 stay inside the rim at 95.
                      for (int k = 0; k < 4; ++k) {
                        cairo_save(cr);
                        cairo_translate(cr, 100, 100);
                        cairo_rotate(cr, k * kPi / 2);
                        cairo_move_to(cr, 80, 0);
                        cairo_line_to(cr, 66, -10);
                        cairo_line_to(cr, 66, 10);
                        cairo_close_path(cr);
                        setRgb(cr, kWhite, 0.7);
                        cairo_fill(cr);
                        cairo_restore(cr);
                      }
                    });
                    one(out, "ui/joystick/center", 90, 90, "joystick knob at rest (center)", [](cairo_t* cr) {
                      disc(cr, 45, 44, 40, hex(0x8090a8));
                    });
                    one(out, "ui/joystick/center_drag", 100, 100, "joystick knob while dragged (center_drag)",
                        [](cairo_t* cr) {
                          // A glow that fades from 0.8 alpha at radius 20 to nothing at 50, the
                          // edge of the 100 px picture. The knob drawn next hides the middle, so
                          // what remains visible is a halo that starts at about 0.27 alpha beside
                          // the knob.
                          cairo_pattern_t* g = cairo_pattern_create_radial(50, 50, 20, 50, 50, 50);
                          cairo_pattern_add_color_stop_rgba(g, 0, 0.4, 0.8, 1, 0.8);
                          cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.8, 1, 0);
                          cairo_set_source(cr, g);
                          cairo_paint(cr);
                          cairo_pattern_destroy(g);
                          disc(cr, 50, 49, 40, hex(0x40a0f0));
                        });
                  }});
  jobs.push_back({"ui/bar", [](Output& out) {
                    one(out, "ui/bar/hp_back", 260, 26, "hero health bar, back", [](cairo_t* cr) { barBack(cr, 260, 26); });
                    one(out, "ui/bar/hp_fill", 252, 18, "hero health bar, fill (cut horizontally)",
                        [](cairo_t* cr) { barFill(cr, 252, 18, hex(0xe02828)); });
                    one(out, "ui/bar/mp_back", 220, 22, "hero mana bar, back", [](cairo_t* cr) { barBack(cr, 220, 22); });
                    one(out, "ui/bar/mp_fill", 212, 14, "hero mana bar, fill",
                        [](cairo_t* cr) { barFill(cr, 212, 14, hex(0x2a70f0)); });
                    one(out, "ui/bar/hero_frame", 110, 110, "hero portrait frame beside the bars", [](cairo_t* cr) {
                      disc(cr, 55, 53, 50, hex(0x2a3a6a));
                      // A small head of the hero.
                      cairo_arc(cr, 55, 58, 26, 0, 2 * kPi);
                      fillRadial(cr, hex(0xf4c7a0), 55, 58, 26, 3);
                      // The hair is a jagged outline over the top of the face. Its lower edge,
                      // near y = 50 to 52, is mostly hidden by the headband painted after it, so
                      // the order of face, hair and band matters.
                      cairo_move_to(cr, 28, 52);
                      const double sp[][2] = {{26, 30}, {40, 38}, {44, 18}, {56, 32}, {66, 14}, {72, 32}, {86, 26}, {82, 50}};
                      for (auto& p : sp) cairo_line_to(cr, p[0], p[1]);
                      cairo_close_path(cr);
                      fillShaded(cr, hex(0x24306a), 0, 14, 0, 52, 3);
                      cairo_rectangle(cr, 30, 44, 52, 7);
                      fillShaded(cr, hex(0xe02828), 0, 44, 0, 51, 2);
                      for (int i = -1; i <= 1; i += 2) {
                        cairo_arc(cr, 55 + i * 10, 60, 3.5, 0, 2 * kPi);
                        setRgb(cr, kInk);
                        cairo_fill(cr);
                      }
                      cairo_move_to(cr, 48, 72);
                      cairo_line_to(cr, 62, 72);
                      setRgb(cr, kInk);
                      cairo_set_line_width(cr, 2);
                      cairo_stroke(cr);
                    });
                    one(out, "ui/enemyBar/back", 80, 12, "enemy overhead bar, back (root image of Prefabs/Enemy/enemyBar)",
                        [](cairo_t* cr) { barBack(cr, 80, 12); });
                    // 4 px smaller than its back in both directions, for a 2 px border; the hero
                    // bars use 8 px and the boss bar 12 px in the same way.
                    one(out, "ui/enemyBar/enemyBar", 76, 8, "enemy overhead bar, fill (child \"enemyBar\")",
                        [](cairo_t* cr) { barFill(cr, 76, 8, hex(0xe83030)); });
                    one(out, "ui/bossbar/back", 420, 34, "boss bar back (both sliders sit on it)",
                        [](cairo_t* cr) { barBack(cr, 420, 34); });
                    // Both boss fills have the same size, so either one fits the same back and
                    // only the colour tells the halves of the fight apart.
                    one(out, "ui/bossbar/fill1", 408, 22, "boss bar fill above half health (slider bossBar)",
                        [](cairo_t* cr) { barFill(cr, 408, 22, hex(0xf0a020)); });
                    one(out, "ui/bossbar/fill2", 408, 22, "boss bar fill at half health or less (slider bossBar2)",
                        [](cairo_t* cr) { barFill(cr, 408, 22, hex(0xd81818)); });
                    // The base at y = 96 and the height of 90 put the tip at y = 6, within the 100
                    // px picture. The animation frames below use the same size and base, so they
                    // can replace this picture without a jump.
                    one(out, "ui/bossbar/fire", 80, 100, "flame lit on the boss bar below half health (BossBar/fire)",
                        [](cairo_t* cr) { flame(cr, 40, 96, 90, 0); });
                    one(out, "ui/bossbar/frame", 460, 60, "ornate frame over the boss bar", [](cairo_t* cr) {
                      roundRect(cr, 22, 10, 416, 40, 20);
                      // Only an outline is drawn, dark at 8 px and gold at 4 px along the same
                      // path. The middle stays transparent, and the bar underneath shows through.
                      setRgb(cr, kInk);
                      cairo_set_line_width(cr, 8);
                      cairo_stroke_preserve(cr);
                      setRgb(cr, kGold);
                      cairo_set_line_width(cr, 4);
                      cairo_stroke(cr);
                      // The end ornaments are centred on the left and right edges of the frame, x
                      // = 22 and x = 438, and are painted last to cover the line there.
                      for (int s = 0; s < 2; ++s) {
                        star(cr, s ? 438 : 22, 30, 4, 22, 8);
                        fillShaded(cr, kGold, 0, 8, 0, 52, 3);
                      }
                    });
                  }});
  {
    // Fire frames for a flickering flame (optional animation of BossBar/fire).
    jobs.push_back({"ui/bossbar/fire_anim", [](Output& out) {
                      // The frame count appears again as the 6 in the note below, and the step of
                      // the phase depends on it too, so all three must change together.
                      for (int i = 0; i < 6; ++i) {
                        cairo_surface_t* s = newSurface(80, 100);
                        cairo_t* cr = cairo_create(s);
                        // Six steps of 1.05 make 6.3, almost exactly one full turn of 2 pi, so the
                        // sway after the last frame leads back to the first. The height moves
                        // between 78 and 90 px and never exceeds that of the still flame.
                        flame(cr, 40, 96, 84 + 6 * std::sin(i * 1.1), i * 1.05);
                        // The context goes first because drawing is finished; the surface itself
                        // must live until out.png has been given it, and is released just after.
                        cairo_destroy(cr);
                        out.png("ui/bossbar/fire_anim/" + frameName("", i), s);
                        cairo_surface_destroy(s);
                      }
                      out.note({"ui/bossbar/fire_anim", "folder", 6, 80, 100, "centre",
                                "flickering boss-bar flame, loops at 10 fps"});
                    }});
  }
  jobs.push_back({"button", [](Output& out) {
                    const int s = 96;
                    // One icon for every skill of data/SkillKinds.h.
                    struct Icon {
                      int id;
                      const char* what;
                      void (*draw)(cairo_t*, int);
                    };
                    // The table ties a skill id to its note and its drawing function. A new entry
                    // in kSkillKinds needs an icon function above and a row here, or the job stops
                    // the program. A row whose id is not in kSkillKinds is simply never drawn.
                    static const Icon icons[] = {{2001, "spinning strike", icon2001},
                                                 {2002, "ground-slam sound wave", icon2002},
                                                 {2003, "record burst", icon2003},
                                                 {2004, "power chord", icon2004}};
                    for (const SkillKind& k : kSkillKinds) {
                      const Icon* icon =
                          std::find_if(std::begin(icons), std::end(icons), [&](const Icon& i) { return i.id == k.id; });
                      // A missing icon ends the whole run with status 1 and names the skill on
                      // stderr, so the gap shows up when the art is made and not as an empty
                      // button in the game.
                      if (icon == std::end(icons)) {
                        std::fprintf(stderr, "bb_artgen: no icon for skill %d (button in content/art/Ui.cpp)\n", k.id);
                        std::exit(1);
                      }
                      const std::string id = std::to_string(k.id);
                      // The function pointer is copied into the lambda by its initialiser. s needs
                      // no capture because it is a constant known at compile time; turning it into
                      // an ordinary variable would stop this from compiling.
                      one(out, "button/" + id, s, s, "skill icon " + id + ": " + icon->what,
                          [draw = icon->draw](cairo_t* cr) { draw(cr, s); });
                    }
                    one(out, "button/null", s, s, "empty skill button: dashed outline and plus, clear inside", [](cairo_t* cr) { iconNull(cr, s); });
                  }});
  jobs.push_back({"Drug/Drug", [](Output& out) {
                    const int cell = 96;
                    // All potions share one strip of square cells, kPotionCount wide and one high,
                    // so this job handles its own surface where most others go through one().
                    cairo_surface_t* s = newSurface(cell * kPotionCount, cell);
                    cairo_t* cr = cairo_create(s);
                    std::ostringstream sheet;
                    std::string names;
                    // Picture, sheet line and note are all derived from the same k. Reordering
                    // kPotionKinds therefore moves the sprite and its entry together, and look-up
                    // by name keeps working.
                    for (int k = 0; k < kPotionCount; ++k) {
                      PotionLook pk = potionLook(kPotionKinds[k]);
                      // Each potion is centred in its cell: for k = 2 that is x = 2 * 96 + 48 =
                      // 240. The size argument grows by 10 per step of pk.size, so a value of 1
                      // passes 74.
                      drawPotion(cr, k * cell + cell / 2.0, cell / 2.0, 64 + pk.size * 10, pk);
                      // One line per sprite: name, x, y, width and height, separated by spaces.
                      // The third potion gets "192 0 96 96" after its name. The name must not
                      // contain a space, or the fields could not be told apart.
                      sheet << pk.name << " " << k * cell << " 0 " << cell << " " << cell << "\n";
                      names += (k ? ", " : "") + pk.name + " " + pk.label;
                    }
                    cairo_destroy(cr);
                    out.png("Drug/Drug", s);
                    out.text("Drug/Drug.sheet", sheet.str());
                    out.note({"Drug/Drug", "sheet", kPotionCount, cell * kPotionCount, cell, "centre",
                              "potion sheet, one 96×96 sprite a potion, named by its id (spriteName): " + names});
                    cairo_surface_destroy(s);
                  }});
  jobs.push_back({"ui/boss", [](Output& out) {
                    struct Portrait {
                      int id;
                      uint32_t bg, face, hair;
                      const char* what;
                    };
                    // Colours and a note for each boss id. The features that set the bosses apart
                    // are chosen by the same ids inside the drawing lambda below, so a new boss
                    // needs a row here and, if it should have more than a plain face, a branch
                    // there.
                    static const Portrait ps[] = {{2001, 0x3a78d8, 0xdfe8f8, 0xd8f0ff, "ice diva"},
                                                  {2002, 0xf08a20, 0xe8b48a, 0xe8b48a, "monk"},
                                                  {2003, 0xc02020, 0xf0c8a0, 0x8a5a2a, "monkey king"},
                                                  {2004, 0x2f7a3a, 0xf0b890, 0xe04020, "heavyweight"}};
                    std::string icons;
                    // Builds a list of "id→icon" pairs, separated by commas, from all boss kinds
                    // before any portrait is drawn, since every portrait's note carries the full
                    // list.
                    for (const BossKind& k : kBossKinds)
                      icons += (icons.empty() ? "" : ", ") + std::to_string(k.id) + "→" + std::to_string(k.icon);
                    for (const BossKind& k : kBossKinds) {
                      const Portrait* look =
                          std::find_if(std::begin(ps), std::end(ps), [&](const Portrait& p) { return p.id == k.id; });
                      // As with skill icons, a boss without a portrait stops the run with a
                      // message that names the id.
                      if (look == std::end(ps)) {
                        std::fprintf(stderr, "bb_artgen: no portrait for boss %d (ui/boss in content/art/Ui.cpp)\n",
                                     k.id);
                        std::exit(1);
                      }
                      // The reference only shortens the code; the lambda below captures a copy of
                      // the portrait.
                      const Portrait& p = *look;
                      one(out, "ui/boss/" + std::to_string(p.id), 110, 110,
                          std::string("boss portrait: ") + p.what + " (icon number per id: " + icons + ")",
                          [p](cairo_t* cr) {
                            disc(cr, 55, 53, 50, hex(p.bg));
                            double cx = 55, cy = 58, r = 28;
                            // Parts that belong behind the head are painted before it. Here a hair
                            // circle 1.2 times the head's radius, shifted slightly left and down,
                            // leaves a fringe around the face.
                            if (p.id == 2001) {  // long hair behind
                              cairo_arc(cr, cx - 4, cy + 4, r * 1.2, 0, 2 * kPi);
                              fillRadial(cr, hex(p.hair), cx, cy, r * 1.2, 3);
                            }
                            // The ears are centred at 0.95 of the head's radius to each side, so
                            // the head painted next covers their inner halves.
                            if (p.id == 2003) {
                              for (int s = -1; s <= 1; s += 2) {
                                cairo_arc(cr, cx + s * r * 0.95, cy - 4, 10, 0, 2 * kPi);
                                fillRadial(cr, hex(p.hair), cx + s * r, cy, 10, 3);
                              }
                            }
                            cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
                            // For this one id the large circle is fur in the hair colour, and the
                            // branch below adds a smaller face on top. The others get the skin
                            // colour straight away.
                            fillRadial(cr, p.id == 2003 ? hex(p.hair) : hex(p.face), cx, cy, r, 3);
                            if (p.id == 2003) {
                              cairo_arc(cr, cx, cy + 5, r * 0.7, 0, 2 * kPi);
                              fillRadial(cr, hex(p.face), cx, cy + 5, r * 0.7, 2);
                              // A gold band along the top of the head, from 1.1 pi to 1.9 pi,
                              // which leaves the sides free above the ears.
                              cairo_arc(cr, cx, cy - 2, r * 1.0, kPi * 1.1, kPi * 1.9);
                              setRgb(cr, kGold);
                              cairo_set_line_width(cr, 5);
                              cairo_stroke(cr);
                            }
                            if (p.id == 2001) {  // tiara
                              star(cr, cx, cy - r, 5, 12, 5);
                              fillShaded(cr, hex(0x80f0ff), 0, cy - r - 12, 0, cy - r + 12, 2);
                            }
                            if (p.id == 2002)  // head dots
                              for (int i = 0; i < 3; ++i) {
                                cairo_arc(cr, cx - 8 + i * 8, cy - r * 0.6, 2.2, 0, 2 * kPi);
                                setRgb(cr, hex(0x8a5030));
                                cairo_fill(cr);
                              }
                            if (p.id == 2004) {  // backwards cap
                              cairo_arc(cr, cx, cy - 2, r * 1.02, kPi, 2 * kPi);
                              // Closing the half circle draws its straight lower edge, so the
                              // outline of the cap runs along the forehead as well.
                              cairo_close_path(cr);
                              fillShaded(cr, hex(p.hair), 0, cy - r, 0, cy, 3);
                            }
                            // Eyes and mouth are shared by all bosses and come after hair, cap and
                            // tiara, so that nothing covers them.
                            for (int s = -1; s <= 1; s += 2) {  // angry eyes
                              cairo_arc(cr, cx + s * 10, cy + 2, 4, 0, 2 * kPi);
                              setRgb(cr, kInk);
                              cairo_fill(cr);
                              // The outer end of the brow is at cy - 8 and the inner end at cy -
                              // 4, lower on screen. That slope towards the nose gives the angry
                              // look, and multiplying by s mirrors it for the other eye.
                              cairo_move_to(cr, cx + s * 16, cy - 8);
                              cairo_line_to(cr, cx + s * 4, cy - 4);
                              cairo_set_line_width(cr, 3);
                              cairo_stroke(cr);
                            }
                            // No colour is set here: the mouth uses the ink left as the source by
                            // the eye loop. Anything inserted between the two that changes the
                            // source would recolour the mouth.
                            cairo_move_to(cr, cx - 8, cy + 15);
                            cairo_line_to(cr, cx + 8, cy + 13);
                            cairo_set_line_width(cr, 2.5);
                            cairo_stroke(cr);
                          });
                    }
                    one(out, "ui/battle/boss_warn", 520, 110, "boss warning banner", [](cairo_t* cr) {
                      cairo_move_to(cr, 30, 10);
                      cairo_line_to(cr, 510, 10);
                      cairo_line_to(cr, 490, 100);
                      cairo_line_to(cr, 10, 100);
                      cairo_close_path(cr);
                      fillShaded(cr, hex(0xc01818), 0, 10, 0, 100, 4);
                      // The dark teeth along the upper edge repeat every 44 px and are gathered
                      // into one path, filled once after the loop.
                      for (int i = 0; i < 12; ++i) {
                        cairo_move_to(cr, 30 + i * 44, 14);
                        cairo_line_to(cr, 50 + i * 44, 14);
                        cairo_line_to(cr, 40 + i * 44, 24);
                        cairo_close_path(cr);
                      }
                      setRgb(cr, hex(0x202020));
                      cairo_fill(cr);
                      label(cr, "WARNING! BOSS", 260, 58, 40, hex(0xffe040), 4);
                    });
                  }});
  jobs.push_back({"ui/result", [](Output& out) {
                    one(out, "ui/result/win", 420, 140, "win title (winTitleSprite)", [](cairo_t* cr) {
                      // Sixteen rays at steps of pi / 8 make a full turn. Each is a thin triangle
                      // from the centre, 0.08 radians to either side of its angle.
                      for (int i = 0; i < 16; ++i) {
                        double a = i * kPi / 8;
                        cairo_move_to(cr, 210, 70);
                        // The ends lie on an ellipse of 220 by 70, so the burst fills the wide
                        // banner. Sideways it passes the edge of the picture, which is 210 px from
                        // the centre, and is cut off there.
                        cairo_line_to(cr, 210 + 220 * std::cos(a - 0.08), 70 + 70 * std::sin(a - 0.08));
                        cairo_line_to(cr, 210 + 220 * std::cos(a + 0.08), 70 + 70 * std::sin(a + 0.08));
                        cairo_close_path(cr);
                      }
                      setRgb(cr, hex(0xfff0a0), 0.45);
                      // All rays are filled in one go. Filling them one by one at 0.45 alpha would
                      // let the colour build up wherever they overlap near the centre.
                      cairo_fill(cr);
                      label(cr, "VICTORY!", 210, 70, 64, hex(0xffc020), 5);
                    });
                    one(out, "ui/result/lose", 420, 140, "lose title (loseTitleSprite)", [](cairo_t* cr) {
                      label(cr, "DEFEAT", 210, 70, 64, hex(0x8090b0), 5);
                      cairo_move_to(cr, 60, 112);
                      cairo_curve_to(cr, 140, 96, 280, 128, 360, 108);
                      inkStroke(cr, hex(0x606878), 5);
                    });
                    one(out, "ui/result/timeup", 420, 140, "time-up title: the clock ran out with enemies standing",
                        [](cairo_t* cr) {
                          // The dial ends at x = 84, and the caption is centred at 252 and not at
                          // the middle of the banner, 210, to keep clear of it.
                          symClock(cr, 46, 68, 38, hex(0xd03030), 4);
                          label(cr, "TIME UP", 252, 70, 58, hex(0xffa040), 5);
                          cairo_move_to(cr, 120, 112);
                          cairo_curve_to(cr, 190, 98, 300, 126, 372, 108);
                          inkStroke(cr, hex(0x8a5a30), 5);
                        });
                    one(out, "ui/result/panel", 460, 320, "results panel (combo, coins, buttons drawn over it)",
                        [](cairo_t* cr) { panel(cr, 6, 6, 448, 304, hex(0x4a3a6a)); });
                    one(out, "ui/result/star", 64, 64, "rating star", [](cairo_t* cr) { symStar(cr, 32, 32, 60, kGold); });
                  }});
  jobs.push_back({"ui/battle", [](Output& out) {
                    one(out, "ui/battle/clock", 70, 70, "clock picture (timeImage)",
                        [](cairo_t* cr) { symClock(cr, 35, 34, 31, hex(0x303040), 3); });
                    one(out, "ui/battle/go_right", 140, 100, "go arrow, enemies wait to the right (arrow 0)",
                        [](cairo_t* cr) {
                          // At a size of 110 the arrow reaches 41.8 px to each side of x = 70. The
                          // caption comes afterwards because it overlaps the lower part of the
                          // arrow.
                          symArrow(cr, 70, 42, 110, 1);
                          label(cr, "GO!", 62, 82, 22, kGold, 3);
                        });
                    one(out, "ui/battle/go_left", 140, 100, "go arrow, enemies wait to the left (arrow 1)",
                        [](cairo_t* cr) {
                          symArrow(cr, 70, 42, 110, -1);
                          // The caption mirrors with the arrow: 8 px right of the centre here and
                          // 8 px left of it on the other picture, towards the tail in both cases.
                          label(cr, "GO!", 78, 82, 22, kGold, 3);
                        });
                    one(out, "ui/battle/ready", 360, 120, "\"READY\" banner before the fight", [](cairo_t* cr) {
                      label(cr, "READY", 180, 60, 70, hex(0x40c8ff), 5);
                    });
                    one(out, "ui/battle/fight", 360, 120, "\"FIGHT!\" banner (fightGameObject)", [](cairo_t* cr) {
                      label(cr, "FIGHT!", 180, 60, 76, hex(0xff4020), 5);
                    });
                    one(out, "ui/battle/combo", 200, 70, "\"COMBO\" caption beside the combo count", [](cairo_t* cr) {
                      label(cr, "COMBO", 100, 35, 44, hex(0xffa020), 4);
                    });
                    one(out, "ui/battle/miss", 120, 50, "\"Miss\" floating picture", [](cairo_t* cr) {
                      label(cr, "MISS", 60, 25, 32, hex(0xc0c8d0), 3);
                    });
                    one(out, "ui/icon/coin", 48, 48, "coin icon", [](cairo_t* cr) { symCoin(cr, 24, 24, 44); });
                    one(out, "ui/icon/hp", 48, 48, "health attribute icon", [](cairo_t* cr) {
                      // The heart starts at its lower point, goes up the left lobe to the notch at
                      // (24, 14) and comes back down the right one. The control points of the two
                      // curves mirror each other about x = 24.
                      cairo_move_to(cr, 24, 40);
                      cairo_curve_to(cr, 0, 24, 6, 4, 24, 14);
                      cairo_curve_to(cr, 42, 4, 48, 24, 24, 40);
                      cairo_close_path(cr);
                      inkFill(cr, hex(0xe02828));
                    });
                    one(out, "ui/icon/mp", 48, 48, "mana attribute icon", [](cairo_t* cr) {
                      cairo_move_to(cr, 24, 4);
                      cairo_curve_to(cr, 34, 20, 40, 26, 40, 32);
                      cairo_curve_to(cr, 40, 42, 32, 46, 24, 46);
                      cairo_curve_to(cr, 16, 46, 8, 42, 8, 32);
                      cairo_curve_to(cr, 8, 26, 14, 20, 24, 4);
                      cairo_close_path(cr);
                      inkFill(cr, hex(0x2a70f0));
                    });
                    one(out, "ui/icon/atk", 48, 48, "attack attribute icon",
                        [](cairo_t* cr) { symGuitar(cr, 24, 24, 40); });
                    one(out, "ui/icon/def", 48, 48, "defence attribute icon", [](cairo_t* cr) {
                      // The shield's star is drawn after the body has been inked, since both calls
                      // consume their own path and the fill would hide anything beneath it.
                      cairo_move_to(cr, 24, 4);
                      cairo_line_to(cr, 42, 10);
                      cairo_curve_to(cr, 42, 28, 36, 38, 24, 45);
                      cairo_curve_to(cr, 12, 38, 6, 28, 6, 10);
                      cairo_close_path(cr);
                      inkFill(cr, hex(0x8090a8));
                      symStar(cr, 24, 22, 18, kGold);
                    });
                  }});
  jobs.push_back({"ui/window", [](Output& out) {
                    one(out, "ui/knapsack/window", 640, 400, "knapsack window (tabs sit on its top edge)",
                        [](cairo_t* cr) { panel(cr, 6, 6, 628, 386, hex(0x6a4a2a)); });
                    one(out, "ui/knapsack/slot", 80, 80, "pack slot", [](cairo_t* cr) {
                      roundRect(cr, 4, 4, 72, 72, 12);
                      fillShaded(cr, hex(0x3a2a1a), 0, 4, 0, 76, 3, -0.2, 0.2);
                    });
                    one(out, "ui/knapsack/slot_selected", 80, 80, "pack slot, highlighted", [](cairo_t* cr) {
                      // Same rectangle and corner as the plain slot, so swapping the two pictures
                      // only changes the tint and adds the gold line.
                      roundRect(cr, 4, 4, 72, 72, 12);
                      fillShaded(cr, hex(0x5a4a2a), 0, 4, 0, 76, 3, -0.2, 0.2);
                      roundRect(cr, 6, 6, 68, 68, 10);
                      setRgb(cr, kGold);
                      cairo_set_line_width(cr, 3);
                      cairo_stroke(cr);
                    });
                    one(out, "ui/knapsack/shortcut_slot", 76, 76, "shortcut-bar slot on the battle screen",
                        [](cairo_t* cr) {
                          // The dark centre is translucent at 0.4 alpha to let the fight show
                          // through. The path is kept for the gold rim.
                          cairo_arc(cr, 38, 38, 34, 0, 2 * kPi);
                          setRgb(cr, {0, 0, 0}, 0.4);
                          cairo_fill_preserve(cr);
                          setRgb(cr, kGold, 0.9);
                          cairo_set_line_width(cr, 3);
                          cairo_stroke(cr);
                        });
                    one(out, "ui/knapsack/row", 560, 96, "row background of the skill and shop lists",
                        [](cairo_t* cr) {
                          roundRect(cr, 4, 4, 552, 88, 14);
                          fillShaded(cr, hex(0x8a6a40), 0, 4, 0, 92, 3, 0.2, -0.2);
                        });
                    // Flat, with no gloss or shadow: a mark on the row, not a button.
                    one(out, "ui/knapsack/owned", 180, 64, "shop row: the skill is owned (no button; \"Owned\" drawn over it)",
                        [](cairo_t* cr) {
                          roundRect(cr, 8, 10, 164, 44, 22);
                          setRgb(cr, hex(0x1e3a22), 0.85);
                          cairo_fill_preserve(cr);
                          setRgb(cr, hex(0x70d070));
                          cairo_set_line_width(cr, 3);
                          cairo_set_dash(cr, nullptr, 0, 0);
                          cairo_stroke(cr);
                          cairo_move_to(cr, 24, 32);
                          cairo_line_to(cr, 32, 41);
                          cairo_line_to(cr, 46, 22);
                          inkStroke(cr, hex(0x90f090), 5);
                        });
                    one(out, "ui/panel/settings", 660, 440, "settings panel (its title drawn over it)",
                        [](cairo_t* cr) { panel(cr, 6, 6, 648, 426, hex(0x2a3a6a)); });
                    one(out, "ui/panel/pause", 420, 320, "pause panel", [](cairo_t* cr) {
                      panel(cr, 6, 6, 408, 308, hex(0x2a3a6a));
                      label(cr, "PAUSED", 210, 50, 36, kWhite, 3);
                    });
                    one(out, "ui/intermission/card", 640, 360, "intermission card (the desktop's stand-in for a video advert)",
                        [](cairo_t* cr) {
                          roundRect(cr, 4, 4, 632, 352, 22);
                          fillShaded(cr, hex(0x3a1e5a), 0, 4, 0, 356, 4, 0.35, -0.3);
                          // Stage lights fanning down onto the band's name.
                          for (int i = 0; i < 5; ++i) {
                            // The lamps stand 120 px apart from x = 80 to 560. The beams lean
                            // inwards because their lower centres keep only 40% of the distance
                            // from the middle: the first goes from 80 to 320 - 240 * 0.4 = 224.
                            // Each widens from 20 px to 120 px.
                            const double x = 80 + 120 * i;
                            cairo_move_to(cr, x - 10, 4);
                            cairo_line_to(cr, x + 10, 4);
                            cairo_line_to(cr, 320 + (x - 320) * 0.4 + 60, 300);
                            cairo_line_to(cr, 320 + (x - 320) * 0.4 - 60, 300);
                            cairo_close_path(cr);
                            // A low alpha with a separate fill for each beam makes crossing beams
                            // brighter, as real light would be. The captions are drawn later and
                            // stay fully legible.
                            setRgb(cr, hex(i % 2 ? 0xffe080 : 0x80e0ff), 0.16);
                            cairo_fill(cr);
                          }
                          symGuitar(cr, 60, 222, 104);  // clear of the line under the title
                          symNote(cr, 575, 75, 60, kGold);
                          symNote(cr, 580, 260, 50, kWhite);
                          label(cr, "BAND BRAWL", 320, 150, 64, kGold, 4);
                          label(cr, "INTERMISSION", 320, 220, 34, kWhite, 3);
                          label(cr, "the show goes on in a moment", 320, 300, 20, hex(0xd0c0f0), 2);
                        });
                    // Opaque: a notice over a shop row must not show the row's text through it.
                    one(out, "ui/notice/box", 480, 104, "notice box, opaque (text drawn over it, up to two lines)",
                        [](cairo_t* cr) {
                          raisedCard(cr, 6, 6, 468, 88, 22, hex(0x2c2440));
                          // The gold line sits 6 px inside the card on every side, and its corner
                          // is reduced from 22 to 17 to stay roughly parallel with the card's.
                          roundRect(cr, 12, 12, 456, 76, 17);
                          setRgb(cr, kGold, 0.95);
                          cairo_set_line_width(cr, 2.5);
                          cairo_stroke(cr);
                        });
                    one(out, "ui/revive/window", 460, 300, "revive window (watch a video to revive)",
                        [](cairo_t* cr) {
                          panel(cr, 6, 6, 448, 288, hex(0x2a5a4a));
                          label(cr, "REVIVE?", 230, 50, 36, kWhite, 3);
                          // The video's screen; its play mark is the watch button laid over it.
                          roundRect(cr, 170, 90, 120, 84, 12);
                          // The screen measures 120 by 84, the exact size of the ui/revive/play
                          // picture, which is laid over it with its corner at (170, 90). Moving or
                          // resizing one requires the same change to the other.
                          fillShaded(cr, hex(0x303040), 170, 90, 170, 174, 3);
                          cairo_move_to(cr, 0, 0);
                        });
                    one(out, "ui/revive/play", 120, 84, "revive window: the play mark on the video's screen (watch, as REVIVE)",
                        [](cairo_t* cr) {
                          roundRect(cr, 4, 4, 112, 76, 10);
                          fillShaded(cr, hex(0x3a4a6a), 0, 4, 0, 80, 2, 0.3, -0.2);
                          cairo_arc(cr, 60, 42, 27, 0, 2 * kPi);
                          fillRadial(cr, hex(0x30a050), 60, 42, 27, 3);
                          // Shifted 3 px to the right of the green disc's centre at x = 60, which
                          // balances the triangle inside the circle.
                          symPlay(cr, 63, 42, 44);
                        });
                    one(out, "ui/tutorial/box", 560, 150, "tutorial chat box (speaker picture on the left)",
                        [](cairo_t* cr) {
                          roundRect(cr, 6, 6, 548, 138, 20);
                          fillShaded(cr, hex(0xfff4dc), 0, 6, 0, 144, 4, 0.3, -0.1);
                          // A well of 114 px square for the speaker. The speaker picture is 110 px
                          // square, so it fits with 2 px to spare on each side, and text has to
                          // start to the right of x = 132.
                          roundRect(cr, 18, 18, 114, 114, 14);
                          setRgb(cr, hex(0xe0d0b0));
                          cairo_fill(cr);
                        });
                    one(out, "ui/tutorial/arrow", 90, 110, "tutorial pointer arrow (points down)", [](cairo_t* cr) {
                      // The outline starts at the tip, (45, 104), close to the lower edge of the
                      // picture, so whatever places the arrow should aim that point and not the
                      // centre.
                      cairo_move_to(cr, 45, 104);
                      cairo_line_to(cr, 84, 56);
                      cairo_line_to(cr, 60, 56);
                      cairo_line_to(cr, 60, 6);
                      cairo_line_to(cr, 30, 6);
                      cairo_line_to(cr, 30, 56);
                      cairo_line_to(cr, 6, 56);
                      cairo_close_path(cr);
                      inkFill(cr, hex(0xffd020));
                    });
                    one(out, "ui/tutorial/speaker_guide", 110, 110, "tutorial speaker: the band manager",
                        [](cairo_t* cr) {
                          disc(cr, 55, 53, 50, hex(0x8a5ab0));
                          cairo_arc(cr, 55, 60, 26, 0, 2 * kPi);
                          fillRadial(cr, hex(0xf0c8a0), 55, 60, 26, 3);
                          // The order is face, shades, beret. The beret is a half circle closed
                          // along y = 40, and the shades start at y = 50, so a strip of forehead
                          // stays visible between them.
                          roundRect(cr, 30, 50, 50, 12, 4);  // shades
                          fillShaded(cr, hex(0x101018), 0, 50, 0, 62, 2, 0.5, 0);
                          cairo_arc(cr, 55, 40, 28, kPi, 2 * kPi);  // beret
                          cairo_close_path(cr);
                          fillShaded(cr, hex(0xd03030), 0, 12, 0, 40, 3);
                          cairo_move_to(cr, 44, 76);
                          cairo_curve_to(cr, 50, 82, 60, 82, 66, 76);
                          setRgb(cr, kInk);
                          cairo_set_line_width(cr, 2.5);
                          cairo_stroke(cr);
                        });
                    one(out, "ui/tutorial/hand", 90, 100, "tutorial tapping hand", [](cairo_t* cr) {
                      // The finger extends 16 px into the fist and is painted first, so the fist
                      // hides its lower end. Inking the two separately leaves the fist's outline
                      // as a knuckle line across the finger.
                      roundRect(cr, 34, 6, 20, 54, 10);
                      inkFill(cr, hex(0xf4d0b0));
                      roundRect(cr, 20, 44, 58, 50, 18);
                      inkFill(cr, hex(0xf4d0b0));
                    });
                    one(out, "ui/loading/bar_back", 500, 34, "loading bar, back", [](cairo_t* cr) { barBack(cr, 500, 34); });
                    one(out, "ui/loading/bar_fill", 488, 22, "loading bar, fill",
                        [](cairo_t* cr) { barFill(cr, 488, 22, hex(0x40c8ff)); });
                  }});
  jobs.push_back({"ui/menu", [](Output& out) {
                    one(out, "ui/menu/title", 640, 220, "game title \"BAND BRAWL\"", [](cairo_t* cr) {
                      cairo_save(cr);
                      // Squashes the star about its own centre: move the centre to the origin,
                      // scale, move back, so (320, 110) stays where it is. The outer radius of 210
                      // becomes 304.5 across and 105 up, which leaves 15.5 px at the sides and 5
                      // px above and below.
                      cairo_translate(cr, 320, 110);
                      cairo_scale(cr, 1.45, 0.5);
                      cairo_translate(cr, -320, -110);
                      star(cr, 320, 110, 14, 210, 160, 0.1);
                      // Only the path keeps the stretch. The shading is applied in plain picture
                      // coordinates, so its 20 to 200 range is real pixels and the outline is not
                      // flattened.
                      cairo_restore(cr);
                      fillShaded(cr, hex(0xe02828), 0, 20, 0, 200, 5, 0.3, -0.3);
                      symGuitar(cr, 548, 108, 118);
                      label(cr, "BAND", 300, 76, 72, hex(0xffd040), 6);
                      label(cr, "BRAWL", 320, 148, 84, hex(0xffffff), 6);
                    });
                  }});
  jobs.push_back({"ui/select", [](Output& out) {
                    const int s = 110;
                    static const uint32_t stageCol[3] = {0x30a050, 0x2a80d0, 0xe09020};
                    // Three places in two states give six pictures. place counts from 1 to match
                    // the path, hence the - 1 when it picks a colour. That colour shows only on
                    // open levels; the locked pictures of places 1 and 2 come out the same.
                    for (int place = 1; place <= 3; ++place) {
                      for (int open = 0; open < 2; ++open) {
                        std::string p = "ui/select/level" + std::to_string(place) + (open ? "_unlock" : "_lock");
                        one(out, p, s, s,
                            std::string(open ? "open" : "locked") + " level, place " + std::to_string(place) +
                                " of a stage (level" + std::to_string(place) + (open ? "UnLock" : "Lock") +
                                "); the third is the stage's boss; the scene writes the level number over it",
                            [place, open](cairo_t* cr) {
                              // Place 3 is drawn as a boss. The -1 suppresses levelBadge's own
                              // number, and the empty text leaves the disc clear on the ordinary
                              // places, because the level number is written later.
                              levelBadge(cr, s, hex(stageCol[place - 1]), "", !open, place == 3, -1);
                            });
                      }
                    }
                    one(out, "ui/select/unlock", s, s, "open ordinary level (UnLockSprite)",
                        [](cairo_t* cr) { levelBadge(cr, s, hex(0x30a050), "GO", false, false, 0); });
                    one(out, "ui/select/lock", s, s, "locked ordinary level (LockSprite)",
                        [](cairo_t* cr) { levelBadge(cr, s, hex(0x30a050), "", true, false, 0); });
                    for (int k = 0; k < kStageCount; ++k) {
                      for (int open = 0; open < 2; ++open) {
                        std::string p = "ui/select/boss_" + std::string(open ? "unlock_" : "lock_") + std::to_string(k);
                        one(out, p, s, s,
                            std::string(open ? "open" : "locked") + " boss level " + std::to_string(k) + " (boss" +
                                (open ? "UnLockSprie[" : "LockSprie[") + std::to_string(k) + "])",
                            [k, open](cairo_t* cr) { levelBadge(cr, s, hex(0xc02828), "", !open, true, k); });
                      }
                    }
                    for (int k = 0; k < kStageCount; ++k) {
                      // A ribbon across the map, with folded tails: a heading, not a button.
                      one(out, "ui/select/stage_" + std::to_string(k), 200, 70,
                          "stage heading " + std::to_string(k) + " (_stageBtn; a ribbon, it takes no press)",
                          [k](cairo_t* cr) {
                            const Rgb c = hex(0x6a4ab0);
                            // The tails go first, from x = 24 and x = 176 outwards by 22 px, with
                            // the notch at 12 px. The main band is painted over their inner edges,
                            // which makes them look folded behind it.
                            for (int side = -1; side <= 1; side += 2) {
                              const double x = 100 + side * 76;
                              cairo_move_to(cr, x, 18);
                              cairo_line_to(cr, x + side * 22, 18);
                              cairo_line_to(cr, x + side * 12, 36);
                              cairo_line_to(cr, x + side * 22, 56);
                              cairo_line_to(cr, x, 56);
                              cairo_close_path(cr);
                              fillShaded(cr, shade(c, -0.35), 0, 18, 0, 56, 2.5, 0, 0);
                            }
                            cairo_move_to(cr, 24, 10);
                            cairo_curve_to(cr, 70, 16, 130, 16, 176, 10);
                            cairo_line_to(cr, 176, 50);
                            cairo_curve_to(cr, 130, 56, 70, 56, 24, 50);
                            cairo_close_path(cr);
                            fillShaded(cr, c, 0, 10, 0, 56, 3, 0.1, -0.1);
                            // Stages are counted from 0 in the path and from 1 in the caption, so
                            // stage_0 reads "STAGE 1".
                            label(cr, "STAGE " + std::to_string(k + 1), 100, 32, 24, kWhite, 3);
                          });
                    }
                    one(out, "ui/select/cleared", 52, 52, "mark on a level won: a gold star with a tick", [](cairo_t* cr) {
                      star(cr, 26, 27, 5, 24, 11, 0);
                      fillShaded(cr, kGold, 0, 2, 0, 50, 3, 0.4, -0.3);
                      cairo_move_to(cr, 17, 27);
                      cairo_line_to(cr, 24, 34);
                      cairo_line_to(cr, 36, 19);
                      inkStroke(cr, kWhite, 3.5);
                    });
                    one(out, "ui/select/rattle", 110, 110, "motion marks round a locked level while it shakes",
                        [](cairo_t* cr) {
                          for (int side = -1; side <= 1; side += 2)
                            for (int i = 0; i < 2; ++i) {
                              cairo_new_path(cr);
                              // Each side gets two arcs, at radii of 44 and 52, reaching 0.45
                              // radians above and below the horizontal. The left pair is centred
                              // on the angle pi and the right pair on 0. Top and bottom stay
                              // empty, so the marks suggest shaking from side to side.
                              cairo_arc(cr, 55, 55, 44 + i * 8, side < 0 ? kPi - 0.45 : -0.45, side < 0 ? kPi + 0.45 : 0.45);
                              inkStroke(cr, kWhite, 3);
                            }
                        });
                    one(out, "ui/select/locked_tip", 270, 56, "bubble over a locked level saying which win opens it (text drawn over it)",
                        [](cairo_t* cr) {
                          roundRect(cr, 4, 4, 262, 40, 14);
                          // The pointer starts 1 px inside the lower edge of the bubble, at y = 43
                          // against 44, so no gap appears between them. Its tip at x = 135 is the
                          // middle of the 270 px picture and is the point to place over the level.
                          cairo_move_to(cr, 125, 43);
                          cairo_line_to(cr, 135, 54);
                          cairo_line_to(cr, 145, 43);
                          cairo_close_path(cr);
                          setRgb(cr, hex(0x2c2440));
                          cairo_fill_preserve(cr);
                          setRgb(cr, kGold);
                          cairo_set_line_width(cr, 2.5);
                          cairo_stroke(cr);
                        });
                    one(out, "ui/select/fight", 120, 120, "fight button of a stage (child \"Image\" blinks red)",
                        [](cairo_t* cr) {
                          disc(cr, 60, 58, 54, hex(0xf0f0f0));
                          symGuitar(cr, 60, 58, 70);
                        });
                    one(out, "ui/select/more", 180, 64, "more-games button once two neighbouring levels are open (moreSprite)",
                        [](cairo_t* cr) {
                          // Same pill and caption position as the text buttons in ui/btn, so it
                          // can stand in for the plain one; the star is added last, over the
                          // corner.
                          pill(cr, 4, 4, 172, 54, hex(0xe09020));
                          label(cr, "MORE!", 90, 31, 24, kWhite, 3);
                          symStar(cr, 160, 14, 24, hex(0xffffff));
                        });
                  }});
  jobs.push_back({"icon", [](Output& out) {
                    // The icon is laid out once on a 128 px square and kept in a lambda, so both
                    // sizes come from the same drawing and cannot drift apart.
                    auto icon = [](cairo_t* cr) {
                      roundRect(cr, 4, 4, 120, 120, 26);
                      fillShaded(cr, hex(0x2a2a60), 0, 4, 0, 124, 4, 0.25, -0.3);
                      star(cr, 64, 64, 10, 52, 36, 0.2);
                      fillShaded(cr, hex(0xe02828), 0, 14, 0, 114, 3, 0.3, -0.3);
                      symGuitar(cr, 64, 62, 80);
                      label(cr, "BB", 64, 100, 26, hex(0xffd040), 3);
                    };
                    one(out, "icon", 128, 128, "application icon", icon);
                    // The web build's manifest asks for a large one too (a phone's home screen).
                    one(out, "icon-512", 512, 512, "application icon, large (the web app's manifest)",
                        [icon](cairo_t* cr) {
                          // 4 * 128 = 512. Scaling the context redraws the shapes at the higher
                          // resolution, outlines included, and does not enlarge finished pixels.
                          // The lambda is captured by copy because it is local to this job.
                          cairo_scale(cr, 4, 4);
                          icon(cr);
                        });
                  }});
}

}  // namespace art
