#pragma once
// Keeps the knapsack window whole on any screen shape: the interface is laid
// out at the design height, so a 4:3 tablet gives a canvas narrower than the
// window; the window is then scaled down (never up) to fit with a margin.
#include "engine/scene/Component.h"

class KnapsackFit : public engine::Behaviour<KnapsackFit> {
 public:
  /// Design size of everything the window shows, tabs and close button included.
  engine::Vector2 size{680, 470};
  /// Free design pixels kept on each side.
  float margin = 6;

  void Start() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();
};
