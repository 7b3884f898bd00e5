// bb_sheet OUT.png COLUMNS LABEL FILE.png [LABEL FILE.png ...]
// Lays screenshots out on one contact sheet, each scaled into an equal cell
// with its label under it, for looking at every screen at every shape at once.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Sizes in pixels. The label strip lies below the cell, so a row takes 220 + 22 + 10 = 252.
constexpr double kCellW = 360, kCellH = 220, kLabelH = 22, kGap = 10;
}

int main(int argc, char** argv) {
  // Three fixed arguments, counting the program name, then at least one complete label and file
  // pair.
  if (argc < 5 || (argc - 3) % 2 != 0) {
    std::fprintf(stderr, "usage: bb_sheet OUT.png COLUMNS LABEL FILE.png [LABEL FILE.png ...]\n");
    return 2;
  }
  // Text that is not a number gives 0 from atoi; the clamp keeps the divisions by columns valid.
  const int columns = std::max(1, std::atoi(argv[2]));
  const int cells = (argc - 3) / 2;
  // Rounds up so a partial last row gets space: 7 cells in 3 columns make 3 rows.
  const int rows = (cells + columns - 1) / columns;
  const int width = static_cast<int>(columns * (kCellW + kGap) + kGap);
  const int height = static_cast<int>(rows * (kCellH + kLabelH + kGap) + kGap);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 13);
  int failed = 0;
  for (int i = 0; i < cells; ++i) {
    const char* label = argv[3 + 2 * i];
    const char* file = argv[4 + 2 * i];
    const double x = kGap + (i % columns) * (kCellW + kGap);
    const double y = kGap + (i / columns) * (kCellH + kLabelH + kGap);
    cairo_surface_t* shot = cairo_image_surface_create_from_png(file);
    if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
      const double w = cairo_image_surface_get_width(shot), h = cairo_image_surface_get_height(shot);
      // The smaller ratio fits both sides and keeps the aspect: 1920x1080 gives 0.1875, so
      // 360x202.5, centred with 8.75 above and below. Small images are enlarged.
      const double s = std::min(kCellW / w, kCellH / h);
      cairo_save(cr);
      cairo_translate(cr, x + (kCellW - w * s) / 2, y + (kCellH - h * s) / 2);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, shot, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      // An unreadable file leaves its cell empty but labelled, and the rest are still drawn; the
      // exit status becomes 1.
      std::fprintf(stderr, "bb_sheet: cannot read %s\n", file);
      ++failed;
    }
    cairo_surface_destroy(shot);
    // Set for each label, since the source is otherwise still the background colour on the first
    // pass.
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
    cairo_move_to(cr, x, y + kCellH + 16);
    cairo_show_text(cr, label);
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, argv[1]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  if (!ok) std::fprintf(stderr, "bb_sheet: cannot write %s\n", argv[1]);
  return ok && failed == 0 ? 0 : 1;
}
