#pragma once
// A window that only reports a drawable size: for layouts that follow the
// window's shape, checked headless.
#include <string>

#include "engine/platform/Window.h"

namespace testing_support {

struct SizedWindow : engine::Window {
  engine::Vector2 size;
  explicit SizedWindow(engine::Vector2 s) : size(s) {}
  bool PollEvents(engine::Engine&) override { return true; }
  void Render(engine::Engine&) override {}
  engine::Vector2 screenSize() const override { return size; }
  bool Screenshot(const std::string&) override { return false; }
};

}  // namespace testing_support
