#include "engine/ui/Canvas.h"

#include <cstring>

#include "engine/Engine.h"
#include "engine/core/TypeCast.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

void CollectGraphics(const Transform& t, std::vector<Graphic*>& out) {
  const GameObject& o = t.gameObject();
  if (!o.activeSelf()) return;
  for (auto& c : o.components())
    if (auto* g = CachedCast<Graphic>(c.get()); g && g->alive() && g->enabled()) out.push_back(g);
  for (const Transform* c : t.children()) CollectGraphics(*c, out);
}

uint64_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

void Put(std::vector<uint64_t>& out, Vector2 v) {
  out.push_back(Bits(v.x) << 32 | Bits(v.y));
}

void Put(std::vector<uint64_t>& out, Vector3 v) {
  out.push_back(Bits(v.x) << 32 | Bits(v.y));
  out.push_back(Bits(v.z));
}

}  // namespace

float Canvas::scaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.y <= 0) return constantScale;
  return engine().screenSize().y / referenceResolution.y;
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  if (referenceResolution.y <= 0) referenceResolution = engine().designSize();
}

void Canvas::UpdateLayout() {
  const Vector2 screen = engine().screenSize();
  const float s = scaleFactor();
  Transform& t = transform();
  RectTransform* rt = FirstRect(gameObject());
  if (rt) {
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetSizeDelta({screen.x / s, screen.y / s});
  }
  t.SetLocalScale({s, s, 1});
  t.SetLocalEulerAngles({});
  t.SetPosition({screen.x / 2, screen.y / 2, t.position().z});

  // What hit tests depend on beyond the marks: where the canvas lands on the screen.
  seeing_.clear();
  const Affine m = t.localToWorld();
  for (const auto& row : m.m) Put(seeing_, Vector3{row[0], row[1], row[2]});
  Put(seeing_, m.t);
  Put(seeing_, screen);
  seeing_.push_back(static_cast<uint64_t>(static_cast<uint32_t>(order)));
  bool changed = seeing_ != seen_;
  if (changed) seen_.swap(seeing_);

  const uint8_t marks = t.changesBelow();
  if (marks) {
    // Children, activity or components changed somewhere: walk everything and
    // collect the graphics again; otherwise only the marked branches, where
    // hits change only if something that takes them moved.
    collecting_ = (marks & Transform::kStructure) != 0;
    targetsMoved_ = false;
    if (collecting_) graphics_.clear();
    Walk(t, rt, rt ? rt->size() : Vector2{}, gameObject().activeInHierarchy(), collecting_);
    if (collecting_ || targetsMoved_) changed = true;
    collecting_ = false;
  }
  if (changed) ++version_;
}

// One node of the pass: collect its graphics (when collecting), lay out the
// children that need it and walk them. A child needs it when anything at or
// below it changed, or when this node changed (its rectangle may have). The
// marks are cleared after the children, since laying them out marks them.
void Canvas::Walk(Transform& t, const RectTransform* rt, Vector2 size, bool active, bool all) {
  // This node may have moved or changed its rectangle (and so may all below it).
  const bool placed = all || t.changes() != 0;
  if ((collecting_ || (placed && !targetsMoved_)) && active)
    for (auto& c : t.gameObject().components())
      if (auto* g = CachedCast<Graphic>(c.get()); g && g->alive() && g->enabled()) {
        if (collecting_) graphics_.push_back(g);
        if (placed && g->raycastTarget()) targetsMoved_ = true;
      }
  const bool children = placed;
  const Vector2 parentSize = rt ? size : Vector2{};
  for (Transform* c : t.children()) {
    if (!children && c->changesBelow() == 0) continue;
    RectTransform* crt = FirstRect(c->gameObject());
    Vector2 csize;
    if (crt) {
      crt->LayoutUnder(rt, parentSize);
      csize = crt->SizeUnder(parentSize);
    }
    Walk(*c, crt, csize, active && c->gameObject().activeSelf(), children);
  }
  t.ClearChanges();
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  // The pass's list holds while nothing structural changed since.
  if (!(transform().changesBelow() & Transform::kStructure) && version_ > 0) return graphics_;
  std::vector<Graphic*> out;
  if (gameObject().activeInHierarchy()) CollectGraphics(transform(), out);
  return out;
}

void Canvas::DrawScreen(Painter& painter) {
  UpdateLayout();
  // A graphic's draw may add or remove others: draw from a copy of the list.
  const std::vector<Graphic*> graphics = graphics_;
  for (Graphic* g : graphics) scene().Guarded(g, "Draw", [&] { g->Draw(painter); });
}

void Canvas::OnEnable() {
  scene().system<DrawList>().AddLayer(this);
  scene().system<EventSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
  if (auto* d = scene().findSystem<DrawList>()) d->RemoveLayer(this);
  if (auto* e = scene().findSystem<EventSystem>()) e->RemoveCanvas(this);
}

void Canvas::DumpFields(FieldWriter& f) const {
  f("sortOrder", order);
  f("referenceResolution", referenceResolution);
}

Canvas* CreateCanvas(Scene& scene, std::string name, int order) {
  GameObject* o = scene.CreateObject(std::move(name));
  o->AddComponent<RectTransform>();
  Canvas* c = o->AddComponent<Canvas>();
  c->order = order;
  return c;
}

}  // namespace engine
