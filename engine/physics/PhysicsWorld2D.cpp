#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/TypeCast.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool InMask(const Collider2D& c, unsigned mask) {
  const int layer = c.gameObject().layer;
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// The collider's local-to-body map when `carrier` (an ancestor or its own
// object) holds the body: built from local values only, so it does not drift
// as the body moves.
ShapeFrame FrameUnder(const Transform& collider, const Transform& carrier) {
  Affine chain;
  for (const Transform* t = &collider; t && t != &carrier; t = t->parent())
    chain = Affine::TRS(t->localPosition(), t->localEulerAngles(), t->localScale()) * chain;
  Affine top = carrier.localToWorld();
  top.t = {};
  const Affine rel = top * chain;
  ShapeFrame f;
  f.m[0][0] = rel.m[0][0];
  f.m[0][1] = rel.m[0][1];
  f.m[1][0] = rel.m[1][0];
  f.m[1][1] = rel.m[1][1];
  f.t = {rel.t.x, rel.t.y};
  return f;
}

}  // namespace

// Contact filter and listener in one: only pairs with a trigger make contacts
// (nothing is solved), and touching pairs are counted per collider pair.
struct PhysicsWorld2D::Callbacks : b2ContactFilter, b2ContactListener {
  explicit Callbacks(PhysicsWorld2D& w) : world(w) {}
  PhysicsWorld2D& world;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return a->IsSensor() || b->IsSensor(); }
  void BeginContact(b2Contact* c) override {
    world.Touch(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()), 1);
  }
  void EndContact(b2Contact* c) override {
    world.Touch(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()), -1);
  }
};

PhysicsWorld2D::PhysicsWorld2D(Scene& scene)
    : SceneSystem(scene),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      callbacks_(std::make_unique<Callbacks>(*this)) {
  world_->SetContactFilter(callbacks_.get());
  world_->SetContactListener(callbacks_.get());
  world_->SetAllowSleeping(false);  // a teleported sleeper would miss its contacts
  world_->SetContinuousPhysics(false);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // The scene takes its objects down first; anything left just forgets us.
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->rigidbody_ = nullptr;
    c->inWorld_ = false;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->world_ = nullptr;
    rb->body_ = nullptr;
  }
  world_->SetContactListener(nullptr);
  world_.reset();
}

size_t PhysicsWorld2D::triggerPairCount() const {
  return static_cast<size_t>(
      std::count_if(pairs_.begin(), pairs_.end(), [](auto& kv) { return kv.second.fixtures > 0; }));
}

b2Body* PhysicsWorld2D::MakeBody(Vector2 at) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(at.x, at.y);
  def.fixedRotation = true;
  def.allowSleep = false;
  def.gravityScale = 0;
  return world_->CreateBody(&def);
}

// --- Membership ----------------------------------------------------------------

void PhysicsWorld2D::Add(Collider2D& c) {
  if (c.inWorld_) return;
  c.inWorld_ = true;
  c.built_ = false;
  colliders_.push_back(&c);
  auto at = std::lower_bound(byIndex_.begin(), byIndex_.end(), &c,
                             [](const Collider2D* a, const Collider2D* b) { return a->index_ < b->index_; });
  byIndex_.insert(at, &c);
}

void PhysicsWorld2D::Remove(Collider2D& c) {
  if (!c.inWorld_) return;
  Unbuild(c);
  if (c.ownBody_) world_->DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  c.rigidbody_ = nullptr;
  c.inWorld_ = false;
  std::erase(colliders_, &c);
  std::erase(byIndex_, &c);
}

void PhysicsWorld2D::Add(Rigidbody2D& rb) {
  if (std::find(bodies_.begin(), bodies_.end(), &rb) == bodies_.end()) {
    bodies_.push_back(&rb);
    if (!rb.body_) newBodies_.push_back(&rb);
  }
  ++carrierEpoch_;
}

void PhysicsWorld2D::Remove(Rigidbody2D& rb) {
  if (std::find(bodies_.begin(), bodies_.end(), &rb) == bodies_.end()) return;
  // Its colliders move to bodies of their own (or another carrier) at the next sync.
  for (Collider2D* c : colliders_)
    if (c->rigidbody_ == &rb) {
      Unbuild(*c);
      c->rigidbody_ = nullptr;
    }
  if (rb.body_) {
    rb.velocity_ = rb.velocity();
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
  }
  std::erase(bodies_, &rb);
  std::erase(newBodies_, &rb);
  ++carrierEpoch_;
}

void PhysicsWorld2D::Unbuild(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  c.fixtures_.clear();
  c.built_ = false;
  if (c.rigidbody_) c.rigidbody_->massDirty_ = true;
}

Rigidbody2D* PhysicsWorld2D::FindCarrier(const Collider2D& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = CachedCast<Rigidbody2D>(comp.get()); rb && rb->world_ == this && rb->body_) return rb;
  return nullptr;
}

// --- Sync ----------------------------------------------------------------------

