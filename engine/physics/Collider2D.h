#pragma once
// Colliders: the shapes the physics world knows an object by. A collider
// moves with the Rigidbody2D on its object or nearest parent; without one it
// gets a body of its own that follows its transform. Shapes are scaled,
// rotated and mirrored by the transform's world matrix.
//
// Colliders detect, they never push: two solid colliders pass through each
// other (the game moves everything itself). A pair in which at least one is
// a trigger reports OnTriggerEnter2D once when it starts touching. Queries
// (PhysicsWorld2D) find solid colliders and triggers alike.
//
// A disabled collider, or one on an inactive object, leaves the world: it
// touches nothing and no query finds it. Enabling it again puts it back, so a
// trigger already lying on something reports the contact anew.
#include <cstdint>
#include <vector>

#include "engine/physics/TransformChain.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

/// Where a collider's local points land in its body's frame (bodies never
/// rotate, so this holds the transform's rotation, scale and mirroring).
struct ShapeFrame {
  /// Linear part: rotation, scale, mirroring (row-major).
  float m[2][2] = {{1, 0}, {0, 1}};
  /// Where the local origin lands.
  Vector2 t;
  Vector2 Apply(Vector2 p) const { return {m[0][0] * p.x + m[0][1] * p.y + t.x, m[1][0] * p.x + m[1][1] * p.y + t.y}; }
  /// The larger axis scale (how far a circle's radius stretches).
  float MaxScale() const;
  bool operator==(const ShapeFrame&) const = default;
};

class Collider2D : public Component {
 public:
  /// Detects overlaps and reports OnTriggerEnter2D on both sides.
  bool isTrigger = false;
  /// Centre of the shape in the object's local space.
  Vector2 offset;

  /// The Rigidbody2D this collider moves with, or nullptr (a body of its own).
  /// Settled by the world's next sync (each physics step or query). O(1).
  Rigidbody2D* attachedRigidbody() const;
  /// Whether the shape, placed by its transform as it is now, holds the world
  /// point (boxes and circles include their edges). Pure geometry: works
  /// disabled, inactive or with no world at all. Any loop; O(points).
  virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
  /// Rank in the scene's collider creation order (set at Awake); queries
  /// return this order. O(1).
  uint64_t creationIndex() const { return index_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(FieldWriter& f) const override;

 protected:
  /// Adds the fixtures of this shape to `body`, local points mapped by `frame`.
  /// `def` carries the sensor flag and user data already.
  virtual void CreateFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) = 0;
  /// True when a shape field differs from what the fixtures were built from.
  virtual bool ShapeChanged() const = 0;
  /// Notes the shape fields the fixtures are built from now.
  virtual void RememberShape() = 0;
  /// The transform's world matrix as a ShapeFrame (for OverlapPoint).
  ShapeFrame WorldFrame() const;
  /// Adds one convex fixture of up to 8 points (either winding); skips a
  /// piece too small for Box2D. Only inside CreateFixtures.
  void AddPolygon(b2Body& body, b2FixtureDef& def, const std::vector<Vector2>& bodyPoints);
  /// Adds one circle fixture; skips a non-positive radius.
  void AddCircle(b2Body& body, b2FixtureDef& def, Vector2 centre, float radius);

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2D* world_ = nullptr;
  uint64_t index_ = 0;
  Rigidbody2D* rigidbody_ = nullptr;  // attached one, if any
  b2Body* ownBody_ = nullptr;         // when no Rigidbody2D carries it
  std::vector<b2Fixture*> fixtures_;
  ShapeFrame builtFrame_;
  bool builtTrigger_ = false;
  bool built_ = false;
  bool inWorld_ = false;
  Vector3 synced_;  // own body: the transform position last pushed
  uint64_t queryStamp_ = 0;
  TransformChain chain_;       // placement at the last full sync
  uint64_t carrierEpoch_ = 0;  // the world's carrier epoch then
};

}  // namespace engine
