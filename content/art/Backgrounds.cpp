// Battle backgrounds and the full-screen pictures of the menus.
//
// Battle tiles are laid 8.53 units apart, one pixel less than their width, so
// every tile is drawn periodic with a period of 853 px: column 853 repeats
// column 0 and neighbouring tiles join without a seam.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

#include "content/art/Art.h"
#include "core/DesignScreen.h"
#include "data/LevelStages.h"

namespace art {
namespace {

// Paints the battle tiles and menu pictures with cairo and queues them as jobs. addBackgroundJobs
// matches the level stages to scene functions; a job later has paint run its scene on a fresh
// surface, saves the result as a PNG and adds a catalogue entry. Scenes paint back to front, with
// the floor near the end, because later shapes cover earlier ones. Battle tiles also pass through
// sealSeam before saving, while the menu pictures do not tile and skip it. Random details come
// from Rng with fixed seeds, so a rerun draws the same picture.
constexpr int kW = static_cast<int>(DesignScreen::width), kH = static_cast<int>(DesignScreen::height), kPeriod = kW - 1;
// The battle scenes' walls end at this line and floorBand starts from it, so changing it moves
// both. The catalogue text in addBackgroundJobs spells the number out and has to follow.
constexpr double kGroundTop = 262;  // where the back wall meets the floor; the walk band is y 290..440

// Fills rows 0 to `to` only. Battle scenes stop at kGroundTop because floorBand covers the rest;
// selectScene and loadingScene pass kH. The colour depends on y alone, so the gradient cannot show
// a seam between tiles.
void sky(cairo_t* cr, Rgb top, Rgb bottom, double to) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, to);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, kW, to);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Calls f three times shifted by one period so shapes crossing an edge wrap round.
void wrap(cairo_t* cr, const std::function<void()>& f) {
  for (int k = -1; k <= 1; ++k) {
    // Cairo keeps the current path outside the saved state, so what f adds survives cairo_restore.
    // Callers can therefore collect a path in f and fill or stroke it once after wrap returns,
    // with colours and patterns in unshifted coordinates.
    cairo_save(cr);
    cairo_translate(cr, k * kPeriod, 0);
    f();
    cairo_restore(cr);
  }
}

// Covers everything below kGroundTop, so it has to run after the wall and before anything lying on
// the floor, such as the kerb or the grass. `planks` counts the receding joints in one period and
// matters only when `tiles` is set.
void floorBand(cairo_t* cr, Rgb near, Rgb far, Rgb line, int planks, bool tiles) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, kGroundTop, 0, kH);
  cairo_pattern_add_color_stop_rgb(g, 0, far.r, far.g, far.b);
  cairo_pattern_add_color_stop_rgb(g, 1, near.r, near.g, near.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, kGroundTop, kW, kH - kGroundTop);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Horizontal seams get wider apart toward the viewer.
  double y = kGroundTop;
  // The step grows by 7 each time: from 262 the seams fall at 272, 289, 313, 344 and so on. The
  // test runs before the step, so the last line lands at or past the bottom edge.
  for (int i = 0; y < kH; ++i) {
    y += 10 + i * 7;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kW, y);
  }
  setRgb(cr, line, 0.35);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Receding joints: evenly spaced so they repeat exactly every period.
  if (tiles) {
    // Each joint leans away from the middle by half its distance from it. With 14 planks, joint 7
    // starts at 426.5 and runs straight down, while joint 0 starts at 0 and ends at -213.25; the
    // copy shifted by 853 supplies the matching line at the right edge.
    for (int i = 0; i < planks; ++i) {
      double x = i * double(kPeriod) / planks;
      wrap(cr, [&] {
        cairo_move_to(cr, x, kGroundTop);
        cairo_line_to(cr, x + (x - kPeriod / 2.0) * 0.5, kH);
      });
    }
    setRgb(cr, line, 0.25);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // Soft shade where the floor meets the wall.
  cairo_pattern_t* s = cairo_pattern_create_linear(0, kGroundTop, 0, kGroundTop + 26);
  cairo_pattern_add_color_stop_rgba(s, 0, 0, 0, 0, 0.35);
  cairo_pattern_add_color_stop_rgba(s, 1, 0, 0, 0, 0);
  cairo_set_source(cr, s);
  cairo_rectangle(cr, 0, kGroundTop, kW, 26);
  cairo_fill(cr);
  cairo_pattern_destroy(s);
}

