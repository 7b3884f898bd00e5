#pragma once
// Routes pointers to user-interface elements (a per-scene system; a Canvas
// creates it when enabled). Its UIInput runs in phase 3 of every frame, after
// the physics steps and before Updates, whatever the time scale.
//
// Sources: every touch (pointer id = finger id), and the primary pointer as
// the mouse (id -1) for presses that begin while no finger touches the
// screen: the window also reports the first finger as the primary pointer,
// and it must count once.
//
// Per pointer and frame: raycast; enter/exit as the topmost hit changes;
// at a press: down (bubbling up from the hit), the drag target is picked and
// initialised; while held: begin drag once the pointer is `dragThreshold`
// pixels from the press (or at once without threshold), then drag on every
// move; at release: up to the pressed object, click if the release is over
// the object that took the press and no drag happened, end drag. A finger
// that lifts also leaves (exit); the mouse keeps hovering.
//
// A pointer that did not move, press or release keeps its last hit without a
// new raycast while no canvas's layoutVersion changed, no handler ran since
// and that raycast asked no hit-test code; otherwise it raycasts as always.
#include <map>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class EventSystem : public SceneSystem {
 public:
  explicit EventSystem(Scene& scene) : SceneSystem(scene) {}

  /// Pixels a pointer travels from its press before a drag begins.
  float dragThreshold = 5.0f;

  /// Every graphic hit at the screen point, topmost first (canvases by sort
  /// order, then reverse draw order). Lays the canvases out first. Costs one
  /// walk of every canvas's hierarchy.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  /// Is the pointer over a UI element (as of this frame's phase 3)? -1 is the mouse.
  bool IsPointerOverGameObject(long pointerId = -1) const;
  /// Any UI element at the screen point, now.
  bool IsPointerOverGameObject(Vector2 screenPoint) { return !RaycastAll(screenPoint).empty(); }
  /// The state of a pointer seen this press or hover, or nullptr.
  const PointerEventData* pointer(long pointerId) const;

  /** Phase 3. */
  void UIInput() override;

  /// A press by code (the keyboard focus pressing an element): `target` gets
  /// at once what a finger held on `position` over it would, whatever lies
  /// on top: enter and down when `held` turns true; up, click (still no
  /// drag) and exit when it turns false. A release with a null target (one
  /// destroyed meanwhile, or a press called off) ends the press without a click. `pointerId` is the caller's own, below -1 (fingers are
  /// 0 and up, the mouse -1).
  void PressByCode(long pointerId, GameObject* target, Vector2 position, bool held);

  // Canvases register while enabled.
  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

 private:
  struct PointerState {
    PointerEventData data;
    Vector2 last;
    bool pressed = false;
    // The last raycast, for an idle pointer: where, against which layouts, the top hit.
    bool hitKnown = false;
    Vector2 hitAt;
    std::vector<std::pair<const Canvas*, uint64_t>> hitLayouts;
    GameObject* hit = nullptr;
  };
  // `forced`: the object hit, for a press by code (no raycast).
  void Process(PointerState& s, Vector2 position, bool down, bool held, bool up, GameObject* const* forced = nullptr);
  void EnterExit(PointerState& s, GameObject* hit);
  // Without laying out; with topOnly it stops at the first hit.
  std::vector<RaycastResult> Raycast(Vector2 p, bool* askedCode = nullptr, bool topOnly = false) const;
  GameObject* TopHit(PointerState& s, Vector2 p, bool moved);
  std::vector<std::pair<const Canvas*, uint64_t>> Layouts() const;

  std::vector<Canvas*> canvases_;
  std::map<long, PointerState> pointers_;
  std::map<long, PointerState> coded_;  // presses by code, apart from the ones the screen reports
  bool mouseIgnored_ = false;  // the primary pointer's press came from a finger
  bool handlersRan_ = false;   // this pass delivered an event: layouts may be stale
};

/// The first object from `o` up through its parents with an active and enabled
/// component implementing H, or nullptr.
template <class H>
GameObject* FindEventHandler(GameObject* o) {
  for (GameObject* g = o; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    for (auto& c : g->components())
      if (CachedCast<H>(c.get()) && c->alive() && c->isActiveAndEnabled()) return g;
  return nullptr;
}

/// Calls `f(handler)` on every active and enabled H on the object itself
/// (each guarded: an error is logged and the next one still runs). True if any.
template <class H, class F>
bool ExecuteEvent(GameObject* o, const char* what, F&& f) {
  if (!o || !o->alive() || !o->activeInHierarchy()) return false;
  bool any = false;
  for (size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (auto* h = CachedCast<H>(c); h && c->alive() && c->isActiveAndEnabled()) {
      any = true;
      o->scene().Guarded(c, what, [&] { f(*h); });
    }
  }
  return any;
}

}  // namespace engine
