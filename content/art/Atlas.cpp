// Atlas pages: the characters' and effects' frames are mostly empty canvas,
// so each is cut down to its visible pixels and packed with its group's
// others. The index keeps every frame's place in its whole canvas and its
// pivot, so the game draws it exactly where the whole frame would be.
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "content/art/Art.h"

namespace art {
namespace {

constexpr int kPageWidth = 2048;
constexpr int kPageHeight = 2048;
constexpr int kGap = 1;
constexpr int kAlign = 4;  // clear pixels between frames, besides each frame's own clear rim

struct Box {
  int x0, y0, x1, y1;  // x1, y1 past the end
};

// Bounding box of every pixel with any alpha, grown by at least one clear
// pixel where the canvas allows (a smoothing sampler then sees the same edge
// as before).
Box visible(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  Box b{w, h, 0, 0};
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      if (row[x] >> 24) {
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x + 1);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y + 1);
      }
  }
  if (b.x1 <= b.x0) return {0, 0, std::min(w, kAlign), std::min(h, kAlign)};  // nothing shows: keep a clear speck
  // Edges on a grid of kAlign pixels: at the usual screen scales (1.5 at 720
  // lines, 2.25 at 1080) the cut edge then lands on a whole screen pixel and
  // the scaler samples the same picture pixels as for the whole frame.
  auto down = [](int v) { return std::max(0, (v - 1) / kAlign * kAlign); };
  auto up = [](int v, int limit) { return std::min(limit, (v + 1 + kAlign - 1) / kAlign * kAlign); };
  return {down(b.x0), down(b.y0), up(b.x1, w), up(b.y1, h)};
}

cairo_surface_t* cut(cairo_surface_t* s, const Box& b) {
  cairo_surface_t* out = newSurface(b.x1 - b.x0, b.y1 - b.y0);
  cairo_t* cr = cairo_create(out);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);  // copy the premultiplied pixels as they are
  cairo_set_source_surface(cr, s, -b.x0, -b.y0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

}  // namespace

void Output::frame(const std::string& group, const std::string& path, cairo_surface_t* s, const std::string& pivot) {
  const Box b = visible(s);
  Frame f;
  f.name = path.substr(group.size() + 1);
  f.image = cut(s, b);
  f.left = b.x0;
  f.top = b.y0;
  f.frameW = cairo_image_surface_get_width(s);
  f.frameH = cairo_image_surface_get_height(s);
  f.pivot = pivot;
  std::lock_guard<std::mutex> lock(mu_);
  atlases_[group].push_back(std::move(f));
}

void Output::writeAtlases() {
  for (auto& [group, frames] : atlases_) {
    // Tallest first on shelves; names break ties so every run packs alike.
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) {
      const int ha = cairo_image_surface_get_height(a.image), hb = cairo_image_surface_get_height(b.image);
      return ha != hb ? ha > hb : a.name < b.name;
    });
    struct Place {
      int page, x, y;
    };
    std::vector<Place> places;
    std::vector<std::pair<int, int>> pageSize;  // used width and height
    int x = 0, y = 0, shelf = 0;
    for (const Frame& f : frames) {
      const int w = cairo_image_surface_get_width(f.image), h = cairo_image_surface_get_height(f.image);
      if (pageSize.empty()) pageSize.push_back({0, 0});
      if (x > 0 && x + w > kPageWidth) {  // next shelf
        x = 0;
        y += shelf + kGap;
        shelf = 0;
      }
      if (y > 0 && y + h > kPageHeight) {  // next page
        pageSize.push_back({0, 0});
        x = y = shelf = 0;
      }
      places.push_back({int(pageSize.size()) - 1, x, y});
      pageSize.back().first = std::max(pageSize.back().first, x + w);
      pageSize.back().second = std::max(pageSize.back().second, y + h);
      shelf = std::max(shelf, h);
      x += w + kGap;
    }
    std::vector<cairo_surface_t*> pages;
    std::vector<cairo_t*> drawers;
    for (auto [w, h] : pageSize) {
      pages.push_back(newSurface(w, h));
      drawers.push_back(cairo_create(pages.back()));
      cairo_set_operator(drawers.back(), CAIRO_OPERATOR_SOURCE);
    }
    std::ostringstream index;
    index << "# name page x y w h left top frame-w frame-h pivot-x pivot-y\n";
    std::vector<size_t> byName(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) byName[i] = i;
    // A named reference: clang 14 cannot capture a structured binding.
    const auto& sheet = frames;
    std::sort(byName.begin(), byName.end(), [&sheet](size_t a, size_t b) { return sheet[a].name < sheet[b].name; });
    for (size_t i : byName) {
      const Frame& f = frames[i];
      const Place& p = places[i];
      const int w = cairo_image_surface_get_width(f.image), h = cairo_image_surface_get_height(f.image);
      cairo_set_source_surface(drawers[p.page], f.image, p.x, p.y);
      cairo_rectangle(drawers[p.page], p.x, p.y, w, h);
      cairo_fill(drawers[p.page]);
      index << f.name << ' ' << p.page << ' ' << p.x << ' ' << p.y << ' ' << w << ' ' << h << ' ' << f.left << ' '
            << f.top << ' ' << f.frameW << ' ' << f.frameH << ' ' << f.pivot << '\n';
    }
    for (size_t k = 0; k < pages.size(); ++k) {
      cairo_destroy(drawers[k]);
      png(group + "-" + std::to_string(k), pages[k]);
      cairo_surface_destroy(pages[k]);
    }
    text(group + ".atlas", index.str());
    // Frames an older generator wrote one file each would shadow the atlas.
    namespace fs = std::filesystem;
    std::error_code ec;
    for (Frame& f : frames) {
      const fs::path file = fs::path(root_) / (group + "/" + f.name + ".png");
      fs::remove(file, ec);
      fs::remove(file.parent_path() / "sprites.txt", ec);
      fs::remove(file.parent_path(), ec);  // only once empty
      fs::remove(fs::path(root_) / group, ec);
      cairo_surface_destroy(f.image);
    }
  }
  atlases_.clear();
}

}  // namespace art
