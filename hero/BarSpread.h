#pragma once
// Keeps the enemies' overhead bars readable: where enemies bunch, a bar that
// would lie on another is lifted just above it (the bars of those nearer the
// viewer, lower on the screen, stay over their owners), and no bar leaves
// this element's rectangle, the band the fight fills, so a thrown enemy's bar
// never rises into the HUD strip above it.
//
// It sits on the bars' parent ("UI/BarManager") and lays them out once a
// frame after every frame step (a routine, phase 5), when each BarFollow has
// put its bar over its owner. Other children (damage numbers) are left alone.
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

class BarSpread : public engine::Behaviour<BarSpread> {
 public:
  /// Space kept between two bars, in canvas units (design pixels).
  float gap = 3;

  void Start() override;
  /// Lays the bars out now. Cheap: a sort and a pass over the few bars shown.
  void Spread();

 private:
  engine::Routine EveryFrame();
};