// The seed fixes which windows are lit, so a building looks the same on every run. The ledge is
// painted last to cover the wall's top edge, and it sticks out 4 px on both sides.
void building(cairo_t* cr, double x, double w, double top, Rgb c, Rgb win, int seed, bool lit) {
  cairo_rectangle(cr, x, top, w, kGroundTop - top);
  fillShaded(cr, c, x, top, x + w, top, 2.0, 0.12, -0.2);
  Rng rng(seed);
  // Rows start 16 px under the roof and stop 40 px above the ground. With top 90 they start at
  // 106, 136, 166 and 196; the next, 226, is past the limit of 222. The column limit of 22 leaves
  // at least 8 px of wall to the right of a 14 px window.
  for (double wy = top + 16; wy < kGroundTop - 40; wy += 30)
    for (double wx = x + 10; wx < x + w - 22; wx += 26) {
      bool on = lit && rng.next() < 0.45;
      roundRect(cr, wx, wy, 14, 18, 2);
      setRgb(cr, on ? win : shade(c, -0.4));
      cairo_fill_preserve(cr);
      setRgb(cr, kInk, 0.6);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  cairo_rectangle(cr, x - 4, top - 8, w + 8, 10);  // roof ledge
  fillShaded(cr, shade(c, -0.25), x, top - 8, x, top + 2, 1.5);
}

// Moves the origin to the poster's middle first, so that it turns about its own centre and the
// label at 0, 0 stays centred and tilts with it. `rot` is in radians.
void poster(cairo_t* cr, double x, double y, double w, double h, Rgb bg, const std::string& text, double rot) {
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_rotate(cr, rot);
  cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  fillShaded(cr, bg, -w / 2, -h / 2, w / 2, h / 2, 1.5, 0.3, -0.2);
  label(cr, text, 0, 0, h * 0.3, hex(0xffffff), 1.5);
  cairo_restore(cr);
}

void streetScene(cairo_t* cr) {
  sky(cr, hex(0x2a1f5a), hex(0xf0905a), kGroundTop);
  // Painted before the buildings, so they hide part of the disc.
  cairo_arc(cr, 610, 120, 46, 0, 2 * kPi);  // setting sun
  setRgb(cr, hex(0xffd080), 0.9);
  cairo_fill(cr);
  // The last building ends at 720 + 133 = 853, exactly one period, so the skyline closes where the
  // next tile begins.
  const double xs[] = {0, 150, 290, 440, 600, 720};
  const double ws[] = {140, 130, 140, 150, 110, 133};
  const double tops[] = {90, 140, 70, 120, 100, 150};
  const uint32_t cols[] = {0x6a3a3a, 0x4a4a6a, 0x7a4a30, 0x3a4a5a, 0x5a3a5a, 0x6a5040};
  for (int i = 0; i < 6; ++i)
    building(cr, xs[i], ws[i], tops[i], hex(cols[i]), hex(0xffe090), 10 + i, true);
  poster(cr, 40, 200, 60, 40, hex(0xd02a2a), "ROCK", -0.05);
  poster(cr, 330, 190, 70, 46, hex(0x2a80d0), "LIVE", 0.04);
  poster(cr, 620, 205, 56, 38, hex(0xe0a020), "GIG!", -0.03);
  // Sidewalk kerb, then the street.
  floorBand(cr, hex(0x5a5660), hex(0x8a8490), hex(0x2a2830), 9, true);
  // The kerb lies over the top 8 px of the floor and would be lost if it were drawn before
  // floorBand.
  cairo_rectangle(cr, 0, kGroundTop, kW, 8);
  setRgb(cr, hex(0xb0aab4));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {  // lane dashes near the bottom
    // The dashes start a quarter period (213.25 px) apart. The last runs from 679.75 to 789.75, so
    // none crosses the edge and wrap is not needed.
    double x = 40 + i * kPeriod / 4.0;
    roundRect(cr, x, 458, 110, 8, 3);
    setRgb(cr, hex(0xf0e070), 0.7);
    cairo_fill(cr);
  }
}

// The menu's title stands where the neon sign hangs, so the menu's club has none.
void clubStage(cairo_t* cr, bool neonSign) {
  sky(cr, hex(0x120a20), hex(0x3a1a4a), kGroundTop);
  // Stage lights sweeping down.
  const double beams[] = {80, 300, 520, 740};
  const uint32_t bc[] = {0xff40a0, 0x40c0ff, 0xffd040, 0x80ff60};
  for (int i = 0; i < 4; ++i) {
    double x = beams[i];
    wrap(cr, [&] {
      cairo_move_to(cr, x - 8, 0);
      cairo_line_to(cr, x + 8, 0);
      cairo_line_to(cr, x + 90, kGroundTop);
      cairo_line_to(cr, x - 60, kGroundTop);
      cairo_close_path(cr);
    });
    // Each beam is filled inside the loop because it has its own colour; the path collected by
    // wrap is used up before the next beam starts.
    Rgb c = hex(bc[i]);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kGroundTop);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // Truss across the top.
  cairo_rectangle(cr, 0, 14, kW, 14);
  setRgb(cr, hex(0x50505a));
  cairo_fill(cr);
  // 28 bays of about 30.5 px fill one period. The zigzag starts at y 14 in column 0 and is back at
  // y 14 in column 853, so the truss continues into the next tile.
  for (int i = 0; i < 28; ++i) {
    double x = i * kPeriod / 28.0;
    cairo_move_to(cr, x, 14);
    cairo_line_to(cr, x + kPeriod / 56.0, 28);
    cairo_line_to(cr, x + kPeriod / 28.0, 14);
  }
  setRgb(cr, hex(0x9090a0));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Amp stacks along the back wall.
  for (int i = 0; i < 4; ++i) {
    double x = 30 + i * kPeriod / 4.0;
    // Row 0 is the lower cabinet, with its top at 192, and row 1 sits 62 px higher at 130. The
    // cabinets are 60 px tall, which leaves a 2 px gap between them.
    for (int row = 0; row < 2; ++row) {
      roundRect(cr, x, kGroundTop - 70 - row * 62, 120, 60, 5);
      fillShaded(cr, hex(0x26262c), x, kGroundTop - 130, x + 120, kGroundTop, 2);
      roundRect(cr, x + 8, kGroundTop - 62 - row * 62, 104, 44, 3);
      setRgb(cr, hex(0x3a3a44));
      cairo_fill(cr);
      for (int k = 0; k < 2; ++k) {
        cairo_arc(cr, x + 35 + k * 50, kGroundTop - 40 - row * 62, 17, 0, 2 * kPi);
        fillRadial(cr, hex(0x18181c), x + 35 + k * 50, kGroundTop - 40 - row * 62, 17, 1.5);
      }
    }
    label(cr, "BB", x + 60, kGroundTop - 145, 12, hex(0xe0c060), 1.5);
  }
  if (neonSign) label(cr, "LIVE TONIGHT", 427, 70, 34, hex(0xff50c0), 3, hex(0x400030));
  floorBand(cr, hex(0x6a3a20), hex(0x3a2016), hex(0x1a0a06), 14, true);
}

void clubScene(cairo_t* cr) { clubStage(cr, true); }

void festivalScene(cairo_t* cr) {
  sky(cr, hex(0x60a8f0), hex(0xf8e0b0), kGroundTop);
  for (int i = 0; i < 5; ++i) {  // clouds
    double x = 40 + i * kPeriod / 5.0, y = 50 + (i % 2) * 40;
    wrap(cr, [&] {
      for (int k = 0; k < 4; ++k) {
        // A new sub-path keeps cairo from joining one puff to the next with a straight line. The
        // single fill after wrap also stops overlapping puffs from showing as more opaque patches.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + k * 22, y - (k % 2) * 10, 20, 0, 2 * kPi);
      }
    });
    setRgb(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
  }
  // Rolling hills, periodic by using whole sine waves.
  cairo_move_to(cr, 0, kGroundTop);
  // Two and five full waves fit into one period, so the height is 200 at both x 0 and x 853. The
  // crests cannot rise above 200 - 26 - 12 = 162, nor the dips sink below 238, so the hills stay
  // above the floor line.
  for (int x = 0; x <= kW; x += 4)
    cairo_line_to(cr, x, 200 - 26 * std::sin(2 * kPi * x / kPeriod * 2) - 12 * std::sin(2 * kPi * x / kPeriod * 5));
  cairo_line_to(cr, kW, kGroundTop);
  cairo_close_path(cr);
  fillShaded(cr, hex(0x5aa040), 0, 150, 0, kGroundTop, 0, 0.2, -0.2);
  // Tents and a distant stage.
  for (int i = 0; i < 3; ++i) {
    double x = 60 + i * kPeriod / 3.0;
    cairo_move_to(cr, x, kGroundTop);
    cairo_line_to(cr, x + 50, kGroundTop - 70);
    cairo_line_to(cr, x + 100, kGroundTop);
    cairo_close_path(cr);
    fillShaded(cr, i % 2 ? hex(0xe04040) : hex(0xf0c040), x, kGroundTop - 70, x + 100, kGroundTop, 2);
    cairo_move_to(cr, x + 50, kGroundTop - 70);
    cairo_line_to(cr, x + 50, kGroundTop);
    setRgb(cr, kInk, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  double sx = 470;
  // Drawn after the tents, so the stage covers the left part of the third one, which starts at
  // about x 629.
  cairo_rectangle(cr, sx, kGroundTop - 120, 200, 120);
  fillShaded(cr, hex(0x30303a), sx, kGroundTop - 120, sx + 200, kGroundTop, 2);
  cairo_rectangle(cr, sx - 10, kGroundTop - 132, 220, 16);
  fillShaded(cr, hex(0x7a7a8a), sx, kGroundTop - 132, sx, kGroundTop - 116, 2);
  label(cr, "FEST", sx + 100, kGroundTop - 124, 12, hex(0xffe060), 1.5);
  for (int k = 0; k < 3; ++k) {
    cairo_arc(cr, sx + 50 + k * 50, kGroundTop - 60, 14, 0, 2 * kPi);
    fillRadial(cr, hex(0xffe080), sx + 50 + k * 50, kGroundTop - 60, 14, 1.5);
  }
  floorBand(cr, hex(0x4a8a30), hex(0x7ab850), hex(0x2a5a18), 0, false);
  Rng rng(5);
  for (int i = 0; i < 120; ++i) {  // grass tufts
    double x = rng.range(0, kPeriod), y = rng.range(kGroundTop + 8, kH);
    wrap(cr, [&] {
      cairo_move_to(cr, x - 3, y);
      // Blades grow toward the viewer: 6 px plus 3 percent of the distance below the wall, about
      // 6.2 px at y 270 and 11.3 px at y 440.
      cairo_line_to(cr, x, y - 6 - (y - kGroundTop) * 0.03);
      cairo_line_to(cr, x + 3, y);
    });
  }
  setRgb(cr, hex(0x2a6a18), 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void frostScene(cairo_t* cr) {
  sky(cr, hex(0x0a1440), hex(0x4a78c0), kGroundTop);
  cairo_arc(cr, 200, 90, 38, 0, 2 * kPi);
  fillRadial(cr, hex(0xf0f4ff), 200, 90, 38, 0);
  Rng rng(9);
  // Stars may fall as low as y 200; the mountains painted next hide those behind them.
  for (int i = 0; i < 60; ++i) {
    double x = rng.range(0, kPeriod), y = rng.range(0, 200), r = rng.range(0.8, 2.2);
    wrap(cr, [&] {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, r, 0, 2 * kPi);
    });
  }
  setRgb(cr, {1, 1, 1}, 0.85);
  cairo_fill(cr);
  // Icy mountains.
  cairo_move_to(cr, 0, kGroundTop);
  // The heights at 0 and 853 must stay equal for the ridge to continue in the next tile. The point
  // at 854 carries the ridge through the last column.
  const double peaks[][2] = {{0, 170}, {90, 120}, {200, 180}, {320, 100}, {450, 170}, {560, 130},
                             {680, 190}, {780, 140}, {853, 170}, {854, 170}};
  for (auto& p : peaks) cairo_line_to(cr, p[0], p[1]);
  cairo_line_to(cr, kW, kGroundTop);
  cairo_close_path(cr);
  fillShaded(cr, hex(0x7aa0d8), 0, 100, 0, kGroundTop, 2, 0.4, -0.2);
  for (auto& p : peaks) {  // snow caps
    // Only summits at y 150 or higher on the picture get snow, here those at 120, 100, 130 and
    // 140. The edge points are skipped, so no cap is cut by the seam.
    if (p[1] > 150) continue;
    cairo_move_to(cr, p[0] - 26, p[1] + 26);
    cairo_line_to(cr, p[0], p[1]);
    cairo_line_to(cr, p[0] + 26, p[1] + 26);
    cairo_line_to(cr, p[0] + 8, p[1] + 20);
    cairo_line_to(cr, p[0], p[1] + 30);
    cairo_line_to(cr, p[0] - 10, p[1] + 20);
    cairo_close_path(cr);
    setRgb(cr, hex(0xf4f8ff));
    cairo_fill(cr);
  }
  // Rooftop railing.
  cairo_rectangle(cr, 0, kGroundTop - 40, kW, 6);
  setRgb(cr, hex(0x30406a));
  cairo_fill(cr);
  for (int i = 0; i < 22; ++i) {
    double x = i * kPeriod / 22.0;
    cairo_rectangle(cr, x, kGroundTop - 40, 4, 40);
  }
  setRgb(cr, hex(0x30406a));
  cairo_fill(cr);
  floorBand(cr, hex(0xc0d4f0), hex(0xe8f0ff), hex(0x5a78a8), 11, true);
}

// Runs a scene on a new canvas-sized surface and hands the surface to the caller, who must destroy
// it. The context is released first; the surface stays valid without it.
cairo_surface_t* paint(const std::function<void(cairo_t*)>& f) {
  cairo_surface_t* s = newSurface(kW, kH);
  cairo_t* cr = cairo_create(s);
  f(cr);
  cairo_destroy(cr);
  return s;
}

// Copies column 0 onto column 853 so the overlap of neighbouring tiles matches exactly.
void sealSeam(cairo_surface_t* s) {
  // Cairo must finish pending drawing before the pixels are touched directly, and be told
  // afterwards that they changed. kPeriod is also the index of the last column.
  cairo_surface_flush(s);
  unsigned char* d = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
    row[kPeriod] = row[0];
  }
  cairo_surface_mark_dirty(s);
}

void menuScene(cairo_t* cr) {
  clubStage(cr, false);
  cairo_rectangle(cr, 0, 0, kW, kH);
  // A vignette: clear within 100 px of the middle, darkening to 60 percent black at 520 px. The
  // top left corner is about 490 px away and gets roughly 56 percent.
  cairo_pattern_t* g = cairo_pattern_create_radial(427, 240, 100, 427, 240, 520);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.6);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void selectScene(cairo_t* cr) {
  // A tour map: a road winding over a parchment-coloured land.
  sky(cr, hex(0x3a7ac0), hex(0x8ad0f0), kH);
  cairo_rectangle(cr, 20, 20, kW - 40, kH - 40);
  roundRect(cr, 20, 20, kW - 40, kH - 40, 24);
  fillShaded(cr, hex(0xf0dca0), 20, 20, kW - 20, kH - 20, 4, 0.3, -0.15);
  Rng rng(31);
  for (int i = 0; i < 14; ++i) {  // little trees
    double x = rng.range(50, kW - 50), y = rng.range(60, kH - 60);
    cairo_arc(cr, x, y, 12, 0, 2 * kPi);
    fillRadial(cr, hex(0x5aa040), x, y, 12, 1.5);
  }
  cairo_move_to(cr, 60, 400);
  cairo_curve_to(cr, 250, 300, 150, 150, 400, 200);
  cairo_curve_to(cr, 650, 250, 600, 420, 800, 80);
  setRgb(cr, hex(0x9a7040));
  cairo_set_line_width(cr, 22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The path is kept so that the same curve can be stroked three times: 22 px dark, then 16 px
  // light, which leaves a 3 px border on each side, then the white dashes. The last stroke
  // consumes it.
  cairo_stroke_preserve(cr);
  setRgb(cr, hex(0xd8b070));
  cairo_set_line_width(cr, 16);
  cairo_stroke_preserve(cr);
  const double dash[] = {12, 12};
  cairo_set_dash(cr, dash, 2, 0);
  setRgb(cr, {1, 1, 1}, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Dashes stay set on the context, so they are switched off before the label is drawn.
  cairo_set_dash(cr, nullptr, 0, 0);
  label(cr, "WORLD TOUR", 427, 48, 30, hex(0xffd040), 3);
}

void loadingScene(cairo_t* cr) {
  sky(cr, hex(0x1a1030), hex(0x402060), kH);
  for (int i = 0; i < 12; ++i) {
    double x = 40 + i * 70, y = 80 + (i % 3) * 90;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The tilt cycles through -0.3, -0.1, 0.1 and 0.3 radians.
    cairo_rotate(cr, (i % 4 - 1.5) * 0.2);
    cairo_scale(cr, 1.6, 1.6);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, -4, 8, 5, 0, 2 * kPi);
    cairo_rectangle(cr, 1, -14, 2.5, 22);
    setRgb(cr, hex(0xb080ff), 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

}  // namespace

// Battle pictures follow the stage table, so a stage without a painting stops the generator here,
// while the jobs are still being listed. A painting that no stage names gets no job.
void addBackgroundJobs(std::vector<Job>& jobs) {
  struct Bg {
    const char* path;
    void (*f)(cairo_t*);
    const char* what;
  };
  static const Bg battle[] = {
      {"map/bg_01", streetScene, "battle background 1: city street at sunset"},
      {"map/bg_02", clubScene, "battle background 2: rock club stage with lights"},
      {"map/bg_03", festivalScene, "battle background 3: open-air festival field"},
      {"map/bg_04", frostScene, "battle background 4: frozen rooftop at night"},
  };
  // One for every stage of data/LevelStages.h.
  for (const LevelStage& stage : kLevelStages) {
    const Bg* look = std::find_if(std::begin(battle), std::end(battle),
                                  [&](const Bg& b) { return std::string(b.path) == stage.background; });
    if (look == std::end(battle)) {
      std::fprintf(stderr, "bb_artgen: no painting for %s (addBackgroundJobs in content/art/Backgrounds.cpp)\n",
                   stage.background);
      std::exit(1);
    }
    const Bg& b = *look;
    // The job runs after this loop has moved on, so it keeps its own copy of the entry. The seam
    // has to be sealed before png writes the surface.
    jobs.push_back({b.path, [b](Output& out) {
                      cairo_surface_t* s = paint(b.f);
                      sealSeam(s);
                      out.png(b.path, s);
                      out.note({b.path, "sprite", 1, kW, kH, "centre",
                                std::string(b.what) + "; tiles every 8.53 units; floor from y 262 (walk band 290-440)"});
                      cairo_surface_destroy(s);
                    }});
  }
  static const Bg screens[] = {
      {"ui/menu/bg", menuScene, "main-menu background"},
      {"ui/select/bg", selectScene, "level-select background: the tour map"},
      {"ui/loading/bg", loadingScene, "loading-scene background (the caption is a text over the bar)"},
  };
  for (const Bg& b : screens) {
    jobs.push_back({b.path, [b](Output& out) {
                      cairo_surface_t* s = paint(b.f);
                      out.png(b.path, s);
                      out.note({b.path, "sprite", 1, kW, kH, "centre", b.what});
                      cairo_surface_destroy(s);
                    }});
  }
}

}  // namespace art
