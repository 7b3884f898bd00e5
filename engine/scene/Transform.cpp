/*
 * Computes local and world placement for a tree of transforms and keeps its parent links and
 * sibling order. Setters store a local value, give it a fresh version and mark the change upward;
 * nothing is pushed down to children. Instead world() climbs to the root on each read and rebuilds
 * a matrix only where the versions it was made from no longer match. Points go through these
 * cached matrices, while world angles and scale are summed or multiplied straight from the local
 * fields.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Vector3 Affine::ApplyLinear(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
Vector3 Affine::Apply(Vector3 p) const { return ApplyLinear(p) + t; }

Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
  // The product applies `o` first and then this map, so o's translation has to pass through this
  // one's linear part as well.
  r.t = Apply(o.t);
  return r;
}

Affine Affine::Inverse() const {
  const float (&a)[3][3] = m;
  const float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                    a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                    a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  Affine r;
  if (det == 0) {  // a zero scale: nothing sensible to invert into
    // A new Affine is the identity, so the rows must be cleared; the result sends every point to
    // the origin.
    for (auto& row : r.m) std::fill(std::begin(row), std::end(row), 0.0f);
    r.t = {};
    return r;
  }
  // The rows below are the transposed cofactors divided by the determinant.
  const float id = 1.0f / det;
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * id;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * id;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * id;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * id;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * id;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * id;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * id;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * id;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * id;
  // Undoes the translation after the linear part is inverted. With scale 2 and translation 6, the
  // inverse has scale 0.5 and translation -3, so 10 maps back to 2.
  r.t = -r.ApplyLinear(t);
  return r;
}

namespace {
// Exact values for the right angles the game uses, so 180 degrees flips cleanly.
void SinCos(float deg, float& s, float& c) {
  // fmod keeps the sign, so -90 stays -90 and is then lifted to 270, which hits the exact case
  // below.
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  if (d == 0) { s = 0; c = 1; return; }
  if (d == 90) { s = 1; c = 0; return; }
  if (d == 180) { s = 0; c = -1; return; }
  if (d == 270) { s = -1; c = 0; return; }
  s = std::sin(d * math::Deg2Rad);
  c = std::cos(d * math::Deg2Rad);
}
}  // namespace

Affine Affine::TRS(Vector3 pos, Vector3 e, Vector3 sc) {
  float sx, cx, sy, cy, sz, cz;
  SinCos(e.x, sx, cx);
  SinCos(e.y, sy, cy);
  SinCos(e.z, sz, cz);
  Affine rx, ry, rz;
  rx.m[1][1] = cx; rx.m[1][2] = -sx; rx.m[2][1] = sx; rx.m[2][2] = cx;
  ry.m[0][0] = cy; ry.m[0][2] = sy; ry.m[2][0] = -sy; ry.m[2][2] = cy;
  rz.m[0][0] = cz; rz.m[0][1] = -sz; rz.m[1][0] = sz; rz.m[1][1] = cz;
  Affine r = ry * rx * rz;
  // Scaling the columns equals multiplying by a scale matrix on the right, so scale acts along the
  // object's own axes before it is rotated.
  for (int i = 0; i < 3; ++i) {
    r.m[i][0] *= sc.x;
    r.m[i][1] *= sc.y;
    r.m[i][2] *= sc.z;
  }
  r.t = pos;
  return r;
}

void Transform::MarkChanged(uint8_t c) {
  ++epoch_;
  if (c & kStructure) ++structureEpoch_;
  changes_ |= c;
  changesBelow_ |= c;
  // The climb stops at the first parent already holding these bits, trusting that those above it
  // hold them too. A pass that clears a parent must therefore also clear the marks beneath it, or
  // later changes down there would not reach that parent.
  for (Transform* p = parent_; p && (p->changesBelow_ & c) != c; p = p->parent_) p->changesBelow_ |= c;
}

namespace {
bool Same(const Vector3& a, const Vector3& b) {
  // Bit for bit, so that 0 and -0 count as a change like any other value.
  return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

void Transform::SetLocal(Vector3& field, Vector3 v) {
  // Writing the same value again leaves the counters, marks and cached matrices untouched.
  if (Same(v, field)) return;
  field = v;
  localKnown_ = false;
  localVersion_ = ++stamps_;
  MarkChanged(kPlaced);
}

void Transform::SetLocalPosition(Vector3 p) { SetLocal(localPosition_, p); }
void Transform::SetLocalEulerAngles(Vector3 e) { SetLocal(localEulerAngles_, e); }
void Transform::SetLocalScale(Vector3 s) { SetLocal(localScale_, s); }

const Affine& Transform::localMatrix() const {
  if (!localKnown_) {
    local_ = Affine::TRS(localPosition_, localEulerAngles_, localScale_);
    localKnown_ = true;
  }
  return local_;
}

const Affine& Transform::world() const {
  if (parent_) {
    // Must come before the comparison: this call brings the parent's worldVersion_ up to date, and
    // through it that of every ancestor.
    const Affine& above = parent_->world();
    if (worldOfLocal_ != localVersion_ || worldParent_ != parent_ || worldOfParent_ != parent_->worldVersion_) {
      world_ = above * localMatrix();
      worldOfParent_ = parent_->worldVersion_;
      // The new version is what makes the children's matrices, and this one's inverse, stale at
      // their next read.
      worldVersion_ = ++stamps_;
    }
  } else if (worldOfLocal_ != localVersion_ || worldParent_) {
    world_ = localMatrix();
    worldVersion_ = ++stamps_;
  }
  worldOfLocal_ = localVersion_;
  worldParent_ = parent_;
  return world_;
}

const Affine& Transform::worldToLocal() const {
  const Affine& m = world();
  // world() has just refreshed worldVersion_, so the inverse is computed at most once per world
  // matrix, and only if asked for.
  if (inverseOf_ != worldVersion_) {
    inverse_ = m.Inverse();
    inverseOf_ = worldVersion_;
  }
  return inverse_;
}

Vector3 Transform::position() const {
  // The local position is a point in the parent's space, so this transform's own matrix need not
  // be built.
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

Vector3 Transform::eulerAngles() const {
  Vector3 e = localEulerAngles_;
  for (const Transform* p = parent_; p; p = p->parent_) e += p->localEulerAngles_;
  return e;
}

void Transform::SetEulerAngles(Vector3 world) {
  SetLocalEulerAngles(parent_ ? world - parent_->eulerAngles() : world);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Starts at the new parent itself, so parenting to oneself is caught too. It runs before
  // anything is altered, so a throw leaves the tree as it was.
  for (const Transform* p = parent; p; p = p->parent_)
    if (p == this) throw std::invalid_argument("SetParent would make a cycle");
  // Activity, position and angles are read under the old parent, since all three depend on the
  // chain about to be replaced.
  const bool wasActive = owner_.activeInHierarchy();
  const Vector3 world = position();
  const Vector3 worldEuler = eulerAngles();
  Scene& scene = owner_.scene();
  // Detach runs while parent_ still names the old parent, and Attach once it names the new one.
  scene.Detach(*this);
  parent_ = parent;
  GameObject::HierarchyChanged();
  scene.Attach(*this);
  if (worldPositionStays) {
    SetPosition(world);
    SetEulerAngles(worldEuler);
  }
  scene.OnActiveChanged(owner_, wasActive);
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_.scene().roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int i) {
  auto& list = parent_ ? parent_->children_ : owner_.scene().rootsMutable();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the erase, so the range counts only the other siblings: among four, a huge index
  // becomes 3, the end of the list.
  i = std::clamp(i, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + i, this);
  MarkChanged(kStructure);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // For "BossBar/fire" the first pass takes "BossBar" and leaves "fire"; the second leaves an
    // empty path and ends the loop.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_.name == part && c->owner_.alive()) {
        // The first live match is final: if the rest of the path is not under it, a later sibling
        // of the same name is not tried.
        next = c;
        break;
      }
    cur = next;
  }
  // An empty path never leaves this transform, and gives nullptr rather than itself.
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk begins at this transform, so it counts as a child of itself.
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

}  // namespace engine
