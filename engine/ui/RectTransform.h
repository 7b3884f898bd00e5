#pragma once
// The rectangle of a user-interface element, on top of its object's Transform.
//
// Inside a canvas the world is the screen: one world unit is one screen pixel
// (the canvas object sits at the screen centre, scaled by the canvas scale),
// so transform().position() is the element's pivot in screen pixels and the
// ordinary Transform calls (SetPosition, SetParent keeping the world
// position, local moves and scales by tweens) work on UI objects unchanged.
//
// The rule between the two views of the position:
//  - transform().localPosition() is the pivot relative to the parent's pivot,
//    in the parent's units; it is what tweens move and what SetParent keeps.
//  - anchoredPosition() is the pivot relative to the anchors' reference point
//    in the parent. SetAnchoredPosition writes localPosition at once.
//  - The layout pass (Canvas::UpdateLayout: phase 3 before pointer events, and
//    before drawing) keeps each element's anchored position while its parent's
//    rectangle, its anchors or its pivot change (a wider screen stretches a
//    bar anchored to both edges and keeps a button anchored to the right edge).
//  - Until its first pass an element's localPosition holds its anchored
//    offset (builders may write either). An element moved under another
//    parent since the last pass keeps its localPosition instead, so SetParent
//    keeping the world position works. Call Canvas::UpdateLayout() before
//    placing a brand-new element by screen position.
//
// localScale scales the element around its pivot, localEulerAngles.z turns it.
// The rectangle's fields change through setters, which mark the transform
// changed (Transform::kPlaced) when the value differs, so the layout pass
// visits only what changed.
#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class RectTransform : public Behaviour<RectTransform> {
 public:
  /// Normalised corners in the parent's rectangle that the element's corners follow.
  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { Set(anchorMin_, v); }
  /// Equal to anchorMin: a fixed-size element; apart: it stretches with the parent.
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { Set(anchorMax_, v); }
  /// Normalised point of the element that sits at its position (0,0 bottom-left).
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { Set(pivot_, v); }
  /// Size minus the anchors' span of the parent: the size itself when the anchors meet.
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  /// The rectangle in local units, relative to the pivot. Walks up the parents.
  Rect rect() const;
  Vector2 size() const;
  /// Sets sizeDelta so that the element has this size (for fixed anchors, the size itself).
  void SetSize(Vector2 size);

  /// Corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
  void GetWorldCorners(Vector2 out[4]) const;
  /// Bounds of the corners in screen pixels.
  Rect worldRect() const;

  /// Keeps the anchored position against changes of the parent (see above).
  /// The canvas calls it, parents first; cheap (a few multiplies).
  void Layout();

  /// Does the element's rectangle contain the screen point?
  static bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint);
  /// The screen point in the element's local units (relative to its pivot).
  /// False if the element is squashed flat and has no inverse.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint, Vector2& local);
  /// The screen point as a world point on the element's plane (its z).
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rt, Vector2 screenPoint, Vector3& world);

  void DumpFields(FieldWriter& f) const override;

 private:
  friend class Canvas;
  // Layout() and size() with the parent's rectangle (nullptr: none) and size
  // already known: the canvas's pass goes top-down instead of walking up.
  void LayoutUnder(const RectTransform* parent, Vector2 parentSize);
  Vector2 SizeUnder(Vector2 parentSize) const;
  Vector2 ReferencePointUnder(const RectTransform* parent, Vector2 parentSize) const;
  Vector2 ReferencePoint() const;  // anchors' reference point in the parent, local units
  Vector2 CurrentReference() const;  // the one localPosition is measured from now
  void Set(Vector2& field, Vector2 v);
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 size_;
  mutable uint64_t sizeCount_ = 0;
  Vector2 refOffset_;
  const Transform* refParent_ = nullptr;
  bool laidOut_ = false;
};

/// The object's RectTransform (GetComponent<RectTransform>, without the
/// dynamic_cast per component), or nullptr.
RectTransform* FirstRect(const GameObject& o);

/// A new UI object with a RectTransform under `parent` (a canvas or another element).
RectTransform* CreateUIObject(Scene& scene, std::string name, Transform* parent);

}  // namespace engine
