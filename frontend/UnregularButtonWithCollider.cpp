/*
 * Filters clicks through a polygon and reacts only to those inside it. Start fetches the collider,
 * OnPointerClick measures the click from the screen centre, and ContainsPoint adds the same half
 * screen back before testing in local units.
 */
#include "frontend/UnregularButtonWithCollider.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Polygon2D.h"
#include "engine/scene/GameObject.h"

void UnregularButtonWithCollider::Start() { polygonCollider = GetComponent<engine::PolygonCollider2D>(); }

void UnregularButtonWithCollider::OnPointerClick(engine::PointerEventData& e) {
  if (!polygonCollider) return;
  const engine::Vector2 half = engine().screenSize() * 0.5f;
  // On a 1280 by 720 screen a click at (700, 400) becomes (60, 40).
  const engine::Vector2 p{e.position.x - half.x, e.position.y - half.y};
  if (!ContainsPoint(polygonCollider->points, p)) return;
  engine::Log::Debug("这是一个正五边形!");
  if (clickTween) clickTween->PlayForward();
  if (bg) bg->SetActive(true);
}

bool UnregularButtonWithCollider::ContainsPoint(const std::vector<engine::Vector2>& polyPoints, engine::Vector2 p) const {
  const engine::Vector2 half = engine().screenSize() * 0.5f;
  const engine::Vector3 local = transform().InverseTransformPoint({p.x + half.x, p.y + half.y, transform().position().z});
  return engine::PolygonContains(polyPoints, {local.x, local.y});
}
