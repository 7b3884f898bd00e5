/*
 * Scales the window by its tighter axis: a 600 by 480 parent gives 588 / 680, about 0.86.
 */
#include "knapsack/KnapsackFit.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

void KnapsackFit::Fit() {
  engine::Transform* parent = transform().parent();
  auto* area = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!area) return;
  const engine::Vector2 room = area->size();
  const float s = std::min({1.0f, (room.x - 2 * margin) / size.x, (room.y - 2 * margin) / size.y});
  // The floor prevents a zero or mirrored window when the parent is no larger than the margins.
  const float k = std::max(s, 0.1f);
  transform().SetLocalScale({k, k, 1});
}
