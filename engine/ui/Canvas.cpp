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
}

void Canvas::UpdateLayout() {
  const Vector2 screen = engine().screenSize();
  const float s = scaleFactor();
  Transform& t = transform();
  if (RectTransform* rt = GetComponent<RectTransform>()) {
    rt->pivot = {0.5f, 0.5f};
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = {screen.x / s, screen.y / s};
  }
  t.localScale = {s, s, 1};
  t.localEulerAngles = {};
  t.SetPosition({screen.x / 2, screen.y / 2, t.position().z});

  seeing_.clear();
  graphics_.clear();
  const Affine m = t.localToWorld();
  for (const auto& row : m.m) Put(seeing_, Vector3{row[0], row[1], row[2]});
  Put(seeing_, m.t);
  Put(seeing_, screen);
  seeing_.push_back(static_cast<uint64_t>(static_cast<uint32_t>(order)));
  const RectTransform* rt = FirstRect(gameObject());
  Walk(t, rt, rt ? rt->size() : Vector2{}, gameObject().activeInHierarchy());
  if (seeing_ != seen_) {
    seen_.swap(seeing_);
    ++version_;
  }
}

// One node of the pass: note the node, collect its graphics, lay out and walk
// its children. The order matches the old two walks (layout of all, graphics
// of the active), so results are the same.
void Canvas::Walk(const Transform& t, const RectTransform* rt, Vector2 size, bool active) {
  const GameObject& o = t.gameObject();
  seeing_.push_back(reinterpret_cast<uintptr_t>(&t));
  seeing_.push_back(uint64_t{o.activeSelf()} | uint64_t{active} << 1 | uint64_t(t.childCount()) << 2);
  // Nothing under an inactive object is drawn or hit: lay it out unnoted.
  if (!active) {
    for (Transform* c : t.children()) {
      RectTransform* crt = FirstRect(c->gameObject());
      if (crt) crt->LayoutUnder(rt, rt ? size : Vector2{});
      Walk(*c, crt, crt ? crt->SizeUnder(rt ? size : Vector2{}) : Vector2{}, false);
    }
    return;
  }
  Put(seeing_, t.localPosition);
  Put(seeing_, t.localEulerAngles);
  Put(seeing_, t.localScale);
  for (auto& c : o.components()) {
    seeing_.push_back(reinterpret_cast<uintptr_t>(c.get()) << 2 | uint64_t{c->alive()} << 1 | uint64_t{c->enabled()});
    if (auto* g = CachedCast<Graphic>(c.get())) {
      seeing_.push_back(uint64_t{g->raycastTarget} | uint64_t{static_cast<bool>(g->hitTest)} << 1);
      if (active && g->alive() && g->enabled()) graphics_.push_back(g);
    }
  }
  if (rt) {
    Put(seeing_, rt->anchorMin);
    Put(seeing_, rt->anchorMax);
    Put(seeing_, rt->pivot);
    Put(seeing_, rt->sizeDelta);
  }
  for (Transform* c : t.children()) {
    RectTransform* crt = FirstRect(c->gameObject());
    Vector2 csize;
    if (crt) {
      crt->LayoutUnder(rt, rt ? size : Vector2{});
      csize = crt->SizeUnder(rt ? size : Vector2{});
    }
    Walk(*c, crt, csize, active && c->gameObject().activeSelf());
  }
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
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
