#pragma once
// A body that moves by velocity. The colliders on its object and children move
// with it. Code may also move the object by its transform at any time: the
// world notices and puts the body there (a teleport, velocity kept).
//
// Bodies never spin by themselves (the transform's rotation turns the shapes)
// and never bounce off one another (colliders only detect); the world has no
// gravity unless the game sets one, so a fall is the game's own arithmetic on
// the velocity.
#include "engine/physics/TransformChain.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

enum class ForceMode2D {
  /// Newtons over the next step: velocity changes by force / mass * step.
  Force,
  /// At once: velocity changes by impulse / mass.
  Impulse,
};

class Rigidbody2D : public Component {
 public:
  /// Kilograms; what an impulse or force is divided by. Values <= 0 count as 1.
  float mass = 1;
  /// Multiplies PhysicsWorld2D::gravity (zero by default, so no fall).
  float gravityScale = 1;
  /// Linear damping per second; 0 keeps a velocity forever.
  float drag = 0;

  /// Units per second. Any loop; O(1).
  Vector2 velocity() const;
  /// Takes effect from the next world step. Any loop; O(1).
  void SetVelocity(Vector2 v);
  /// Pushes through the centre (see ForceMode2D). Any loop; O(1).
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(FieldWriter& f) const override;

 private:
  friend class PhysicsWorld2D;
  float EffectiveMass() const { return mass > 0 ? mass : 1; }
  PhysicsWorld2D* world_ = nullptr;
  b2Body* body_ = nullptr;
  Vector2 velocity_;  // kept while there is no body
  Vector2 force_;     // Force-mode pushes waiting for a body
  Vector3 synced_;    // transform position last pushed or written
  Vector2 bodyAtSync_;
  TransformChain chain_;  // placement at the last full sync
  float appliedMass_ = -1, appliedGravity_ = -1, appliedDrag_ = -1;
  bool massDirty_ = true;
};

}  // namespace engine
