/*
 * Enters a collider into its scene's physics world while enabled and turns its shape into Box2D
 * fixtures. Enabling only registers it; the world's next sync calls CreateFixtures, whose
 * overrides can use the polygon and circle helpers here. Those record each fixture in fixtures_,
 * the list the world later destroys them from.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Fields.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Columns are the images of the local axes, so their lengths ignore rotation: {{0,-3},{2,0}} gives
// 2 and 3, hence 3.
float ShapeFrame::MaxScale() const { return std::max(std::hypot(m[0][0], m[1][0]), std::hypot(m[0][1], m[1][1])); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return rigidbody_; }

// Taken here, not in OnEnable, so disabling and enabling keeps the rank.
void Collider2D::Awake() { index_ = scene().system<PhysicsWorld2D>().NextColliderIndex(); }

void Collider2D::OnEnable() {
  world_ = &scene().system<PhysicsWorld2D>();
  world_->Add(*this);
}

void Collider2D::OnDisable() {
  // Null before the first enable, and again once the world's destructor has run.
  if (world_) world_->Remove(*this);
}

void Collider2D::DumpFields(FieldWriter& f) const {
  f("isTrigger", isTrigger);
  f("offset", offset);
}

ShapeFrame Collider2D::WorldFrame() const {
  const Affine w = transform().localToWorld();
  ShapeFrame frame;
  frame.m[0][0] = w.m[0][0];
  frame.m[0][1] = w.m[0][1];
  frame.m[1][0] = w.m[1][0];
  frame.m[1][1] = w.m[1][1];
  frame.t = {w.t.x, w.t.y};
  return frame;
}

void Collider2D::AddPolygon(b2Body& body, b2FixtureDef& def, const std::vector<Vector2>& pts) {
  if (pts.size() < 3 || pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) return;
  // Box2D welds points closer than half a slop and asserts on what is left
  // flat: leave out what it would refuse.
  std::vector<b2Vec2> kept;
  const float weld = 0.5f * b2_linearSlop;
  for (Vector2 p : pts) {
    const bool near = std::any_of(kept.begin(), kept.end(), [&](const b2Vec2& k) {
      return b2DistanceSquared(k, b2Vec2(p.x, p.y)) < weld * weld;
    });
    if (!near) kept.emplace_back(p.x, p.y);
  }
  float area = 0;
  // Shoelace sum, twice the signed area: a unit square gives 2 or -2 by winding, hence fabs below.
  for (size_t i = 0; i < kept.size(); ++i) area += b2Cross(kept[i], kept[(i + 1) % kept.size()]);
  if (kept.size() < 3 || std::fabs(area) * 0.5f <= b2_linearSlop * b2_linearSlop) return;
  b2PolygonShape shape;
  shape.Set(kept.data(), static_cast<int32>(kept.size()));
  shape.m_radius = 0;  // no skin: overlaps are exact, and nothing is solved
  def.shape = &shape;
  fixtures_.push_back(body.CreateFixture(&def));
}

void Collider2D::AddCircle(b2Body& body, b2FixtureDef& def, Vector2 centre, float radius) {
  // Written negated so that NaN is refused too.
  if (!(radius > 0)) return;
  b2CircleShape shape;
  shape.m_p.Set(centre.x, centre.y);
  shape.m_radius = radius;
  def.shape = &shape;
  // Box2D clones the shape, so the local one may go out of scope.
  fixtures_.push_back(body.CreateFixture(&def));
}

}  // namespace engine
