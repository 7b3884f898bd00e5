/*
 * Computes an element's size and local position from its anchors, pivot and sizeDelta, and maps
 * screen points into its local units. Sizes are pulled up the parent chain on demand and cached
 * until the global change count moves. Positions are kept by LayoutUnder, which shifts
 * localPosition by how far the reference point moved since the last pass. refOffset_, refParent_
 * and laidOut_ record that pass, and CurrentReference reads them so that anchored positions agree
 * with it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/TypeCast.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Looks only at the direct parent: a plain object in between counts as no parent rectangle, which
// gives a parent size of zero.
const RectTransform* ParentRect(const Transform& t) {
  return t.parent() ? FirstRect(t.parent()->gameObject()) : nullptr;
}

}  // namespace

RectTransform* FirstRect(const GameObject& o) {
  // A null result is cached under the same version, so objects without a rectangle aren't searched
  // again until their components change.
  if (o.rectOf_ == o.componentsVersion_) return o.rect_;
  o.rect_ = nullptr;
  for (auto& c : o.components())
    if (auto* rt = CachedCast<RectTransform>(c.get()); rt && c->alive()) {
      o.rect_ = rt;
      break;
    }
  o.rectOf_ = o.componentsVersion_;
  return o.rect_;
}

Vector2 RectTransform::size() const {
  // Kept while nothing changed: a hit test asks every element's size, and each walks up its parents.
  if (sizeCount_ != Transform::changeCount()) {
    const RectTransform* p = ParentRect(transform());
    size_ = SizeUnder(p ? p->size() : Vector2{});
    sizeCount_ = Transform::changeCount();
  }
  return size_;
}

Vector2 RectTransform::SizeUnder(Vector2 ps) const {
  // Under a parent 800 wide, anchors 0 and 1 with sizeDelta -20 give 780; anchors that meet leave
  // just sizeDelta.
  return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

void RectTransform::SetSize(Vector2 s) {
  const Vector2 now = size();
  // Adding the difference works for stretched elements too: going from 780 to 400 turns a
  // sizeDelta of -20 into -400, and 800 - 400 is 400.
  SetSizeDelta(sizeDelta_ + (s - now));
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::ReferencePoint() const {
  const RectTransform* p = ParentRect(transform());
  return p ? ReferencePointUnder(p, p->size()) : Vector2{};
}

Vector2 RectTransform::ReferencePointUnder(const RectTransform* p, Vector2 ps) const {
  if (!p) return {};
  // The parent's rectangle is measured from its pivot, as localPosition is. For a parent 800 wide
  // with a centred pivot, r.x is -400, and anchors at the right edge give a reference x of 400.
  const Rect r{-p->pivot_.x * ps.x, -p->pivot_.y * ps.y, ps.x, ps.y};
  const Vector2 lo{r.x + r.width * anchorMin_.x, r.y + r.height * anchorMin_.y};
  const Vector2 hi{r.x + r.width * anchorMax_.x, r.y + r.height * anchorMax_.y};
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

Vector2 RectTransform::CurrentReference() const {
  if (!laidOut_) return {};  // localPosition still holds the anchored offset
  // Under the same parent the stored offset is used even if anchors have changed since, because
  // localPosition was placed from it. After a change of parent that offset means nothing, so a
  // fresh one is computed.
  return refParent_ == transform().parent() ? refOffset_ : ReferencePoint();
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3& l = transform().localPosition();
  const Vector2 ref = CurrentReference();
  return {l.x - ref.x, l.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  const Vector2 ref = CurrentReference();
  // Recording the new parent makes the next pass treat this as an ordinary shift; otherwise it
  // would take the element for just moved and not follow a parent resized meanwhile. Before the
  // first pass the flag stays false and the reference is added then.
  if (laidOut_) {
    refOffset_ = ref;
    refParent_ = transform().parent();
  }
  const Vector3 l = transform().localPosition();
  transform().SetLocalPosition({p.x + ref.x, p.y + ref.y, l.z});
}

void RectTransform::Set(Vector2& field, Vector2 v) {
  // Compares bits, so 0 and -0 count as different, while setting an identical NaN again marks
  // nothing.
  if (std::memcmp(&field, &v, sizeof v) == 0) return;
  field = v;
  transform().MarkChanged(Transform::kPlaced);
}

void RectTransform::Layout() {
  const RectTransform* p = ParentRect(transform());
  LayoutUnder(p, p ? p->size() : Vector2{});
}

void RectTransform::LayoutUnder(const RectTransform* parent, Vector2 parentSize) {
  const Vector2 ref = ReferencePointUnder(parent, parentSize);
  // Under a new parent the local position already is relative to its pivot.
  if (!laidOut_ || refParent_ == transform().parent()) {
    // If the parent grows from 800 to 1000, a right-edge reference goes from 400 to 500 and a
    // local x of 380 becomes 480, keeping the anchored -20. On the first pass the whole reference
    // is added.
    const Vector2 was = laidOut_ ? refOffset_ : Vector2{};
    Vector3 l = transform().localPosition();
    l.x += ref.x - was.x;
    l.y += ref.y - was.y;
    transform().SetLocalPosition(l);
  }
  // Stored even when the shift was skipped, so the next pass measures from here; repeating a pass
  // with nothing changed adds zero.
  refOffset_ = ref;
  refParent_ = transform().parent();
  laidOut_ = true;
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
  const Rect r = rect();
  const Affine m = transform().localToWorld();
  const Vector3 c[4] = {{r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}};
  for (int i = 0; i < 4; ++i) out[i] = m.Apply(c[i]);
}

Rect RectTransform::worldRect() const {
  Vector2 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // All four corners count because a turned element's extremes can be any of them: a 100 by 100
  // square at 45 degrees has bounds about 141 wide.
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint, Vector2& local) {
  const Affine m = rt.transform().localToWorld();
  const float det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
  // A scale of zero on x or y lands here; local is left untouched and the hit test treats it as a
  // miss.
  if (std::fabs(det) < 1e-12f) return false;
  const Vector3 p = m.Inverse().Apply({screenPoint.x, screenPoint.y, rt.transform().position().z});
  local = {p.x, p.y};
  return true;
}

bool RectTransform::ScreenPointToWorldPointInRectangle(const RectTransform& rt, Vector2 screenPoint, Vector3& world) {
  Vector2 local;
  // World x and y equal the screen's, so the conversion serves only to reject a flattened element.
  if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, local)) return false;
  world = {screenPoint.x, screenPoint.y, rt.transform().position().z};
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rt, screenPoint, local) && rt.rect().Contains(local);
}

void RectTransform::DumpFields(FieldWriter& f) const {
  f("anchorMin", anchorMin_);
  f("anchorMax", anchorMax_);
  f("pivot", pivot_);
  f("sizeDelta", sizeDelta_);
  f("anchoredPosition", anchoredPosition());
}

RectTransform* CreateUIObject(Scene& scene, std::string name, Transform* parent) {
  GameObject* o = scene.CreateObject(std::move(name), parent);
  return o->AddComponent<RectTransform>();
}

}  // namespace engine
