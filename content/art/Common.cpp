/*
 * Provides the shared drawing tools: colour arithmetic, path builders, shaded fills, outlined
 * text, rims around finished pictures and a locked collector of results. The path builders only
 * add to the current cairo path; fillShaded and fillRadial then paint that path and clear it, so
 * the shape has to be built first. Output writes below one root folder and gathers failures as
 * messages instead of throwing, so callers have to ask errors() for them.
 */
#include "content/art/Art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace art {

const Rgb kInk = {0.10, 0.07, 0.12};

Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Positive k moves towards white, negative k towards a dark violet; shade(c, -0.4) goes 40% of the
// way. mix does not clamp, so k belongs between -1 and 1.
Rgb shade(Rgb c, double k) {
  return k >= 0 ? mix(c, {1, 1, 1}, k) : mix(c, {0.05, 0.03, 0.08}, -k);
}

void setRgb(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Takes mu_ itself, and the mutex is not recursive, so callers must not hold it.
void Output::fail(const std::string& msg) {
  std::lock_guard<std::mutex> lock(mu_);
  errors_.push_back(msg);
}

void Output::png(const std::string& path, cairo_surface_t* s) {
  namespace fs = std::filesystem;
  fs::path file = fs::path(root_) / (path + ".png");
  std::error_code ec;
  // The error code keeps this call from throwing; a folder that could not be made shows up as a
  // failed write on the next line.
  fs::create_directories(file.parent_path(), ec);
  if (cairo_surface_write_to_png(s, file.c_str()) != CAIRO_STATUS_SUCCESS) fail("cannot write " + file.string());
}

void Output::text(const std::string& relFile, const std::string& content) {
  namespace fs = std::filesystem;
  fs::path file = fs::path(root_) / relFile;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary);
  out << content;
  if (!out) fail("cannot write " + file.string());
}

void Output::note(Entry e) {
  std::lock_guard<std::mutex> lock(mu_);
  entries_.push_back(std::move(e));
}

std::vector<Entry> Output::entries() {
  std::lock_guard<std::mutex> lock(mu_);
  auto v = entries_;
  std::sort(v.begin(), v.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
  return v;
}

std::vector<std::string> Output::errors() {
  std::lock_guard<std::mutex> lock(mu_);
  return errors_;
}

cairo_surface_t* newSurface(int w, int h) { return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Capping the radius at half the shorter side keeps the corners from overlapping: a 20 by 10 box
  // asked for r = 8 gets 5. cairo_arc joins each corner to the previous one with a line, which
  // forms the straight sides.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void capsule(cairo_t* cr, double ax, double ay, double bx, double by, double ra, double rb) {
  double dx = bx - ax, dy = by - ay;
  double len = std::hypot(dx, dy);
  // Ends that coincide give no direction and would make the code below divide by zero, so the
  // shape becomes one disc.
  if (len < 1e-6) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, ax, ay, std::max(ra, rb), 0, 2 * kPi);
    return;
  }
  double ang = std::atan2(dy, dx);
  // Tangent offset for unequal radii keeps the sides straight.
  double s = std::clamp((ra - rb) / len, -0.99, 0.99);
  double off = std::asin(s);
  cairo_new_sub_path(cr);
  cairo_arc(cr, bx, by, rb, ang - kPi / 2 - off, ang + kPi / 2 + off);
  cairo_arc(cr, ax, ay, ra, ang + kPi / 2 + off, ang + 1.5 * kPi - off);
  cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, int points, double rOut, double rIn, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Vertices sit kPi / points apart; the - kPi / 2 puts the first tip straight up when rot is 0.
    double a = rot + kPi * i / points - kPi / 2;
    double r = (i % 2 == 0) ? rOut : rIn;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double lineW, double light,
                double dark) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  Rgb l = shade(base, light), d = shade(base, dark);
  cairo_pattern_add_color_stop_rgb(p, 0.0, l.r, l.g, l.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, d.r, d.g, d.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  if (lineW > 0) {
    setRgb(cr, kInk);
    cairo_set_line_width(cr, lineW);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

void fillRadial(cairo_t* cr, Rgb base, double cx, double cy, double r, double lineW) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r * 1.15);
  Rgb l = shade(base, 0.4), d = shade(base, -0.4);
  cairo_pattern_add_color_stop_rgb(p, 0.0, l.r, l.g, l.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, d.r, d.g, d.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  if (lineW > 0) {
    setRgb(cr, kInk);
    cairo_set_line_width(cr, lineW);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

void label(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill, double rim, Rgb rimCol) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, s.c_str(), &te);
  // Subtracting the bearings centres the visible ink of the text rather than its origin on the
  // baseline.
  double x = cx - te.width / 2 - te.x_bearing, y = cy - te.height / 2 - te.y_bearing;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  if (rim > 0) {
    setRgb(cr, rimCol);
    // Doubled because the fill covers the inner half of the stroke, leaving rim pixels outside the
    // letters.
    cairo_set_line_width(cr, rim * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - size / 2, 0, cy + size / 2);
  Rgb l = shade(fill, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
  cairo_pattern_add_color_stop_rgb(p, 1, fill.r, fill.g, fill.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Stamps the alpha of src in one colour at 16 offsets on a circle of radius px, then paints src
// over them. The result has the size of src, so src needs px of empty margin or the rim is cut
// off. The caller owns the returned surface.
cairo_surface_t* withRim(cairo_surface_t* src, double px, Rgb col, double alpha) {
  int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
  cairo_surface_t* out = newSurface(w, h);
  cairo_t* cr = cairo_create(out);
  setRgb(cr, col, alpha);
  const int dirs = 16;
  for (int i = 0; i < dirs; ++i) {
    double a = 2 * kPi * i / dirs;
    cairo_mask_surface(cr, src, px * std::cos(a), px * std::sin(a));
  }
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

std::string frameName(const std::string& prefix, int i) {
  char buf[16];
  // Zero padding keeps names in text order up to 99: prefix "walk" with 3 gives walk_03, an empty
  // prefix gives 03.
  std::snprintf(buf, sizeof buf, "%02d", i);
  return prefix.empty() ? std::string(buf) : prefix + "_" + buf;
}

}  // namespace art
