// Blow swings, hit sparks, skill effects, projectiles, shadows and potion drops.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "content/art/Art.h"
#include "content/art/Potion.h"
#include "enemies/BossKinds.h"

namespace art {
namespace {

using Painter = std::function<void(cairo_t*, double t, int i)>;

// Renders n frames of w by h pixels, calling f once for each with the origin moved to the middle
// of the picture, so painters work from -w/2 to w/2 with y growing downwards. One folder entry for
// the whole set is noted after the last frame.
void fxFolder(Output& out, const std::string& path, int n, int w, int h, const std::string& what, const Painter& f) {
  for (int i = 0; i < n; ++i) {
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, w / 2.0, h / 2.0);
    // t runs from 0 on the first frame to 1 on the last, so five frames get 0, 0.25, 0.5, 0.75 and
    // 1. A single frame gets 0, which avoids dividing by zero.
    f(cr, n > 1 ? double(i) / (n - 1) : 0.0, i);
    cairo_destroy(cr);
    out.frame(path, path + "/" + frameName("", i), s, "0.5 0.5");
    cairo_surface_destroy(s);
  }
  out.note({path, "folder", n, w, h, "centre", what});
}

// Paints a soft light with a white core that reaches zero opacity at radius r, so no hard edge
// shows. The path is not cleared first, so the caller must not leave an unfinished one behind.
void glowDisc(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, a);
  cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, a * 0.85);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A crescent that opens to the left: the path of a blade sweeping in front of the fighter.
void crescent(cairo_t* cr, double r, double thick, double span, Rgb c, double a) {
  // The blade is centred on the +x axis, which makes it the same above and below the middle line.
  // span has to stay below pi, since the asin below can only return angles in the right-hand half
  // of the circle.
  double a0 = -span / 2, a1 = span / 2;
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r, a0, a1);
  double ri = r * 1.02;  // inner edge: same circle shifted back, so the blade tapers at both tips
  // Finds the angle at which the inner circle reaches the height of the outer tips, so the edges
  // joining the two arcs are level. For r = 95 and span = 2.3 the tips lie 86.7 px above and below
  // the middle and b is about 1.11.
  double b = std::asin(std::clamp(r * std::sin(a1) / ri, -1.0, 1.0));
  // Runs backwards to close the outline. With its centre moved left by thick, the blade is thick -
  // 0.02 * r wide at the middle: 42.1 px for r = 95 and thick = 44.
  cairo_arc_negative(cr, -thick, 0, ri, b, -b);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, 0);
  // The faint stop moves inwards as the blade gets thicker: 1 - 1.4 * 44 / 95 is 0.35. The max
  // holds it at 0 once thick passes about 0.71 of r.
  cairo_pattern_add_color_stop_rgba(g, std::max(0.0, 1 - 1.4 * thick / r), c.r, c.g, c.b, a * 0.25);
  cairo_pattern_add_color_stop_rgba(g, 0.88, c.r, c.g, c.b, a * 0.95);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, a);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void sparkBurst(cairo_t* cr, double t, Rgb c, int rays, int seed, double size) {
  // Starting from the same seed on each frame gives the rays the same angles and relative lengths,
  // so the burst grows as one shape instead of flickering.
  Rng rng(seed);
  // Growth is quick at first, 0.8 of full size at t = 0.25, while the cubic fade holds back: still
  // 0.875 at t = 0.5, then 0 at t = 1.
  double grow = 0.6 + 0.4 * std::sqrt(t), fade = 1 - t * t * t;
  glowDisc(cr, 0, 0, size * 0.55 * grow, c, 0.9 * fade);
  for (int k = 0; k < rays; ++k) {
    double a = 2 * kPi * k / rays + rng.range(-0.2, 0.2);
    double len = size * rng.range(0.6, 1.0) * grow, w = size * 0.07 * (1 - t * 0.7);
    // A ray is a thin kite: it starts at a fifth of its length, is widest at 0.45 and ends in a
    // point at its full length.
    cairo_move_to(cr, std::cos(a) * len * 0.2, std::sin(a) * len * 0.2);
    cairo_line_to(cr, std::cos(a + 0.12) * len * 0.45 + 0, std::sin(a + 0.12) * len * 0.45);
    cairo_line_to(cr, std::cos(a) * len, std::sin(a) * len);
    cairo_line_to(cr, std::cos(a - 0.12) * len * 0.45, std::sin(a - 0.12) * len * 0.45);
    cairo_close_path(cr);
    setRgb(cr, mix(c, {1, 1, 1}, 0.5), fade);
    cairo_fill(cr);
    (void)w;
  }
  // The white star shrinks to half its size and turns by one radian while the rays are still
  // growing, so the centre dies down first.
  star(cr, 0, 0, 4, size * 0.45 * (1 - t * 0.5), size * 0.1, t);
  setRgb(cr, {1, 1, 1}, fade);
  cairo_fill(cr);
}

