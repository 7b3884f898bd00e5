/*
 * Centres the object in its parent's rectangle and scales it evenly, by the larger or the smaller
 * of the two axis ratios.
 */
#include "frontend/CoverFit.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

void CoverFit::Fit() {
  engine::Transform* parent = transform().parent();
  auto* area = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  auto* rt = GetComponent<engine::RectTransform>();
  if (!area || !rt || size.x <= 0 || size.y <= 0) return;
  const engine::Vector2 room = area->size();
  // For 854x480 in a room of 1120x480 the ratios are about 1.31 and 1: covering takes 1.31 and
  // overflows in height, fitting takes 1 and leaves room at the sides.
  const float k = cover ? std::max(room.x / size.x, room.y / size.y) : std::min(room.x / size.x, room.y / size.y);
  // Scaled rather than resized, so a group of children keeps its layout.
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetSize(size);
  rt->SetAnchoredPosition({0, 0});
  transform().SetLocalScale({k, k, 1});
}
