// The campaign's ending: the card shown when the last boss is beaten, and the
// stage the credits roll over.
#include <cmath>
#include <string>

#include "content/art/Art.h"

namespace art {
namespace {

const Rgb kGold = hex(0xf0c040), kWhite = {1, 1, 1};

// Beams from the rig above, fanning down onto the stage at `floorY`.
void beams(cairo_t* cr, double w, double floorY, int n, double alpha) {
  for (int i = 0; i < n; ++i) {
    // Sources sit at the centres of n equal slots, so the row is symmetrical: with w 600 and n 6
    // they stand at 50, 150 and so on up to 550.
    const double x = w * (i + 0.5) / n;
    cairo_move_to(cr, x - 8, 0);
    cairo_line_to(cr, x + 8, 0);
    // The foot keeps 35% of the source's distance from the centre and widens from 16 to 140, so
    // the beams draw together and overlap. A source at 50 with w 600 lands around 300 - 250 * 0.35
    // = 212.5, spanning 142.5 to 282.5.
    cairo_line_to(cr, w / 2 + (x - w / 2) * 0.35 + 70, floorY);
    cairo_line_to(cr, w / 2 + (x - w / 2) * 0.35 - 70, floorY);
    cairo_close_path(cr);
    // Filling beam by beam lets the translucent colours build up where two of them cross.
    setRgb(cr, hex(i % 2 ? 0xffe080 : 0x80e0ff), alpha);
    cairo_fill(cr);
  }
}

// The hero in the footlights: a dark figure, one fist raised, the guitar
// slung across the body, its neck up toward the other shoulder.
void heroSilhouette(cairo_t* cr, double cx, double feetY) {
  // y grows downward here, so each part is placed at feetY minus its height above the ground.
  const Rgb ink = hex(0x120c1c);
  capsule(cr, cx - 8, feetY - 70, cx - 30, feetY, 9, 7);  // legs apart
  capsule(cr, cx + 8, feetY - 70, cx + 28, feetY, 9, 7);
  capsule(cr, cx, feetY - 124, cx, feetY - 64, 19, 15);  // body
  cairo_arc(cr, cx, feetY - 142, 16, 0, 2 * kPi);         // head
  setRgb(cr, ink);
  cairo_fill(cr);
  star(cr, cx, feetY - 150, 7, 23, 12, 0.3);  // the spiked hair
  setRgb(cr, ink);
  cairo_fill(cr);
  capsule(cr, cx - 14, feetY - 118, cx - 34, feetY - 196, 6, 5);  // the raised arm
  cairo_arc(cr, cx - 35, feetY - 200, 8, 0, 2 * kPi);               // its fist
  setRgb(cr, ink);
  cairo_fill(cr);
  // A rim of light from the beams behind.
  capsule(cr, cx, feetY - 124, cx, feetY - 64, 20, 16);
  // The capsule being stroked is one unit larger than the body. The guitar and the second arm are
  // painted afterwards and cover this rim where they cross it.
  setRgb(cr, kGold, 0.45);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_save(cr);  // the guitar: body at the hip, neck up to the left shoulder
  cairo_translate(cr, cx + 14, feetY - 78);
  // In the turned frame +x runs along the neck. With y downward, -0.75 radians (about 43 degrees)
  // points it up and to the right of the picture.
  cairo_rotate(cr, -0.75);
  roundRect(cr, 0, -5, 92, 10, 4);
  fillShaded(cr, hex(0x8a5a2a), 0, -5, 0, 5, 2.5, 0.3, -0.3);
  roundRect(cr, 86, -8, 18, 16, 3);  // the head
  fillShaded(cr, hex(0x3a2a1a), 0, -8, 0, 8, 2.5, 0.3, -0.3);
  cairo_arc(cr, -4, 0, 19, 0, 2 * kPi);
  // Without a new sub-path cairo would join the two circles of the guitar's body with a straight
  // line. The body comes after the neck and hides its lower end.
  cairo_new_sub_path(cr);
  cairo_arc(cr, -28, 0, 24, 0, 2 * kPi);
  fillShaded(cr, hex(0xe0242c), -52, -24, -52, 24, 3);
  cairo_arc(cr, -12, 0, 6, 0, 2 * kPi);
  setRgb(cr, ink);
  cairo_fill(cr);
  cairo_restore(cr);
  capsule(cr, cx + 14, feetY - 116, cx + 8, feetY - 78, 6, 5);  // the other arm, down on the strings
  setRgb(cr, ink);
  cairo_fill(cr);
}

// Heads and raised hands along the bottom edge.
void crowd(cairo_t* cr, double w, double bottom, Rng& rng) {
  const Rgb ink = hex(0x0a0612);
  // Starting left of 0 and running past w keeps both edges of the picture filled, whatever steps
  // the generator gives.
  for (double x = -10; x < w + 20; x += rng.range(26, 36)) {
    const double h = rng.range(30, 48);
    cairo_arc(cr, x, bottom - h, rng.range(11, 14), 0, 2 * kPi);
    cairo_new_sub_path(cr);
    // The shoulders end at bottom + 8 for any h, so their rounded lower corners fall below the
    // bottom line.
    roundRect(cr, x - 16, bottom - h + 8, 32, h, 10);
    setRgb(cr, ink);
    cairo_fill(cr);
    // Only figures that raise a hand draw a second number for the side, so changing this chance
    // also changes the figures that follow.
    if (rng.next() < 0.45) {
      const double side = rng.next() < 0.5 ? -1 : 1;
      capsule(cr, x + side * 10, bottom - h + 10, x + side * 22, bottom - h - 34, 4, 4);
      setRgb(cr, ink);
      cairo_fill(cr);
    }
  }
}

// Position and angle are random, but the colour goes by index, so the mix stays even: 70 pieces
// use each of the six colours 11 or 12 times. The modulus must match the length of the colour
// table.
void confetti(cairo_t* cr, double w, double h, Rng& rng, int n) {
  static const uint32_t colours[] = {0xf0c040, 0xe0242c, 0x40c8ff, 0x70d070, 0xffffff, 0xc070f0};
  for (int i = 0; i < n; ++i) {
    cairo_save(cr);
    cairo_translate(cr, rng.range(0, w), rng.range(0, h));
    // Half a turn is enough, since a rectangle looks the same after 180 degrees.
    cairo_rotate(cr, rng.range(0, kPi));
    cairo_rectangle(cr, -5, -2.5, 10, 5);
    setRgb(cr, hex(colours[i % 6]), 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

}  // namespace

// Queues a single job that makes all three ending pictures; nothing is drawn until that job is
// run. Each drawing repeats its picture's width and height as plain numbers, so a change of size
// must be made in both places.
void addEndingJobs(std::vector<Job>& jobs) {
  jobs.push_back({"ui/ending", [](Output& out) {
                    one(out, "ui/ending/card", 600, 340,
                        "the campaign's ending card: the last boss beaten (a continue button sits under it)",
                        [](cairo_t* cr) {
                          raisedCard(cr, 4, 4, 592, 328, 24, hex(0x2a1648));
                          cairo_save(cr);
                          roundRect(cr, 8, 8, 584, 320, 20);
                          // Keeps the scene inside the card's rounded inner edge until the
                          // matching restore; the crowd, based at 346, is cut off at 328.
                          cairo_clip(cr);
                          // The beams reach down to 300, but the stage painted later from 262
                          // covers their ends.
                          beams(cr, 600, 300, 6, 0.18);
                          // The seed is fixed and one generator serves both confetti and crowd, so
                          // changing the number of confetti pieces rearranges the crowd as well.
                          Rng rng(4242);
                          confetti(cr, 600, 220, rng, 70);
                          // The stage's edge and the footlights' glow on it.
                          cairo_rectangle(cr, 0, 262, 600, 80);
                          fillShaded(cr, hex(0x3a2a2a), 0, 262, 0, 340, 0, 0.2, -0.4);
                          cairo_save(cr);  // small enough that the raised fist clears the words
                          cairo_translate(cr, 300, 284);
                          // The fist tops out 208 above the feet. At 0.8 that is about 166, so
                          // from 284 it reaches y 118, below the caption placed at 102; at full
                          // size it would reach 76.
                          cairo_scale(cr, 0.8, 0.8);
                          heroSilhouette(cr, 0, 0);
                          cairo_restore(cr);
                          crowd(cr, 600, 346, rng);
                          cairo_restore(cr);
                          // Border and titles come after the restore, on top of the whole scene.
                          roundRect(cr, 12, 12, 576, 312, 18);
                          setRgb(cr, kGold, 0.95);
                          cairo_set_line_width(cr, 3);
                          cairo_stroke(cr);
                          label(cr, "TOUR COMPLETE!", 300, 58, 50, kGold, 5);
                          label(cr, "every stage played, every boss beaten", 300, 102, 20, kWhite, 3);
                        });
                    one(out, "ui/ending/stage", 854, 480,
                        "backdrop the credits roll over: a dark stage between red curtains",
                        [](cairo_t* cr) {
                          cairo_rectangle(cr, 0, 0, 854, 480);
                          fillShaded(cr, hex(0x140c22), 0, 0, 0, 480, 0, 0.1, -0.3);
                          beams(cr, 854, 480, 5, 0.07);
                          for (int side = -1; side <= 1; side += 2) {
                            // Curtains gathered at the sides, their folds in light and shade.
                            for (int f = 0; f < 5; ++f) {
                              // Folds are counted from the outer edge inward: the left curtain
                              // covers 0 to 130, the right one 724 to 854.
                              const double x0 = side < 0 ? f * 26.0 : 854 - (f + 1) * 26.0;
                              cairo_rectangle(cr, x0, 0, 26, 480);
                              // The gradient's coordinates are absolute, so every fold needs its
                              // own pattern to get its own dark, light, dark run.
                              cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x0 + 26, 0);
                              cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.04, 0.08);
                              cairo_pattern_add_color_stop_rgb(g, 0.5, 0.75, 0.1, 0.14);
                              cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.03, 0.07);
                              cairo_set_source(cr, g);
                              cairo_fill(cr);
                              // cairo keeps its own reference to the source, so this gives up just
                              // the one held here.
                              cairo_pattern_destroy(g);
                            }
                          }
                          cairo_rectangle(cr, 0, 0, 854, 34);  // the valance
                          fillShaded(cr, hex(0xa01828), 0, 0, 0, 34, 0, 0.2, -0.3);
                          for (int i = 0; i < 22; ++i) {
                            // With y downward, 0 to pi is the lower half of the circle, which
                            // hangs below the valance. A step of 39 against a diameter of 40
                            // leaves no gaps, and the last scallop, centred at 839, runs past the
                            // right edge.
                            cairo_arc(cr, 20 + i * 39.0, 34, 20, 0, kPi);
                            setRgb(cr, hex(0x8a1420));
                            cairo_fill(cr);
                          }
                        });
                    one(out, "ui/ending/divider", 360, 24, "gold rule between two parts of the credits",
                        [](cairo_t* cr) {
                          for (int side = -1; side <= 1; side += 2) {
                            // The two rules span 10 to 160 and 200 to 350, leaving a gap of 40 in
                            // which the star of radius 11 sits.
                            cairo_move_to(cr, 180 + side * 20, 12);
                            cairo_line_to(cr, 180 + side * 170, 12);
                          }
                          setRgb(cr, kGold, 0.85);
                          cairo_set_line_width(cr, 2.5);
                          cairo_stroke(cr);
                          star(cr, 180, 12, 5, 11, 5, 0);
                          setRgb(cr, kGold);
                          cairo_fill(cr);
                        });
                  }});
}

}  // namespace art
