#pragma once
// Keeps a full-screen picture, or a screen laid out at the design size, at
// its own shape instead of stretching it (the interface is laid out at the
// design height, so a 21:9 phone gives a wider canvas and a 4:3 tablet a
// narrower one): it covers the canvas and the overflow is cut, or it is shown
// whole inside it.
#include "core/DesignScreen.h"
#include "engine/scene/Component.h"

class CoverFit : public engine::Behaviour<CoverFit> {
 public:
  /// The picture's or the layout's own size in design pixels.
  engine::Vector2 size{DesignScreen::width, DesignScreen::height};
  /// False: shown whole, the canvas's spare room left to what lies under it.
  bool cover = true;

  void Start() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();
};