void PhysicsWorld2D::SyncBody(Rigidbody2D& rb) {
  // Unmoved since the last sync: the body already sits where the transform is.
  if (rb.body_ && rb.chain_.Same(rb.transform())) {
    if (rb.gravityScale != rb.appliedGravity_) rb.body_->SetGravityScale(rb.appliedGravity_ = rb.gravityScale);
    if (rb.drag != rb.appliedDrag_) rb.body_->SetLinearDamping(rb.appliedDrag_ = rb.drag);
    return;
  }
  rb.chain_.Note(rb.transform());
  const Vector3 p = rb.transform().position();
  if (!rb.body_) {
    ++carrierEpoch_;  // colliders may find this carrier now
    rb.body_ = MakeBody(p);
    rb.body_->SetLinearVelocity({rb.velocity_.x, rb.velocity_.y});
    if (rb.force_ != Vector2{}) rb.body_->ApplyForceToCenter({rb.force_.x, rb.force_.y}, true);
    rb.force_ = {};
    rb.synced_ = p;
    rb.massDirty_ = true;
    rb.appliedGravity_ = rb.appliedDrag_ = -1;
  } else if (p != rb.synced_) {
    rb.body_->SetTransform({p.x, p.y}, 0);
    rb.synced_ = p;
  }
  if (rb.gravityScale != rb.appliedGravity_) rb.body_->SetGravityScale(rb.appliedGravity_ = rb.gravityScale);
  if (rb.drag != rb.appliedDrag_) rb.body_->SetLinearDamping(rb.appliedDrag_ = rb.drag);
}

void PhysicsWorld2D::SyncCollider(Collider2D& c) {
  // Nothing it is built from changed: same carrier, placement, shape and kind.
  if (c.built_ && c.carrierEpoch_ == carrierEpoch_ && c.isTrigger == c.builtTrigger_ && c.chain_.Same(c.transform()) &&
      !c.ShapeChanged())
    return;
  c.chain_.Note(c.transform());
  c.carrierEpoch_ = carrierEpoch_;
  Rigidbody2D* carrier = FindCarrier(c);
  ShapeFrame frame;
  b2Body* body = nullptr;
  if (carrier) {
    if (c.ownBody_) {
      Unbuild(c);
      world_->DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
    }
    frame = FrameUnder(c.transform(), carrier->transform());
    body = carrier->body_;
  } else {
    const Vector3 p = c.transform().position();
    if (!c.ownBody_) {
      Unbuild(c);
      c.ownBody_ = MakeBody(p);
      c.synced_ = p;
    } else if (p != c.synced_) {
      c.ownBody_->SetTransform({p.x, p.y}, 0);
      c.synced_ = p;
    }
    frame = FrameUnder(c.transform(), c.transform());
    body = c.ownBody_;
  }
  const bool shapeChanged = c.ShapeChanged();
  if (c.built_ && c.rigidbody_ == carrier && frame == c.builtFrame_ && c.isTrigger == c.builtTrigger_ && !shapeChanged)
    return;
  Unbuild(c);
  if (shapeChanged || !c.built_) c.RememberShape();
  c.rigidbody_ = carrier;
  b2FixtureDef def;
  def.isSensor = c.isTrigger;
  def.density = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.CreateFixtures(*body, frame, def);
  c.builtFrame_ = frame;
  c.builtTrigger_ = c.isTrigger;
  c.built_ = true;
  if (carrier) carrier->massDirty_ = true;
}

void PhysicsWorld2D::SyncTransforms() {
  newBodies_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  // Fixture changes reset Box2D's mass from density: put ours back.
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_ || rb->mass != rb->appliedMass_) {
      b2MassData m;
      m.mass = rb->EffectiveMass();
      m.center.SetZero();
      m.I = 0;
      rb->body_->SetMassData(&m);
      rb->appliedMass_ = rb->mass;
      rb->massDirty_ = false;
    }
}

// --- Step ----------------------------------------------------------------------

void PhysicsWorld2D::FixedStep(float dt) {
  SyncTransforms();
  for (Rigidbody2D* rb : bodies_) {
    const b2Vec2 at = rb->body_->GetPosition();
    rb->bodyAtSync_ = {at.x, at.y};
  }
  world_->SetGravity({gravity.x, gravity.y});
  world_->Step(dt, velocityIterations, positionIterations);
  // Box2D updates contacts at the start of a step; a zero step does only
  // that, so an overlap made by velocity is reported in the step it shows,
  // like one made by moving the transform.
  world_->Step(0, 0, 0);
  // Write moved bodies back; a body that did not move leaves its transform alone.
  for (Rigidbody2D* rb : bodies_) {
    const b2Vec2 at = rb->body_->GetPosition();
    if (at.x == rb->bodyAtSync_.x && at.y == rb->bodyAtSync_.y) continue;
    Transform& t = rb->transform();
    t.SetPosition({at.x, at.y, t.position().z});
    rb->synced_ = t.position();
  }
  DeliverTriggers();
}

void PhysicsWorld2D::Touch(Collider2D* a, Collider2D* b, int delta) {
  if (!a || !b) return;
  if (b->index_ < a->index_) std::swap(a, b);
  const PairKey key{a->index_, b->index_};
  auto it = pairs_.find(key);
  if (it == pairs_.end()) {
    if (delta < 0) return;
    it = pairs_.emplace(key, Pair{a, b, 0, false}).first;
  }
  // A pair whose count drops to 0 stays until after the next step: a rebuilt
  // shape that touches again at once is the same touch, not a new enter.
  it->second.fixtures += delta;
}