// Draws one spike standing on y = base, with its tip a tenth of the width left of centre. The top
// is base - h because y grows downwards.
void iceSpike(cairo_t* cr, double x, double base, double h, double w, double a) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, base);
  cairo_line_to(cr, x - w * 0.1, base - h);
  cairo_line_to(cr, x + w / 2, base);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x - w / 2, base - h, x + w / 2, base);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, a);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 0.55, 0.9, 1, a);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.5, 0.9, a);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setRgb(cr, hex(0x1a3a7a), a);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, x - w * 0.1, base - h);
  cairo_line_to(cr, x, base);
  setRgb(cr, {1, 1, 1}, a * 0.7);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Builds a five-sided lump around the origin after moving and turning the canvas, so rot spins it
// about its own centre and the light side of the gradient turns with it.
void rock(cairo_t* cr, double x, double y, double r, double rot, double a) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rot);
  cairo_new_path(cr);
  cairo_move_to(cr, -r, 0);
  cairo_line_to(cr, -r * 0.4, -r * 0.9);
  cairo_line_to(cr, r * 0.6, -r * 0.7);
  cairo_line_to(cr, r, r * 0.2);
  cairo_line_to(cr, r * 0.2, r * 0.8);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -r, 0, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.7, 0.6, 0.5, a);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.28, 0.22, a);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setRgb(cr, kInk, a);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Joins a tilted oval head, a stem and a flag into one path. s scales the outline as well, since
