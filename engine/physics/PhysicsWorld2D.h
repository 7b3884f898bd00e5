#pragma once
// The 2D physics world of one scene (scene.system<PhysicsWorld2D>(), made by
// the first collider or body). It owns a Box2D world and keeps it and the
// transforms in step both ways:
//
//  - Sync (before each world step and before each query): an object moved by
//    code since the last sync has its body put there; colliders whose shape
//    fields, scale or rotation changed are rebuilt.
//  - FixedStep (phase 2, after every component's FixedUpdate): sync, one
//    Box2D step of the fixed duration with fixed iterations, body positions
//    written back to their objects' transforms (world position, through the
//    parents), then trigger-enter callbacks.
//
// Every body is dynamic (Box2D makes no contacts between kinematic and static
// ones) with no gravity of its own and no sleeping; a collider without a
// Rigidbody2D gets one such body that stays where its transform is.
//
// A trigger contact is reported in the step that first shows the overlap,
// whether velocity or code made it, and once per touch: leaving and coming
// back (or disabling and enabling a collider) is a new enter; a shape rebuilt
// in place is not. Contacts found in a step are delivered after it, in the
// order of the pair's collider creation indices: first to every component of
// the lower one's object (other = the higher), then the reverse; also to the
// object of an attached Rigidbody2D when that is a different object.
// Disabled components get the call too. A callback may destroy or disable
// anything; a pair whose collider is gone or hidden by then is skipped.
// Same binary, same inputs: the same results, bit for bit.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Vector.h"
#include "engine/scene/Scene.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D : public SceneSystem {
 public:
  explicit PhysicsWorld2D(Scene& scene);
  ~PhysicsWorld2D() override;

  /// Acceleration given to every body times its gravityScale; zero, since
  /// the game computes falls itself.
  Vector2 gravity;
  /// Solver iterations of a step (fixed, so runs repeat exactly).
  int velocityIterations = 8;
  /// Position iterations of a step.
  int positionIterations = 3;

  /// Phase 2: sync, step, write back, deliver trigger-enters.
  void FixedStep(float dt) override;

  /// Every enabled collider on an active object whose shape overlaps the
  /// circle (touching counts) and whose object's layer is in `layerMask`, in
  /// creation order. Syncs first, so objects moved this step are found where
  /// they are now. Any loop, trigger callbacks included; O(colliders) for the
  /// sync plus O(log n + candidates).
  std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, unsigned layerMask = Layers::kAll);
  /// The first of OverlapCircleAll, or nullptr.
  Collider2D* OverlapCircle(Vector2 centre, float radius, unsigned layerMask = Layers::kAll);
  /// The last of OverlapCircleAll that `accept` takes, or nullptr: the same as
  /// walking OverlapCircleAll backwards. Walks the colliders from the newest
  /// and syncs only those it reaches (the rest cannot change the answer and
  /// are synced by the next step or query), so in a crowd it costs about the
  /// colliders newer than the answer, not a sync of the world. `accept` may
  /// read and write anything but must not enable, disable or destroy colliders.
  Collider2D* LastOverlapCircle(Vector2 centre, float radius, unsigned layerMask,
                                const std::function<bool(Collider2D&)>& accept);
  /// Every collider holding the point (edges included), in creation order.
  std::vector<Collider2D*> OverlapPointAll(Vector2 point, unsigned layerMask = Layers::kAll);
  /// The first of OverlapPointAll, or nullptr.
  Collider2D* OverlapPoint(Vector2 point, unsigned layerMask = Layers::kAll);

  /// Pushes transforms moved by code into the bodies and rebuilds changed
  /// shapes. The step and the queries call it; O(colliders + bodies), but an
  /// object whose transform chain and shape are as at its last sync costs a
  /// comparison of local values only.
  void SyncTransforms();

  /// Colliders and bodies currently in the world.
  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }
  /// Collider pairs touching now with at least one trigger among them.
  size_t triggerPairCount() const;
  /// The Box2D world, for inspection.
  b2World& box2d() { return *world_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Callbacks;
  struct Pair {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    int fixtures = 0;       // fixture contacts touching
    bool reported = false;  // enter delivered for this touch
  };
  using PairKey = std::pair<uint64_t, uint64_t>;

  uint64_t NextColliderIndex() { return ++colliderIndex_; }
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void Add(Rigidbody2D& rb);
  void Remove(Rigidbody2D& rb);
  void Unbuild(Collider2D& c);
  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  Rigidbody2D* FindCarrier(const Collider2D& c) const;
  b2Body* MakeBody(Vector2 at);
  void Touch(Collider2D* a, Collider2D* b, int delta);
  void DeliverTriggers();
  template <class Test>
  std::vector<Collider2D*> Query(Vector2 lo, Vector2 hi, unsigned mask, Test&& test);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Callbacks> callbacks_;
  std::vector<Collider2D*> colliders_;  // in the world, in order of entry
  std::vector<Collider2D*> byIndex_;    // the same, in creation order
  std::vector<Rigidbody2D*> newBodies_;  // added, no Box2D body yet
  std::vector<Rigidbody2D*> bodies_;
  std::map<PairKey, Pair> pairs_;
  uint64_t colliderIndex_ = 0;
  uint64_t queryStamp_ = 0;
  uint64_t carrierEpoch_ = 1;  // bumps when a body appears or goes: carriers may change
};

}  // namespace engine