void PhysicsWorld2D::DeliverTriggers() {
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> enters;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.fixtures <= 0) {
      it = pairs_.erase(it);
      continue;
    }
    if (!p.reported) {
      p.reported = true;
      enters.emplace_back(p.a, p.b);
    }
    ++it;
  }
  auto send = [this](const Ref<Collider2D>& self, const Ref<Collider2D>& other, GameObject& target) {
    for (size_t i = 0; i < target.components().size(); ++i) {
      Collider2D* s = self.get();
      Collider2D* o = other.get();
      if (!s || !o || !s->isActiveAndEnabled() || !o->isActiveAndEnabled()) return;
      Component* c = target.components()[i].get();
      if (c->alive()) scene().Guarded(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(*o); });
    }
  };
  auto deliver = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    Collider2D* s = self.get();
    if (!s) return;
    Ref<GameObject> carrier;
    if (s->rigidbody_ && &s->rigidbody_->gameObject() != &s->gameObject()) carrier = &s->rigidbody_->gameObject();
    send(self, other, s->gameObject());
    if (GameObject* g = carrier.get()) send(self, other, *g);
  };
  for (auto& [a, b] : enters) {
    deliver(a, b);
    deliver(b, a);
  }
}

// --- Queries -------------------------------------------------------------------

template <class Test>
std::vector<Collider2D*> PhysicsWorld2D::Query(Vector2 lo, Vector2 hi, unsigned mask, Test&& test) {
  SyncTransforms();
  const uint64_t stamp = ++queryStamp_;
  struct Collect : b2QueryCallback {
    uint64_t stamp;
    unsigned mask;
    Test& test;
    std::vector<Collider2D*> found;
    Collect(uint64_t s, unsigned m, Test& t) : stamp(s), mask(m), test(t) {}
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (c->queryStamp_ == stamp || !InMask(*c, mask) || !test(*f)) return true;
      c->queryStamp_ = stamp;
      found.push_back(c);
      return true;
    }
  } collect(stamp, mask, test);
  b2AABB box;
  box.lowerBound.Set(lo.x, lo.y);
  box.upperBound.Set(hi.x, hi.y);
  world_->QueryAABB(&collect, box);
  std::sort(collect.found.begin(), collect.found.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->index_ < b->index_; });
  return std::move(collect.found);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vector2 centre, float radius, unsigned layerMask) {
  if (!(radius >= 0)) return {};
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform at;
  at.Set({centre.x, centre.y}, 0);
  auto overlaps = [&](b2Fixture& f) {
    return b2TestOverlap(&circle, 0, f.GetShape(), 0, at, f.GetBody()->GetTransform());
  };
  return Query(centre - Vector2{radius, radius}, centre + Vector2{radius, radius}, layerMask, overlaps);
}

Collider2D* PhysicsWorld2D::LastOverlapCircle(Vector2 centre, float radius, unsigned layerMask,
                                              const std::function<bool(Collider2D&)>& accept) {
  if (!(radius >= 0)) return nullptr;
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform at;
  at.Set({centre.x, centre.y}, 0);
  // A fixture's broad-phase box holds its shape as placed (fixtures are synchronised
  // whenever their body moves): one far from the circle's box cannot overlap it,
  // and skips the exact test. The margin covers the exact test's tolerance.
  const float reach = radius + 0.01f;
  const b2Vec2 lo{centre.x - reach, centre.y - reach}, hi{centre.x + reach, centre.y + reach};
  auto near = [&](b2Fixture* f) {
    const b2AABB& box = f->GetAABB(0);
    return box.lowerBound.x <= hi.x && lo.x <= box.upperBound.x && box.lowerBound.y <= hi.y && lo.y <= box.upperBound.y;
  };
  // Bodies first, as a full sync does, so that colliders find their carriers.
  for (Rigidbody2D* rb : newBodies_) SyncBody(*rb);
  newBodies_.clear();
  // byIndex_ may not change under us: syncing builds fixtures, it adds no colliders.
  for (auto it = byIndex_.rbegin(); it != byIndex_.rend(); ++it) {
    Collider2D* c = *it;
    if (!InMask(*c, layerMask)) continue;
    SyncCollider(*c);
    if (c->rigidbody_) SyncBody(*c->rigidbody_);
    const bool overlaps = std::any_of(c->fixtures_.begin(), c->fixtures_.end(), [&](b2Fixture* f) {
      return near(f) && b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
    });
    if (overlaps && accept(*c)) return c;
  }
  return nullptr;
}

Collider2D* PhysicsWorld2D::OverlapCircle(Vector2 centre, float radius, unsigned layerMask) {
  auto all = OverlapCircleAll(centre, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, unsigned layerMask) {
  auto holds = [&](b2Fixture& f) { return f.TestPoint({point.x, point.y}); };
  return Query(point, point, layerMask, holds);
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, unsigned layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