// the stroke comes before the outer restore: a width of 1.4 becomes 2.8 at s = 2.
void note(cairo_t* cr, double x, double y, double s, Rgb c, double a) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_new_path(cr);
  // The inner save limits the tilt and stretch to the head. Cairo stores path points already
  // transformed, so the oval keeps its shape after the restore.
  cairo_save(cr);
  cairo_translate(cr, -4, 8);
  cairo_rotate(cr, -0.4);
  cairo_scale(cr, 1.3, 1);
  cairo_arc(cr, 0, 0, 5, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_rectangle(cr, 1.5, -14, 2.5, 22);
  cairo_move_to(cr, 4, -14);
  cairo_curve_to(cr, 10, -10, 14, -6, 10, 2);
  cairo_curve_to(cr, 11, -4, 8, -7, 4, -8);
  cairo_close_path(cr);
  setRgb(cr, c, a);
  cairo_fill_preserve(cr);
  setRgb(cr, kInk, a);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

// Queues the jobs without drawing; the pictures are made when a job's function is called with an
// Output. The job name is also what the check at the end looks for, so a job that draws a boss
// effect has to be named "effect/" plus that effect's name.
void addEffectJobs(std::vector<Job>& jobs) {
  jobs.push_back({"effect/swing", [](Output& out) {
                    fxFolder(out, "effect/swing", 5, 220, 220,
                             "hero blow swing (hitEffects[0]); arc opens toward the hero, vertically symmetric",
                             [](cairo_t* cr, double t, int) {
                               double fade = 1 - t * 0.85;
                               // Stretches only sideways, from 0.8 to 1.1, so the outer radius of
                               // 95 reaches x = 104.5 on the last frame and stays inside the half
                               // width of 110.
                               cairo_scale(cr, 0.8 + 0.3 * t, 1.0);
                               crescent(cr, 95, 44 - 16 * t, 2.3, hex(0x80e0ff), fade);
                               crescent(cr, 88, 16, 2.0, hex(0xffffff), fade * 0.7);
                             });
                  }});
  jobs.push_back({"effect/swing_heavy", [](Output& out) {
                    fxFolder(out, "effect/swing_heavy", 6, 300, 280,
                             "heavy blow swing (hitEffects[1]); double arc, vertically symmetric",
                             [](cairo_t* cr, double t, int) {
                               // Ends at 0.15 and not at 0, so the last frame still shows a trace
                               // of the arcs.
                               double fade = 1 - t * 0.85;
                               cairo_scale(cr, 0.8 + 0.3 * t, 1.0);
                               // Painted from the largest arc to the smallest, because later arcs
                               // cover earlier ones and the white streak has to end up on top.
                               crescent(cr, 130, 62 - 20 * t, 2.4, hex(0xffa020), fade);
                               crescent(cr, 118, 34, 2.2, hex(0xffe070), fade * 0.9);
                               crescent(cr, 108, 14, 2.0, hex(0xffffff), fade * 0.7);
                             });
                  }});
  struct Spark {
    const char* name;
    Rgb c;
    int rays;
    const char* what;
  };
  const Spark sparks[] = {{"spark_hit", hex(0xffd040), 9, "hit spark on a struck enemy (hitEffects[2])"},
                          {"spark_blue", hex(0x60c8ff), 7, "blue hit spark (skill hits)"},
                          {"spark_red", hex(0xff4030), 11, "red hit spark (heavy and boss blows)"}};
  for (const Spark& s : sparks) {
    // Captures s by value: the job runs after this function has returned, when the sparks array no
    // longer exists. The copied name and what pointers stay valid because they refer to string
    // literals.
    jobs.push_back({std::string("effect/") + s.name, [s](Output& out) {
                      // The seeds come out as 63, 49 and 77, so the three sparks get different ray
                      // layouts. Size 72 leaves 8 px to the edge of the 160 px frame.
                      fxFolder(out, std::string("effect/") + s.name, 5, 160, 160, s.what,
                               [s](cairo_t* cr, double t, int) { sparkBurst(cr, t, s.c, s.rays, s.rays * 7, 72); });
                    }});
  }
  jobs.push_back({"effect/hero_skill1", [](Output& out) {
                    fxFolder(out, "effect/hero_skill1", 8, 940, 220,
                             "hero skill-1 floor ring: the whirlwind's reach, rolling out along the ground to 4.5 "
                             "units either side; centred on the hero's feet",
                             [](cairo_t* cr, double t, int) {
                               // The ring starts fast and slows down: at t = 1/7 grow is already
                               // 0.27. Opacity stays full until t = 0.6, then drops evenly to 0.
                               double grow = 1 - (1 - t) * (1 - t), fade = t < 0.6 ? 1.0 : 1 - (t - 0.6) / 0.4;
                               // Goes from 120 to 450, which leaves 20 px of the half width of 470
                               // for the stroke.
                               double rx = 120 + 330 * grow;
                               for (int k = 0; k < 3; ++k) {  // a bright front and two echoes behind it
                                 double r = rx - k * 28;
                                 // The smallest radius is 120 - 2 * 28 = 64, so this takes effect
                                 // only if the start radius shrinks or more echoes are added.
                                 if (r <= 0) continue;
                                 cairo_save(cr);
                                 cairo_scale(cr, 1, 0.2);  // the floor seen from the side
                                 cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
                                 // Restored before the stroke so that only the path is flattened;
                                 // under the 0.2 scale the line itself would be squashed at the
                                 // front and back of the ring.
                                 cairo_restore(cr);
                                 setRgb(cr, mix(hex(0x60d0ff), {1, 1, 1}, k == 0 ? 0.5 : 0.1), fade * (0.9 - k * 0.3));
                                 cairo_set_line_width(cr, 9 - k * 3);
                                 cairo_stroke(cr);
                               }
                               cairo_save(cr);  // a faint sheen on the swept floor
                               cairo_scale(cr, 1, 0.2);
                               // Here the scale stays on through the fill, so the gradient
                               // flattens along with the circle. The light starts at 0.4 of the
                               // radius and is strongest at the rim.
                               cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, rx * 0.4, 0, 0, rx);
                               cairo_pattern_add_color_stop_rgba(g, 0, 0.4, 0.8, 1, 0);
                               cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.8, 1, 0.25 * fade);
                               cairo_set_source(cr, g);
                               cairo_arc(cr, 0, 0, rx, 0, 2 * kPi);
                               cairo_fill(cr);
                               cairo_pattern_destroy(g);
                               cairo_restore(cr);
                             });
                  }});
  jobs.push_back({"effect/hero_skill2", [](Output& out) {
                    fxFolder(out, "effect/hero_skill2", 10, 420, 320,
                             "hero skill-2 effect (hitEffects[3]): sound-wave eruption from the ground, faces right; "
                             "ground line 40 px above the bottom edge",
                             [](cairo_t* cr, double t, int i) {
                               // The frame is 320 px high, so its bottom edge is y = 160 and the
                               // ground lies 40 px above it. Changing either number breaks the
                               // offset given in the description.
                               double ground = 120, fade = t < 0.7 ? 1.0 : 1 - (t - 0.7) / 0.3;
                               for (int k = 0; k < 4; ++k) {  // rings rolling forward
                                 // Radii run from 40 to 340 around a centre at x = -150, so the
                                 // outermost ring ends at x = 190, inside the half width of 210.
                                 double r = 40 + 60 * k + 120 * t;
                                 cairo_save(cr);
                                 cairo_translate(cr, -150, ground);
                                 cairo_scale(cr, 1.0, 1.25);
                                 // Covers about 69 degrees, from the ground line on the right
                                 // upwards, so the rings appear only in front of their source and
                                 // above the ground.
                                 cairo_arc(cr, 0, 0, r, -kPi / 2.6, 0);
                                 cairo_restore(cr);
                                 setRgb(cr, mix(hex(0x40c8ff), {1, 1, 1}, 0.3 * k), fade * (1 - k * 0.18));
                                 cairo_set_line_width(cr, 14 - k * 2.5);
                                 cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                 cairo_stroke(cr);
                               }
                               double px = -60 + 200 * t;  // pillar of light at the front of the wave
                               cairo_pattern_t* g = cairo_pattern_create_linear(px - 40, 0, px + 40, 0);
                               cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.8, 1, 0);
                               cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.8 * fade);
                               cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.8, 1, 0);
                               cairo_set_source(cr, g);
                               // The sides coincide with the transparent ends of the gradient, so
                               // the pillar has no hard edges. Its height is ground + 150 because
                               // it starts at y = -150 and has to end on the ground line.
                               cairo_rectangle(cr, px - 40, -150, 80, ground + 150);
                               cairo_fill(cr);
                               cairo_pattern_destroy(g);
                               glowDisc(cr, px, ground, 70, hex(0x40c8ff), fade);
                               // A seed that depends on the frame scatters the notes anew each
                               // time. The random lift is multiplied by t, so they start in even
                               // steps of 20 px and spread up to 160 px higher by the end.
                               Rng rng(90 + i);
                               for (int k = 0; k < 5; ++k)
                                 note(cr, px + rng.range(-90, 40), ground - 40 - rng.range(0, 160) * t - 20 * k,
                                      1.4 + rng.next(), hex(0xb0f0ff), fade);
                             });
                  }});
  jobs.push_back({"effect/hero_skill3", [](Output& out) {
                    fxFolder(out, "effect/hero_skill3", 8, 200, 120,
                             "hero skill-3 projectile (hitEffects[4]): a spinning golden record with a comet tail, "
                             "flies right",
                             [](cairo_t* cr, double, int i) {
                               cairo_pattern_t* g = cairo_pattern_create_linear(-100, 0, 30, 0);
                               cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.6, 0.1, 0);
                               cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0.85);
                               cairo_set_source(cr, g);
                               // The tail is painted before the glow and the record, which hide
                               // its blunt end at x = 30.
                               cairo_move_to(cr, 30, -30);
                               cairo_curve_to(cr, -20, -26, -60, -10, -100, 0);
                               cairo_curve_to(cr, -60, 10, -20, 26, 30, 30);
                               cairo_close_path(cr);
                               cairo_fill(cr);
                               cairo_pattern_destroy(g);
                               glowDisc(cr, 40, 0, 56, hex(0xffc030), 0.8);
                               cairo_save(cr);
                               cairo_translate(cr, 40, 0);
                               // A turn of 45 degrees per frame makes a full circle in 8 frames,
                               // so the set loops without a jump. A different frame count needs a
                               // different angle.
                               cairo_rotate(cr, -i * kPi / 4);
                               cairo_arc(cr, 0, 0, 32, 0, 2 * kPi);
                               // Paints the arc from the line above; the centre and radius passed
                               // here only place the gradient.
                               fillRadial(cr, hex(0x2a2a30), 0, 0, 32, 2.5);
                               for (int k = 0; k < 3; ++k) {
                                 cairo_arc(cr, 0, 0, 14 + k * 6, 0, 2 * kPi);
                                 setRgb(cr, hex(0x50505a));
                                 cairo_set_line_width(cr, 1);
                                 cairo_stroke(cr);
                               }
                               // The discs and grooves are round, so this arc and the off-centre
                               // highlights are what make the turning visible.
                               cairo_arc(cr, 0, 0, 26, -0.6, 0.3);  // sheen
                               setRgb(cr, {1, 1, 1}, 0.6);
                               cairo_set_line_width(cr, 3);
                               cairo_stroke(cr);
                               cairo_arc(cr, 0, 0, 11, 0, 2 * kPi);
                               fillRadial(cr, hex(0xf0b020), 0, 0, 11, 1.5);
                               cairo_arc(cr, 0, 0, 2.5, 0, 2 * kPi);
                               setRgb(cr, kInk);
                               cairo_fill(cr);
                               cairo_restore(cr);
                             });
                  }});
  // Boss effects: a travelling effect is drawn moving left (its own -x axis).
  jobs.push_back({"effect/boss2001_skill1", [](Output& out) {
                    fxFolder(out, "effect/boss2001_skill1", 8, 320, 200,
                             "ice diva skill 1: a wave of ice spikes along the ground, leading edge at the left; "
                             "ground line 30 px above the bottom",
                             [](cairo_t* cr, double t, int i) {
                               double base = 70;
                               glowDisc(cr, -60, base - 10, 110, hex(0x80e8ff), 0.5);
                               for (int k = 0; k < 7; ++k) {
                                 // Spikes stand 38 px apart, and the parity term pushes alternate
                                 // ones 6 px to the right, changing over on the next frame, so the
                                 // row shivers.
                                 double x = -120 + k * 38 + ((i + k) % 2) * 6;
                                 // The sine varies the height between neighbours and frames, and
                                 // the last factor lowers the row towards the back. On frame 0 the
                                 // second spike is (70 + 39.7) * 0.9, about 99 px.
                                 double h = (70 + 40 * std::sin(k * 1.7 + i)) * (1 - k * 0.1);
                                 iceSpike(cr, x, base, h, 34, 1 - 0.1 * k);
                               }
                               Rng rng(300 + i);
                               for (int k = 0; k < 10; ++k) {
                                 star(cr, rng.range(-150, 150), rng.range(-90, 60), 6, 6, 2, rng.next());
                                 setRgb(cr, {1, 1, 1}, 0.9);
                                 cairo_fill(cr);
                               }
                               (void)t;
                             });
                  }});
  jobs.push_back({"effect/boss2001_skill2", [](Output& out) {
                    fxFolder(out, "effect/boss2001_skill2", 8, 240, 180,
                             "ice diva skill 2: a blizzard orb with a frost tail to the right, flies left; "
                             "vertically symmetric",
                             [](cairo_t* cr, double, int i) {
                               cairo_pattern_t* g = cairo_pattern_create_linear(-40, 0, 120, 0);
                               cairo_pattern_add_color_stop_rgba(g, 0, 0.6, 0.9, 1, 0.8);
                               cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.9, 1, 0);
                               cairo_set_source(cr, g);
                               cairo_move_to(cr, -40, -44);
                               cairo_curve_to(cr, 20, -40, 80, -20, 120, 0);
                               cairo_curve_to(cr, 80, 20, 20, 40, -40, 44);
                               cairo_close_path(cr);
                               cairo_fill(cr);
                               cairo_pattern_destroy(g);
                               glowDisc(cr, -40, 0, 70, hex(0x60c8ff), 0.9);
                               cairo_save(cr);
                               cairo_translate(cr, -40, 0);
                               // 15 degrees per frame adds up to 120 over 8 frames, two of the
                               // flake's 60 degree steps, so the first frame can follow the last
                               // without a jump.
                               cairo_rotate(cr, i * kPi / 12);
                               for (int k = 0; k < 6; ++k) {  // snowflake arms
                                 // A pass only adds one arm to the path under its own rotation.
                                 // Stroking after the loop outlines the six arms together, so no
                                 // dark edge crosses a neighbour at the centre.
                                 cairo_save(cr);
                                 cairo_rotate(cr, k * kPi / 3);
                                 cairo_move_to(cr, 0, 0);
                                 cairo_line_to(cr, 38, 0);
                                 cairo_move_to(cr, 22, 0);
                                 cairo_line_to(cr, 30, 8);
                                 cairo_move_to(cr, 22, 0);
                                 cairo_line_to(cr, 30, -8);
                                 cairo_restore(cr);
                               }
                               setRgb(cr, hex(0x1a3a7a));
                               cairo_set_line_width(cr, 7);
                               cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                               // The path is kept for the white stroke of half this width, which
                               // leaves a dark rim of 1.75 px on either side.
                               cairo_stroke_preserve(cr);
                               setRgb(cr, {1, 1, 1});
                               cairo_set_line_width(cr, 3.5);
                               cairo_stroke(cr);
                               cairo_restore(cr);
                               Rng rng(400 + i);
                               for (int k = 0; k < 8; ++k) {
                                 double x = rng.range(0, 110), y = rng.range(-30, 30);
                                 cairo_arc(cr, x, y, rng.range(2, 4), 0, 2 * kPi);
                                 setRgb(cr, {1, 1, 1}, 0.9);
                                 cairo_fill(cr);
                               }
                             });
                  }});
  jobs.push_back({"effect/boss2002_skill1", [](Output& out) {
                    fxFolder(out, "effect/boss2002_skill1", 8, 380, 220,
                             "monk skill 1: golden dash aura with wind streaks trailing right of a left-facing boss; "
                             "vertically symmetric",
                             [](cairo_t* cr, double t, int i) {
                               // With 8 frames t = 5/7 is still below 0.75, so only the last two
                               // are dimmed, to about 0.57 and 0.
                               double fade = t < 0.75 ? 1.0 : 1 - (t - 0.75) / 0.25;
                               cairo_save(cr);
                               // Stretches the glow into an oval 256 px wide; its centre moves
                               // from -30 to -48 as well, because the scale applies to positions
                               // too.
                               cairo_scale(cr, 1.6, 1.0);
                               glowDisc(cr, -30, 0, 80, hex(0xffc040), 0.7 * fade);
                               cairo_restore(cr);
                               Rng rng(500 + i);
                               for (int k = 0; k < 16; ++k) {
                                 // The furthest a streak can reach is -40 + 220 = 180, inside the
                                 // half width of 190.
                                 double y = rng.range(-80, 80), x0 = rng.range(-150, -40), l = rng.range(80, 220);
                                 cairo_move_to(cr, x0, y);
                                 cairo_line_to(cr, x0 + l, y);
                                 setRgb(cr, mix(hex(0xffc040), {1, 1, 1}, rng.next()), 0.8 * fade);
                                 cairo_set_line_width(cr, rng.range(2, 6));
                                 cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                 cairo_stroke(cr);
                               }
                               cairo_save(cr);
                               cairo_scale(cr, 1.0, 1.0);
                               crescent(cr, 90, 30, 2.0, hex(0xffd060), fade);
                               cairo_restore(cr);
                             });
                  }});
  jobs.push_back({"effect/boss2003_skill2", [](Output& out) {
                    fxFolder(out, "effect/boss2003_skill2", 8, 420, 240,
                             "monkey king skill 2: ground-blow shockwave with flying rocks; ground line 50 px above "
                             "the bottom; symmetric",
                             [](cairo_t* cr, double t, int i) {
                               double ground = 70, fade = 1 - t * t;
                               for (int k = 0; k < 3; ++k) {
                                 double r = 40 + 150 * t + k * 26;
                                 cairo_save(cr);
                                 cairo_translate(cr, 0, ground);
                                 cairo_scale(cr, 1.0, 0.25);
                                 cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
                                 cairo_restore(cr);
                                 setRgb(cr, mix(hex(0xffa020), {1, 1, 1}, k * 0.3), fade * (1 - k * 0.25));
                                 cairo_set_line_width(cr, 10 - k * 3);
                                 cairo_stroke(cr);
                               }
                               glowDisc(cr, 0, ground - 20, 120 * (0.5 + t), hex(0xff9020), fade);
                               // The seed is the same for the whole set, so a rock keeps its
                               // velocity, size and starting turn from frame to frame and follows
                               // one path. A random draw made in some frames only would change the
                               // rocks after it.
                               Rng rng(600);
                               for (int k = 0; k < 9; ++k) {
                                 double vx = rng.range(-180, 180), vy = rng.range(140, 260);
                                 // A throw under gravity: with vy = 200 a rock peaks 43.5 px up at
                                 // t = 0.43 and is back on the ground at t = 0.87.
                                 double x = vx * t, y = ground - vy * t + 230 * t * t;
                                 // The min holds a landed rock on the ground line, where it goes
                                 // on sliding and turning while it fades.
                                 rock(cr, x, std::min(y, ground), rng.range(6, 13), rng.next() * 6 + t * 4, fade);
                               }
                               (void)i;
                             });
                  }});
  jobs.push_back({"effect/boss2004_skill1", [](Output& out) {
                    fxFolder(out, "effect/boss2004_skill1", 8, 280, 220,
                             "heavyweight skill 1: a rolling shockwave, leading edge at the left; vertically symmetric",
                             [](cairo_t* cr, double, int i) {
                               double wob = std::sin(i * 1.3) * 6;
                               for (int k = 0; k < 3; ++k) {
                                 cairo_save(cr);
                                 // Centres step 26 px to the right while radii shrink by 14, so
                                 // the fronts follow 40 px apart, at x = -60, -20 and 20 before
                                 // the wobble.
                                 cairo_translate(cr, 30 + k * 26, 0);
                                 cairo_scale(cr, -1, 1);  // opens to the right: the front is on the left
                                 crescent(cr, 90 - k * 14 + wob, 26, 2.0, k == 0 ? hex(0xff6030) : hex(0xffb060),
                                          1 - k * 0.25);
                                 cairo_restore(cr);
                               }
                               glowDisc(cr, -40, 0, 60, hex(0xff8040), 0.8);
                             });
                  }});
  jobs.push_back({"effect/boss2004_skill2", [](Output& out) {
                    fxFolder(out, "effect/boss2004_skill2", 8, 320, 180,
                             "heavyweight skill 2: a ground ripple of cracked earth, leading edge at the left; "
                             "ground line 40 px above the bottom",
                             [](cairo_t* cr, double, int i) {
                               double ground = 50;
                               for (int k = 0; k < 6; ++k) {
                                 // The modulo term adds 0, 8 or 16 px, so the first ridge goes 60,
                                 // 68, 76 and back to 60. Neighbours are one step ahead, which
                                 // makes the crest travel one ridge to the left per frame.
                                 double x = -120 + k * 44, h = 60 - k * 8 + ((i + k) % 3) * 8;
                                 cairo_save(cr);
                                 cairo_translate(cr, x, ground);
                                 cairo_scale(cr, 1, h / 30.0);
                                 // The upper half of a circle of radius 30, scaled by h / 30 so
                                 // that it peaks h above the ground. Closing the path adds the
                                 // flat foot.
                                 cairo_arc(cr, 0, 0, 30, kPi, 2 * kPi);
                                 cairo_restore(cr);
                                 cairo_close_path(cr);
                                 // Comes after the restore, so the outline has an even width and
                                 // the gradient points are unscaled frame coordinates.
                                 fillShaded(cr, hex(0x9a6a3a), x - 30, ground - h, x + 30, ground, 2);
                                 rock(cr, x + 8, ground - h - 8 - (i % 2) * 6, 7, k + i, 1);
                               }
                               glowDisc(cr, -120, ground - 10, 70, hex(0xff6030), 0.6);
                             });
                  }});
  jobs.push_back({"effect/shadow", [](Output& out) {
                    // One job makes both sizes, as single sprites instead of a frame folder.
                    for (int big = 0; big < 2; ++big) {
                      int w = big ? 240 : 140, h = big ? 60 : 36;
                      cairo_surface_t* s = newSurface(w, h);
                      cairo_t* cr = cairo_create(s);
                      cairo_translate(cr, w / 2.0, h / 2.0);
                      // Makes the picture run from -1 to 1 both ways, so one unit circle with its
                      // gradient fills either size as an oval and reaches zero opacity at the
                      // borders.
                      cairo_scale(cr, w / 2.0, h / 2.0);
                      cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
                      cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.55);
                      cairo_pattern_add_color_stop_rgba(g, 0.6, 0, 0, 0, 0.4);
                      cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
                      cairo_set_source(cr, g);
                      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
                      cairo_fill(cr);
                      cairo_pattern_destroy(g);
                      cairo_destroy(cr);
                      std::string p = big ? "effect/shadow_boss" : "effect/shadow";
                      out.png(p, s);
                      out.note({p, "sprite", 1, w, h, "centre",
                                big ? "ground shadow under a boss" : "ground shadow under the hero and enemies"});
                      cairo_surface_destroy(s);
                    }
                  }});
  jobs.push_back({"drop", [](Output& out) {
                    // Kinds with a negative drop index get a picture too; the index only changes
                    // the wording of the note.
                    for (const PotionKind& kind : kPotionKinds) {
                      PotionLook pk = potionLook(kind);
                      // A potion of size 1 gives 58. The surface is 8 px larger, a margin of 4 px
                      // on each side of the size given to drawPotion.
                      int sz = 48 + pk.size * 10;
                      cairo_surface_t* s = newSurface(sz + 8, sz + 8);
                      cairo_t* cr = cairo_create(s);
                      drawPotion(cr, (sz + 8) / 2.0, (sz + 8) / 2.0, sz, pk);
                      cairo_destroy(cr);
                      std::string p = "drop/" + std::to_string(kind.id);
                      out.png(p, s);
                      const std::string place =
                          kind.drop >= 0 ? " (drop template index " + std::to_string(kind.drop) + ")" : " (never dropped)";
                      out.note({p, "sprite", 1, sz + 8, sz + 8, "centre", "potion drop on the ground: " + pk.label + place});
                      cairo_surface_destroy(s);
                    }
                  }});
  jobs.push_back({"effect/heal", [](Output& out) {
                    fxFolder(out, "effect/heal", 6, 140, 180, "rising sparkles for drinking or picking up a potion",
                             [](cairo_t* cr, double t, int) {
                               // The constant seed keeps each sparkle on its own rising line
                               // through the set.
                               Rng rng(77);
                               for (int k = 0; k < 12; ++k) {
                                 double x = rng.range(-55, 55), y0 = rng.range(10, 80), sp = rng.range(60, 120);
                                 // Speeds of 60 to 120 are pixels over the whole set, so 100 lifts
                                 // a sparkle 50 px by t = 0.5. The random factor varies
                                 // brightness, and 1 - t brings them down to nothing together.
                                 double y = y0 - sp * t, a = (1 - t) * rng.range(0.6, 1.0);
                                 star(cr, x, y, 4, rng.range(6, 11), 2.5, 0);
                                 setRgb(cr, k % 2 ? hex(0x80ff90) : hex(0xffffff), a);
                                 cairo_fill(cr);
                               }
                             });
                  }});
  // Every effect a boss of enemies/BossKinds.h spawns is drawn above.
  for (const BossKind& boss : kBossKinds)
    for (const BossEffectKind& e : boss.effects) {
      const std::string name = e.name ? std::string("effect/") + e.name : "";
      // An effect with a null name is skipped. The search covers jobs queued before this function
      // was called, but art queued later would not be found. Only job names count, so
      // effect/shadow_boss, which is drawn inside the effect/shadow job, would not match.
      if (e.name && std::none_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.name == name; })) {
        std::fprintf(stderr, "bb_artgen: no art for %s of boss %d (addEffectJobs in content/art/Effects.cpp)\n",
                     name.c_str(), boss.id);
        // Ends the program before the caller gets the list back, so a boss effect without art
        // stops the run instead of leaving a gap in the output.
        std::exit(1);
      }
    }
}

}  // namespace art
