#pragma once
// Where an object sits: parent, children in sibling order, local position,
// euler rotation (degrees) and scale; world values through the parents.
// Euler angles compose like a common editor's: z first, then x, then y.
//
// The local values change only through their setters, so a transform knows
// when it changed: each change marks it, and every parent up to the root as
// holding a change below (see Changes). A pass that wants only what changed
// since it last looked (the canvas layout) reads and clears the marks.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class GameObject;

/// Affine map of 3-space: a 3x3 linear part and a translation.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 t;
  Vector3 Apply(Vector3 p) const;
  Vector3 ApplyLinear(Vector3 v) const;
  Affine operator*(const Affine& o) const;
  Affine Inverse() const;
  static Affine TRS(Vector3 pos, Vector3 eulerDeg, Vector3 scale);
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  /// Degrees. Facing is a y rotation of 0 or 180, or a negative x scale.
  const Vector3& localEulerAngles() const { return localEulerAngles_; }
  void SetLocalEulerAngles(Vector3 e);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  /// World position (through every parent).
  Vector3 position() const;
  void SetPosition(Vector3 world);
  /// World scale, as the product of the local scales up the chain.
  Vector3 lossyScale() const;
  /// Sum of the euler angles up the chain (exact for the flat rotations the game uses).
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 world);

  Affine localToWorld() const { return world(); }
  /// The inverse of localToWorld.
  const Affine& worldToLocal() const;
  Vector3 TransformPoint(Vector3 local) const { return world().Apply(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocal().Apply(world); }

  Transform* parent() const { return parent_; }
  /// Re-parents (nullptr: scene root), keeping the world position when asked.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  /// A descendant by relative path "BossBar/fire" (inactive ones included), or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  /// What changed since the marks were last cleared.
  enum Changes : uint8_t {
    kPlaced = 1,     // local position, rotation or scale, or a rectangle's fields
    kStructure = 2,  // children, sibling order, activity, components, hit settings
  };
  /// Marks this transform and notes the change in every parent up to the root.
  void MarkChanged(uint8_t changes);
  /// Changes made to this transform itself.
  uint8_t changes() const { return changes_; }
  /// Changes made to this transform or anything below it.
  uint8_t changesBelow() const { return changesBelow_; }
  /// Clears this transform's marks (the caller has seen its subtree).
  void ClearChanges() { changes_ = changesBelow_ = 0; }
  /// Counts every mark on any transform: while it stays the same, nothing
  /// that places anything (or the hierarchy) changed, and results may be kept.
  static uint64_t changeCount() { return epoch_; }
  /// Counts the structure marks alone (children, sibling order, activity,
  /// components, hit settings), on any transform of any scene: while it stays
  /// the same, which objects exist, where they hang and which components
  /// they carry are as they were, though things may have moved.
  static uint64_t structureCount() { return structureEpoch_; }

 private:
  friend class Scene;
  /// Stores a local position, rotation or scale and marks it placed, if it differs.
  void SetLocal(Vector3& field, Vector3 v);
  const Affine& localMatrix() const;
  const Affine& world() const;
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Vector3 localEulerAngles_;
  Vector3 localScale_{1, 1, 1};
  // The local matrix, built again only after a change (angles cost sines).
  mutable Affine local_;
  mutable bool localKnown_ = false;
  // The world matrix and its inverse, kept while the local values, the parent
  // and the parent's world matrix are the ones they were built from; checking
  // that up the chain costs a compare a level instead of a multiply.
  // Versions come from one counter, so no two matrices share one.
  uint64_t localVersion_ = 0;
  mutable Affine world_, inverse_;
  mutable uint64_t worldVersion_ = 0, worldOfLocal_ = ~uint64_t{0}, worldOfParent_ = 0, inverseOf_ = 0;
  mutable const Transform* worldParent_ = nullptr;
  inline static uint64_t stamps_ = 0;
  inline static uint64_t epoch_ = 1;  // see changeCount
  inline static uint64_t structureEpoch_ = 1;  // see structureCount
  uint8_t changes_ = 0;
  uint8_t changesBelow_ = 0;
};

}  // namespace engine
