#pragma once
// Stand-ins for the window and the painter, so world drawing can be checked
// headless.
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/Painter.h"
#include "engine/resources/Resources.h"
#include "support/SizedWindow.h"

namespace render_test {

using SizedWindow = testing_support::SizedWindow;

// Keeps every triangle batch it is given.
struct RecordingPainter : engine::Painter {
  struct Batch {
    const engine::Sprite* sprite;
    std::vector<engine::Vertex> vertices;
  };
  std::vector<Batch> batches;
  engine::Vector2 size{854, 480};
  void DrawTriangles(const engine::Sprite* s, const engine::Vertex* v, int n) override {
    batches.push_back({s, std::vector<engine::Vertex>(v, v + n)});
  }
  engine::Vector2 MeasureText(const engine::Font&, int, std::string_view) override { return {}; }
  void DrawText(const engine::Font&, int, std::string_view, engine::Vector2, engine::Color) override {}
  engine::Vector2 screenSize() const override { return size; }
};

// A sprite of w x h picture pixels with its pivot at `pivot`.
inline engine::Sprite MakeSprite(float w, float h, engine::Vector2 pivot = {0.5f, 0.5f}) {
  engine::Sprite s;
  s.path = s.name = "test";
  s.rect = {0, 0, w, h};
  s.pivot = pivot;
  return s;
}

}  // namespace render_test
