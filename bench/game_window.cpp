// Windowed battles of level 11, a crowded fight (as many enemies out as may
// be) and a boss fight (the boss on screen), at each window size asked for
// (default 1280 x 720, 1920 x 1080 and 2340 x 1080) on SDL's software
// renderer (BENCH_RENDERER=default: the renderer the game chooses): CPU of the
// whole process a frame (median and mean), and the picture pixels blended a
// frame (every textured triangle as drawn, cut to the screen; text left out).
//
//   xvfb-run -a -s "-screen 0 2340x1080x24" build/bench/bench_game_window [WxH...]
#include <cstdio>

#include "GameBench.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/SdlPainter.h"

using namespace gamebench;

namespace {

// The part of a picture a draw actually blends: an atlas frame only its kept
// part (the older builds have no atlases and blend the whole frame).
template <class S>
std::vector<engine::Vertex> Drawn(const S& s, const engine::Vertex* v, int n) {
  std::vector<engine::Vertex> out;
  if constexpr (requires { s.frameSize; }) {
    if (s.frameSize.x > 0) {
      CropToKept(s, v, n, out);
      return out;
    }
  }
  out.assign(v, v + n);
  return out;
}

// Area of a triangle cut to the screen rectangle.
double AreaOnScreen(const engine::Vector2* t, engine::Vector2 size) {
  std::vector<engine::Vector2> poly(t, t + 3), next;
  auto cut = [&](auto inside, auto cross) {
    next.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const engine::Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
      if (inside(p)) next.push_back(p);
      if (inside(p) != inside(q)) next.push_back(cross(p, q));
    }
    poly.swap(next);
  };
  auto atX = [](float x) {
    return [x](engine::Vector2 p, engine::Vector2 q) { return p + (q - p) * ((x - p.x) / (q.x - p.x)); };
  };
  auto atY = [](float y) {
    return [y](engine::Vector2 p, engine::Vector2 q) { return p + (q - p) * ((y - p.y) / (q.y - p.y)); };
  };
  cut([](engine::Vector2 p) { return p.x >= 0; }, atX(0));
  cut([&](engine::Vector2 p) { return p.x <= size.x; }, atX(size.x));
  cut([](engine::Vector2 p) { return p.y >= 0; }, atY(0));
  cut([&](engine::Vector2 p) { return p.y <= size.y; }, atY(size.y));
  double a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const engine::Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return std::abs(a) / 2;
}

struct CountingPainter : engine::Painter {
  engine::Painter& inner;
  double pixels = 0;
  explicit CountingPainter(engine::Painter& p) : inner(p) {}
  void DrawTriangles(const engine::Sprite* s, const engine::Vertex* v, int n) override {
    if (!s || s->file.empty()) return;
    const auto drawn = Drawn(*s, v, n);
    for (size_t i = 0; i + 3 <= drawn.size(); i += 3) {
      const engine::Vector2 t[3] = {drawn[i].position, drawn[i + 1].position, drawn[i + 2].position};
      pixels += AreaOnScreen(t, screenSize());
    }
  }
  engine::Vector2 MeasureText(const engine::Font& f, int px, std::string_view l) override {
    return inner.MeasureText(f, px, l);
  }
  void DrawText(const engine::Font&, int, std::string_view, engine::Vector2, engine::Color) override {}
  engine::Vector2 screenSize() const override { return inner.screenSize(); }
};

// CPU a frame (median of 600) and pixels blended a frame (median of 60) of
// one fight scene at one window size.
struct Figures {
  double cpu, mean, blended;
  engine::Vector2 size;
  bool software;
};

Figures Measure(bool boss, int width, int height) {
  Game g(true, "dummy", width, height);
  g.StartBattle(11);
  if (boss) {
    g.BringEveryoneOut();
    for (int i = 0; i < 240; ++i) g.FightFrame(false);  // the boss walks on
  } else {
    for (int i = 0; i < 420; ++i) g.FightFrame(true);  // as many enemies as may be out at once
  }
  std::vector<double> cpu;
  for (int i = 0; i < 600; ++i) {
    const double t = CpuSeconds();
    g.FightFrame(false);
    cpu.push_back(CpuSeconds() - t);
  }
  auto* window = static_cast<engine::SdlWindow*>(g.engine->window());
  CountingPainter counter(window->painter());
  std::vector<double> blended;
  for (int i = 0; i < 60; ++i) {
    g.FightFrame(false);
    counter.pixels = 0;
    if (auto* list = g.engine->scenes.current()->findSystem<engine::DrawList>()) list->Draw(counter);
    blended.push_back(counter.pixels);
  }
  return {Median(cpu), Mean(cpu), Median(blended), window->screenSize(), window->software()};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<int, int>> sizes;
  for (int i = 1; i < argc; ++i) {
    int w = 0, h = 0;
    if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
      std::fprintf(stderr, "usage: bench_game_window [WxH...]\n");
      return 2;
    }
    sizes.emplace_back(w, h);
  }
  if (sizes.empty()) sizes = {{1280, 720}, {1920, 1080}, {2340, 1080}};
  for (auto [w, h] : sizes)
    for (bool boss : {false, true}) {
      const Figures f = Measure(boss, w, h);
      std::printf("windowed level 11, %s, %.0f x %.0f, %s renderer: %.2f ms CPU a frame (median; mean %.2f), "
                  "%.2f Mpx blended a frame (%.2f x the screen)\n",
                  boss ? "boss fight" : "crowded fight", f.size.x, f.size.y, f.software ? "software" : "accelerated",
                  f.cpu * 1e3, f.mean * 1e3, f.blended / 1e6, f.blended / (f.size.x * f.size.y));
      std::fflush(stdout);
    }
  return 0;
}
