#include "knapsack/KnapsackTween.h"

#include <algorithm>

void KnapsackTween::Apply(float e) {
  // Closing, the window goes at once (a potion dragged out is dropped on the
  // fight screen under it) while the dim fades.
  const float s = forward() ? e : 0;
  window->SetLocalScale({s, s, 1});
  const float open = std::clamp(e, 0.0f, 1.0f);
  dim->color.a = dimAlpha * open;
  // Closing, it already lets presses through to the fight (a potion dragged out is dropped there).
  dim->SetRaycastTarget(forward() && open > 0);
}
