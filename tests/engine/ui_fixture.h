/*
 * Drives UI tests one frame at a time and keeps copies of drawn output for them to check.
 * UiFixture builds a scene through the harness, then passes each queued input function to the
 * engine in its platform-event hook. RecordingPainter is separate from that loop: a test hands it
 * to a draw call itself and then reads the batches and lines in call order.
 */
#pragma once
// A headless engine with one canvas, input fed per frame, and a painter that
// records what the canvas draws.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/EngineHarness.h"
#include "support/SizedWindow.h"

namespace ui_test {

struct RecordingPainter : engine::Painter {
  struct Batch {
    // Borrowed from the caller, unlike the vertices, which are copied.
    const engine::Sprite* sprite;
    std::vector<engine::Vertex> vertices;
  };
  struct Line {
    std::string text;
    engine::Vector2 topLeft;
    int size;
  };
  std::vector<Batch> batches;
  std::vector<Line> lines;
  engine::Vector2 size{854, 480};

  void DrawTriangles(const engine::Sprite* s, const engine::Vertex* v, int n) override {
    batches.push_back({s, std::vector<engine::Vertex>(v, v + n)});
  }
  // Every glyph half as wide as the font is tall.
  engine::Vector2 MeasureText(const engine::Font&, int px, std::string_view line) override {
    // Counts bytes, so 10 ASCII characters at 20 px measure 100 x 20.
    return {static_cast<float>(line.size()) * static_cast<float>(px) * 0.5f, static_cast<float>(px)};
  }
  void DrawText(const engine::Font&, int px, std::string_view line, engine::Vector2 topLeft, engine::Color) override {
    lines.push_back({std::string(line), topLeft, px});
  }
  engine::Vector2 screenSize() const override { return size; }
};

using SizedWindow = testing_support::SizedWindow;

struct UiFixture {
  testing_support::EngineHarness h;
  engine::Canvas* canvas = nullptr;
  std::function<void(engine::Input&)> feed;

  explicit UiFixture(std::function<void(engine::Scene&, engine::Transform& root)> build = {}) {
    // The hook captures this, so the fixture must stay at one address while the engine can run.
    h.engine.onPlatformEvents = [this](engine::Engine& e) {
      // Emptying feed before the call makes each input function run once, even when a test then
      // runs many frames.
      if (feed) std::exchange(feed, {})(e.input);
    };
    h.Load([this, build](engine::Scene& s) {
      canvas = engine::CreateCanvas(s, "Canvas");
      if (build) build(s, canvas->transform());
    });
    h.Frames(1);
  }
  engine::Scene& scene() { return h.scene(); }
  engine::EventSystem& events() { return scene().system<engine::EventSystem>(); }
  /// One frame with this input.
  void Frame(std::function<void(engine::Input&)> f = {}) {
    // An empty function adds no input, so a key set down earlier stays held.
    feed = std::move(f);
    h.Frames(1);
  }
  void Press(engine::Vector2 p) { Frame([p](engine::Input& in) { in.PointerDown(p); }); }
  void Move(engine::Vector2 p) { Frame([p](engine::Input& in) { in.PointerMove(p); }); }
  void Release(engine::Vector2 p) { Frame([p](engine::Input& in) { in.PointerUp(p); }); }
};

/// A coloured box of `size` centred at `centre` of the design screen (canvas at scale 1).
inline engine::Image* Box(engine::Scene& s, const std::string& name, engine::Transform* parent, engine::Vector2 centre,
                          engine::Vector2 size) {
  engine::RectTransform* rt = engine::CreateUIObject(s, name, parent);
  // With both anchors at the parent's lower-left corner, the size delta is the full size and the
  // position counts from that corner. At {400, 150}, a {100, 60} box under the canvas covers x
  // 350..450, y 120..180.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetSizeDelta(size);
  engine::Image* img = rt->gameObject().AddComponent<engine::Image>();
  rt->SetAnchoredPosition(centre);
  return img;
}

}  // namespace ui_test
