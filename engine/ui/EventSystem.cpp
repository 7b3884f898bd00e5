/*
 * Turns touches, the mouse and presses made by code into enter, exit, down, drag, up and click
 * calls on interface objects. UIInput lays out the canvases, then hands the pointers one by one to
 * Process, which finds the object hit, moves the hover to it through EnterExit and goes on to
 * press, drag and release in that order. What a pointer carries between frames sits in its
 * PointerState, kept by id in pointers_, or in coded_ for PressByCode. handlersRan_ is shared by
 * the pointers of a pass: once set, TopHit raycasts afresh for those that follow.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

GameObject* ParentOf(GameObject* g) {
  return g && g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr;
}

bool IsAncestorOrSelf(GameObject* a, GameObject* of) {
  for (GameObject* g = of; g; g = ParentOf(g))
    if (g == a) return true;
  return false;
}

}  // namespace

void EventSystem::AddCanvas(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void EventSystem::RemoveCanvas(Canvas* c) { std::erase(canvases_, c); }

std::vector<RaycastResult> EventSystem::Raycast(Vector2 p, bool* askedCode, bool topOnly) const {
  std::vector<Canvas*> order = canvases_;
  // Canvases of equal order keep the order they registered in, and the walk below goes backward,
  // so the later one is hit first: orders 0, 5, 0 for A, B, C are tried as B, C, A.
  std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->order < b->order; });
  std::vector<RaycastResult> out;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const auto graphics = (*it)->GraphicsInDrawOrder();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      bool asked = false;
      const bool hit = (*g)->Raycast(p, asked);
      // A graphic that asked code and was missed counts too: its answer may differ next time and
      // cover the hit below it.
      if (asked && askedCode) *askedCode = true;
      if (hit) {
        out.push_back({&(*g)->gameObject(), *g, *it});
        // The ones below cannot change the top hit, nor whether it depended on code.
        if (topOnly) return out;
      }
    }
  }
  return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
  for (Canvas* c : canvases_) c->UpdateLayout();
  return Raycast(p);
}

bool EventSystem::IsPointerOverGameObject(long pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.data.pointerCurrentRaycast;
}

const PointerEventData* EventSystem::pointer(long pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

std::vector<std::pair<const Canvas*, uint64_t>> EventSystem::Layouts() const {
  std::vector<std::pair<const Canvas*, uint64_t>> out;
  out.reserve(canvases_.size());
  for (const Canvas* c : canvases_) out.emplace_back(c, c->layoutVersion());
  return out;
}

GameObject* EventSystem::TopHit(PointerState& s, Vector2 p, bool moved) {
  // The layouts are compared last because that builds a new list. It pairs canvas with version, so
  // a canvas added or removed also ends the reuse.
  if (!moved && !handlersRan_ && s.hitKnown && s.hitAt == p && s.hitLayouts == Layouts()) return s.hit;
  bool asked = false;
  const auto hits = Raycast(p, &asked, true);
  s.hit = hits.empty() ? nullptr : hits.front().gameObject;
  s.hitKnown = !asked;
  s.hitAt = p;
  s.hitLayouts = Layouts();
  return s.hit;
}

void EventSystem::UIInput() {
  handlersRan_ = false;
  for (Canvas* c : canvases_) c->UpdateLayout();
  const Input& in = scene().engine().input;

  // Fingers that lifted last frame are gone now.
  std::erase_if(pointers_, [&](auto& kv) {
    if (kv.first == -1) return false;
    return std::none_of(in.touches().begin(), in.touches().end(), [&](const Touch& t) { return t.fingerId == kv.first; });
  });
  for (const Touch& t : in.touches()) {
    auto [it, fresh] = pointers_.try_emplace(t.fingerId);
    PointerState& s = it->second;
    if (fresh) {
      s.data.pointerId = t.fingerId;
      s.last = t.position;
    }
    const bool ended = t.phase == TouchPhase::Ended;
    // A tap shorter than a frame arrives already ended: press and release at once.
    const bool down = !s.pressed && (t.phase == TouchPhase::Began || ended);
    Process(s, t.position, down, !ended, ended);
    if (ended) EnterExit(s, nullptr);
  }

  // Once a press comes with a finger down, the primary pointer is ignored until it is no longer
  // held, even if the touches are gone first. The flag is cleared after the mouse step, so the
  // release frame is skipped as well.
  if (in.pointerDown() && !in.touches().empty()) mouseIgnored_ = true;
  if (!mouseIgnored_ && in.touches().empty()) {
    auto [it, fresh] = pointers_.try_emplace(-1);
    if (fresh) it->second.last = in.pointerPosition();
    Process(it->second, in.pointerPosition(), in.pointerDown(), in.pointerHeld(), in.pointerUp());
  }
  if (!in.pointerHeld()) mouseIgnored_ = false;
}

void EventSystem::EnterExit(PointerState& s, GameObject* hit) {
  PointerEventData& e = s.data;
  GameObject* old = e.pointerEnter.get();
  if (old == hit) return;
  handlersRan_ = true;
  GameObject* common = nullptr;
  // Finds the nearest object that holds both the old and the new hit. Moving from C in A/B/C to D
  // in A/D gives A: C and B get exit, D gets enter, A nothing. With a null hit nothing is shared
  // and the whole chain exits.
  for (GameObject* g = old; g && !common; g = ParentOf(g))
    if (IsAncestorOrSelf(g, hit)) common = g;
  for (GameObject* g = old; g && g != common; g = ParentOf(g))
    ExecuteEvent<IPointerExitHandler>(g, "OnPointerExit", [&](auto& h) { h.OnPointerExit(e); });
  e.pointerEnter = hit;
  for (GameObject* g = hit; g && g != common; g = ParentOf(g))
    ExecuteEvent<IPointerEnterHandler>(g, "OnPointerEnter", [&](auto& h) { h.OnPointerEnter(e); });
}

void EventSystem::PressByCode(long pointerId, GameObject* target, Vector2 position, bool held) {
  auto [it, fresh] = coded_.try_emplace(pointerId);
  PointerState& s = it->second;
  if (fresh) {
    s.data.pointerId = pointerId;
    s.last = position;
  }
  const bool down = held && !s.pressed;
  const bool up = !held && s.pressed;
  // `target` goes by address so that a null one still counts as forced: Process then sees no hit
  // instead of raycasting.
  if (down || up) Process(s, position, down, held, up, &target);
  if (!held) {
    EnterExit(s, nullptr);
    coded_.erase(it);
  }
}

void EventSystem::Process(PointerState& s, Vector2 pos, bool down, bool held, bool up, GameObject* const* forced) {
  PointerEventData& e = s.data;
  e.position = pos;
  e.delta = pos - s.last;
  GameObject* hit = forced ? *forced : TopHit(s, pos, down || up);
  e.pointerCurrentRaycast = hit;
  EnterExit(s, hit);
  // Handlers may move or hide interface: later pointers of this pass raycast afresh.
  if (down || up || e.dragging || s.pressed) handlersRan_ = true;

  if (down) {
    s.pressed = true;
    e.delta = {};
    e.pressPosition = pos;
    e.eligibleForClick = true;
    e.dragging = false;
    // Set before the handler below runs, so that OnInitializePotentialDrag can turn the threshold
    // off for this press.
    e.useDragThreshold = true;
    GameObject* press = FindEventHandler<IPointerDownHandler>(hit);
    if (press)
      ExecuteEvent<IPointerDownHandler>(press, "OnPointerDown", [&](auto& h) { h.OnPointerDown(e); });
    else
      press = FindEventHandler<IPointerClickHandler>(hit);
    e.pointerPress = press;
    e.rawPointerPress = hit;
    e.pointerDrag = FindEventHandler<IDragHandler>(hit);
    ExecuteEvent<IInitializePotentialDragHandler>(e.pointerDrag.get(), "OnInitializePotentialDrag",
                                                  [&](auto& h) { h.OnInitializePotentialDrag(e); });
  }

  // The release frame ends a drag; it never begins one.
  if (s.pressed && held && !up && e.pointerDrag) {
    bool began = false;
    if (!e.dragging) {
      const float t = dragThreshold;
      // Measured from the press, not per frame, and on squares: with a threshold of 5, a move of
      // (3, 4) gives 25 >= 25 and begins the drag.
      if (!e.useDragThreshold || (pos - e.pressPosition).sqrMagnitude() >= t * t) {
        e.dragging = true;
        e.eligibleForClick = false;
        began = true;
        ExecuteEvent<IBeginDragHandler>(e.pointerDrag.get(), "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(e); });
        // Another object took the press: the drag takes the pointer from it.
        if (e.pointerPress && e.pointerPress != e.pointerDrag) {
          ExecuteEvent<IPointerUpHandler>(e.pointerPress.get(), "OnPointerUp", [&](auto& h) { h.OnPointerUp(e); });
          // Cleared so that the release does not send a second up.
          e.pointerPress = nullptr;
          e.rawPointerPress = nullptr;
        }
      }
    }
    if (e.dragging && (began || e.delta.sqrMagnitude() > 0))
      ExecuteEvent<IDragHandler>(e.pointerDrag.get(), "OnDrag", [&](auto& h) { h.OnDrag(e); });
  }

  if (up && s.pressed) {
    ExecuteEvent<IPointerUpHandler>(e.pointerPress.get(), "OnPointerUp", [&](auto& h) { h.OnPointerUp(e); });
    // The search starts from the object under the release and must end at the one that took the
    // press. If a child took the down and only its parent handles clicks, the two differ and no
    // click is sent.
    GameObject* click = FindEventHandler<IPointerClickHandler>(hit);
    if (e.eligibleForClick && click && e.pointerPress == click)
      ExecuteEvent<IPointerClickHandler>(click, "OnPointerClick", [&](auto& h) { h.OnPointerClick(e); });
    if (e.dragging)
      ExecuteEvent<IEndDragHandler>(e.pointerDrag.get(), "OnEndDrag", [&](auto& h) { h.OnEndDrag(e); });
    // Reset after the handlers, which still read the press and drag state.
    s.pressed = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
  }
  s.last = pos;
}

}  // namespace engine
