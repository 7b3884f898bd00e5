// Review aids: the contact sheet of every picture and the catalogue text.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/art/Art.h"

namespace art {

// Draws each PNG found under root, at any depth, into a grid of 24 columns with its name below,
// and writes the result to file.
void writeContactSheet(const std::string& root, const std::string& file) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  for (auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file() && e.path().extension() == ".png") paths.push_back(fs::relative(e.path(), root).string());
  }
  // Directory iteration has no fixed order; sorting keeps the sheet the same from run to run and
  // puts pictures of one folder near each other.
  std::sort(paths.begin(), paths.end());
  const int cell = 132, labelH = 22, cols = 24;
  // Rounds up, so 25 pictures take two rows. With no pictures this is 0, and the height below
  // still allows for one row.
  int rows = int((paths.size() + cols - 1) / cols);
  int W = cols * cell, H = std::max(1, rows) * (cell + labelH);
  cairo_surface_t* s = newSurface(W, H);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.22, 0.22, 0.25);
  cairo_paint(cr);
  for (size_t i = 0; i < paths.size(); ++i) {
    int cx = int(i % cols) * cell, cy = int(i / cols) * (cell + labelH);
    // Checkerboard shows transparency.
    for (int y = 0; y < cell - 4; y += 8)
      for (int x = 0; x < cell - 4; x += 8) {
        bool dark = ((x + y) / 8) % 2;
        cairo_set_source_rgb(cr, dark ? 0.55 : 0.65, dark ? 0.55 : 0.65, dark ? 0.58 : 0.68);
        cairo_rectangle(cr, cx + 2 + x, cy + 2 + y, 8, 8);
        cairo_fill(cr);
      }
    cairo_surface_t* img = cairo_image_surface_create_from_png((fs::path(root) / paths[i]).c_str());
    // A picture that cannot be read leaves its cell with the checkerboard and the name. The
    // surface is destroyed in either case.
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
      double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
      // Shrinks to fit 124 pixels but does not enlarge: a 600 by 340 picture becomes about 124 by
      // 70, while a small icon keeps its size.
      double k = std::min(1.0, std::min((cell - 8) / w, (cell - 8) / h));
      cairo_save(cr);
      cairo_rectangle(cr, cx + 2, cy + 2, cell - 4, cell - 4);
      cairo_clip(cr);
      cairo_translate(cr, cx + cell / 2.0 - w * k / 2, cy + cell / 2.0 - h * k / 2);
      cairo_scale(cr, k, k);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_surface_destroy(img);
    // Dropping four characters removes ".png", which each collected path ends with.
    std::string name = paths[i].substr(0, paths[i].size() - 4);
    cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Within this loop body, fs is now the font size and hides the namespace alias.
    double fs = 10;
    cairo_set_font_size(cr, fs);
    cairo_text_extents_t te;
    cairo_text_extents(cr, name.c_str(), &te);
    // Steps down by half a point until the name fits, stopping at 6; a name still too wide is
    // drawn at that size.
    while (te.width > cell - 4 && fs > 6) {
      fs -= 0.5;
      cairo_set_font_size(cr, fs);
      cairo_text_extents(cr, name.c_str(), &te);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, cx + 2, cy + cell + 12);
    cairo_show_text(cr, name.c_str());
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, file.c_str());
  cairo_surface_destroy(s);
}

// Writes the entries as a Markdown table in the order given; an empty pivot is shown as "centre".
void writeCatalog(const std::vector<Entry>& entries, const std::string& file) {
  std::ofstream o(file);
  o << "| path | kind | frames | size (px) | pivot | what |\n| --- | --- | --- | --- | --- | --- |\n";
  for (const Entry& e : entries) {
    o << "| `" << e.path << "` | " << e.kind << " | " << e.frames << " | " << e.w << "×" << e.h << " | "
      << (e.pivot.empty() ? "centre" : e.pivot) << " | " << e.what << " |\n";
  }
}

}  // namespace art
