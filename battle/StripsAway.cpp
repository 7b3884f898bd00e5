/*
 * Turns the tween's progress into small moves: Apply passes on only the change since applied_, and
 * Move picks each element's direction.
 */
#include "battle/StripsAway.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void StripsAway::Apply(float e) {
  // With distance 120, going from 0.25 to 0.5 moves by 60 - 30 = 30; falling to 0 takes the 60
  // back.
  const float dy = e * distance - applied_;
  applied_ = e * distance;
  if (dy == 0) return;
  for (engine::Transform* child : transform().children()) Move(*child, dy, 0);
  for (const engine::Ref<engine::GameObject>& o : others)
    if (o) Move(o->transform(), dy, 0);
}

void StripsAway::Move(engine::Transform& t, float dy, int depth) {
  const engine::RectTransform* rt = engine::FirstRect(t.gameObject());
  if (!rt) return;
  const float lo = rt->anchorMin().y, hi = rt->anchorMax().y;
  if (lo <= 0 && hi >= 1 && depth < 4) {  // a group over the whole parent
    for (engine::Transform* child : t.children()) Move(*child, dy, depth + 1);
    return;
  }
  // An element pinned to the exact middle goes by its own height; anchors 0.2 and 0.6 sum to 0.8,
  // so down.
  const bool up = lo == hi && lo == 0.5f ? t.localPosition().y >= 0 : lo + hi >= 1;
  const engine::Vector3 p = t.localPosition();
  t.SetLocalPosition({p.x, p.y + (up ? dy : -dy), p.z});
}

void StripsAway::DumpFields(engine::FieldWriter& f) const {
  TweenComponent::DumpFields(f);
  f("distance", distance);
}
