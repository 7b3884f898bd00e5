#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

void LayoutTree(Transform& t) {
  for (Transform* c : t.children()) {
    if (RectTransform* rt = c->gameObject().GetComponent<RectTransform>()) rt->Layout();
    LayoutTree(*c);
  }
}

void CollectGraphics(const Transform& t, std::vector<Graphic*>& out) {
  const GameObject& o = t.gameObject();
  if (!o.activeSelf()) return;
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->alive() && g->enabled()) out.push_back(g);
  for (const Transform* c : t.children()) CollectGraphics(*c, out);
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
  LayoutTree(t);
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  if (gameObject().activeInHierarchy()) CollectGraphics(transform(), out);
  return out;
}

void Canvas::DrawScreen(Painter& painter) {
  UpdateLayout();
  for (Graphic* g : GraphicsInDrawOrder()) scene().Guarded(g, "Draw", [&] { g->Draw(painter); });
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
