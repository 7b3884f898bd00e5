/*
 * Lets game code read and change a body's motion whether or not its Box2D body exists yet:
 * velocity is stored here and also passed to a live body, while forces go to the body or add up
 * until there is one.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/scene/Fields.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (mode == ForceMode2D::Impulse) {
    // Done here rather than by Box2D, whose mass is only brought up to date at sync.
    SetVelocity(velocity() + force / EffectiveMass());
  } else if (body_) {
    // The true wakes a sleeping body, which would otherwise ignore the force.
    body_->ApplyForceToCenter({force.x, force.y}, true);
  } else {
    force_ += force;
  }
}

void Rigidbody2D::OnEnable() {
  world_ = &scene().system<PhysicsWorld2D>();
  world_->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Rigidbody2D::DumpFields(FieldWriter& f) const {
  f("velocity", velocity());
  f("mass", mass);
}

}  // namespace engine
