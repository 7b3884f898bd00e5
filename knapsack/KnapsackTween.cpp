#include "knapsack/KnapsackTween.h"

#include <algorithm>

void KnapsackTween::Apply(float e) {
  if (window) window->localScale = {e, e, 1};
  if (dim) {
    const float open = std::clamp(e, 0.0f, 1.0f);
    dim->color.a = dimAlpha * open;
    dim->raycastTarget = open > 0;
  }
}
