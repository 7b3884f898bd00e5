#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The navigator's own pointers for the event system: Submit's press, Cancel's tap.
constexpr long kPressPointer = -1000;
constexpr long kTapPointer = -1001;
// Middles closer than this in height read as one row.
constexpr float kRowTolerance = 8;
// Frames a search that found nothing to focus holds while the interface stays as it was.
constexpr long kSearchFrames = 20;
// Overlap across the way, in pixels, that makes an element straight ahead.
constexpr float kBeamOverlap = 8;

Vector2 Middle(const GameObject& o) {
  const RectTransform* rt = FirstRect(o);
  if (!rt) return {o.transform().position().x, o.transform().position().y};
  const Rect r = rt->worldRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The nearest scope at or above `o`.
const FocusScope* ScopeOf(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (const auto* s = t->gameObject().GetComponent<FocusScope>()) return s;
  return nullptr;
}

bool CanFocus(const Focusable* f, const FocusScope* scope) {
  return f && f->CanTakeFocus() && ScopeOf(f->gameObject()) == scope;
}

bool CanFocus(const GameObject* o, const FocusScope* scope) {
  return o && CanFocus(o->GetComponent<Focusable>(), scope);
}

// Draw order of two objects: the root's canvas order, then the hierarchy
// (a parent before its children, siblings in order).
std::vector<int> DrawKey(const GameObject& o) {
  std::vector<int> path;
  const Transform* t = &o.transform();
  for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
  const auto& roots = o.scene().roots();
  path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), t) - roots.begin()));
  const Canvas* c = t->gameObject().GetComponent<Canvas>();
  path.push_back(c ? c->order : 0);
  std::reverse(path.begin(), path.end());
  return path;
}

// Top of the screen first, then left to right.
bool ReadsBefore(Vector2 a, Vector2 b) {
  if (std::fabs(a.y - b.y) > kRowTolerance) return a.y > b.y;
  return a.x < b.x;
}

Rect RectOf(const GameObject& o) {
  const RectTransform* rt = FirstRect(o);
  const Vector2 m = Middle(o);
  return rt ? rt->worldRect() : Rect{m.x, m.y, 0, 0};
}

// How `to` lies from `from` going in `d`: whether it lies that way, the
// gaps from the facing edge to its near and far edges, how far its middle
// is off to the side, and whether the two overlap across the way (one is
// straight ahead of the other).
struct Travel {
  bool ahead = false;
  float gap = 0, farGap = 0, side = 0;
  bool inBeam = false;
  float score() const { return 13 * gap * gap + side * side; }
};

// The nearest straight ahead wins over the nearest aside unless the one aside
// ends nearer than the straight one begins (a row's first "+" below a tab,
// not the OK far below it in line); then the nearer by score.
bool StraightWins(const Travel& straight, const Travel& aside) {
  return straight.gap < aside.farGap || straight.score() <= aside.score();
}

Travel Measure(const Rect& from, const Rect& to, MoveDirection d) {
  const bool vertical = d == MoveDirection::Up || d == MoveDirection::Down;
  const float sign = d == MoveDirection::Up || d == MoveDirection::Right ? 1.0f : -1.0f;
  auto lo = [&](const Rect& r) { return vertical ? r.y : r.x; };
  auto hi = [&](const Rect& r) { return vertical ? r.y + r.height : r.x + r.width; };
  auto crossLo = [&](const Rect& r) { return vertical ? r.x : r.y; };
  auto crossHi = [&](const Rect& r) { return vertical ? r.x + r.width : r.y + r.height; };
  Travel t;
  // Its middle past the edge facing that way: a neighbour a pixel higher in a row is not "up".
  const float middle = (lo(to) + hi(to)) / 2;
  t.ahead = sign > 0 ? middle > hi(from) : middle < lo(from);
  t.gap = std::max(0.0f, sign > 0 ? lo(to) - hi(from) : lo(from) - hi(to));
  t.farGap = std::max(0.0f, sign > 0 ? hi(to) - hi(from) : lo(from) - lo(to));
  t.side = std::fabs((crossLo(to) + crossHi(to)) - (crossLo(from) + crossHi(from))) / 2;
  // A sliver of overlap is a neighbour on a slant, not one straight ahead.
  t.inBeam = std::min(crossHi(from), crossHi(to)) - std::max(crossLo(from), crossLo(to)) > kBeamOverlap;
  return t;
}

// The topmost object under `at` that lies in `focus`'s branch, where a
// finger on it would land (a slot's potion over the slot); the focused object
// itself when nothing of its branch takes hits there.
GameObject* PressTarget(Scene& scene, GameObject& focus, Vector2 at) {
  if (auto* events = scene.findSystem<EventSystem>())
    for (const RaycastResult& hit : events->RaycastAll(at))
      if (hit.gameObject->transform().IsChildOf(focus.transform()) || hit.gameObject == &focus) return hit.gameObject;
  return &focus;
}

void Bar(std::vector<Vertex>& out, float x0, float y0, float x1, float y1, Color c) {
  const Vertex a{{x0, y0}, {}, c}, b{{x1, y0}, {}, c}, d{{x1, y1}, {}, c}, e{{x0, y1}, {}, c};
  out.insert(out.end(), {a, b, d, a, d, e});
}

// Four bars around `r`, `w` thick, `gap` outside it.
void Ring(std::vector<Vertex>& out, Rect r, float gap, float w, Color c) {
  const float x0 = r.x - gap - w, y0 = r.y - gap - w, x1 = r.x + r.width + gap + w, y1 = r.y + r.height + gap + w;
  Bar(out, x0, y0, x1, y0 + w, c);
  Bar(out, x0, y1 - w, x1, y1, c);
  Bar(out, x0, y0 + w, x0 + w, y1 - w, c);
  Bar(out, x1 - w, y0 + w, x1, y1 - w, c);
}

}  // namespace

void FocusRegistry::UIInput() {
  const std::vector<FocusNavigator*> navigators = navigators_;  // a step may add or remove one
  for (FocusNavigator* n : navigators)
    if (std::find(navigators_.begin(), navigators_.end(), n) != navigators_.end() && n->isActiveAndEnabled())
      scene().Guarded(n, "Step", [n] { n->Step(); });
}

void FocusNavigator::OnEnable() {
  scene().system<FocusRegistry>().Add(this);
  scene().system<DrawList>().AddLayer(this);
  shown_ = input().lastDevice() != InputDevice::Pointer;
}

void FocusNavigator::OnDisable() {
  EndPress();
  if (auto* r = scene().findSystem<FocusRegistry>()) r->Remove(this);
  if (auto* d = scene().findSystem<DrawList>()) d->RemoveLayer(this);
}

FocusScope* FocusNavigator::TopScope() const {
  auto* registry = scene().findSystem<FocusRegistry>();
  if (!registry) return nullptr;
  bool window = false;
  for (const FocusScope* s : registry->scopes()) window = window || (!s->overScopesOnly && s->Shown());
  FocusScope* top = nullptr;
  std::vector<int> topKey;
  for (FocusScope* s : registry->scopes()) {
    if (!s->Shown() || (s->overScopesOnly && !window)) continue;
    std::vector<int> key = DrawKey(s->gameObject());
    if (!top || key > topKey) {
      top = s;
      topKey = std::move(key);
    }
  }
  return top;
}

std::vector<GameObject*> FocusNavigator::Candidates(const FocusScope* scope) const {
  std::vector<GameObject*> out;
  if (auto* registry = scene().findSystem<FocusRegistry>())
    for (Focusable* f : registry->focusables())
      if (CanFocus(f, scope)) out.push_back(&f->gameObject());
  return out;
}

GameObject* FocusNavigator::Recall(const FocusScope* scope, const std::vector<GameObject*>& list) const {
  auto listed = [&](const GameObject* o) { return o && std::find(list.begin(), list.end(), o) != list.end(); };
  GameObject* last = nullptr;
  if (!scope) {
    last = rootFocus_.get();
  } else {
    for (const Remembered& r : remembered_)
      if (r.scope.get() == scope) last = r.focus.get();
  }
  if (listed(last)) return last;
  GameObject* first = scope ? scope->firstFocus.get() : firstFocus.get();
  if (listed(first)) return first;
  GameObject* best = nullptr;
  for (GameObject* o : list)
    if (!best || ReadsBefore(Middle(*o), Middle(*best))) best = o;
  return best;
}

void FocusNavigator::Remember() {
  if (!current_) return;
  FocusScope* s = scope_.get();
  if (!s) {
    rootFocus_ = current_;
    return;
  }
  std::erase_if(remembered_, [](const Remembered& r) { return !r.scope; });
  for (Remembered& r : remembered_)
    if (r.scope.get() == s) {
      r.focus = current_;
      return;
    }
  remembered_.push_back({s, current_});
}

void FocusNavigator::Focus(GameObject* o) {
  if (!CanFocus(o, scope_.get())) return;
  current_ = o;
  lastMiddle_ = Middle(*o);
}

bool FocusNavigator::Move(MoveDirection d, const std::vector<GameObject*>& list) {
  GameObject* from = current_.get();
  if (!from) return false;
  // The element may use the direction itself (a slider's left and right).
  bool used = false;
  ExecuteEvent<IMoveHandler>(from, "OnMove", [&](IMoveHandler& h) { used = h.OnMove(d) || used; });
  if (used) return true;
  const Rect src = RectOf(*from);
  // The nearest straight ahead and the nearest aside, then the one of the two that wins.
  GameObject *ahead = nullptr, *aside = nullptr;
  Travel aheadTravel, asideTravel;
  for (GameObject* o : list) {
    if (o == from) continue;
    const Travel t = Measure(src, RectOf(*o), d);
    if (!t.ahead) continue;  // not that way
    GameObject*& best = t.inBeam ? ahead : aside;
    Travel& bestTravel = t.inBeam ? aheadTravel : asideTravel;
    if (!best || t.score() < bestTravel.score()) {
      best = o;
      bestTravel = t;
    }
  }
  GameObject* best = !aside ? ahead : !ahead ? aside : StraightWins(aheadTravel, asideTravel) ? ahead : aside;
  if (!best) return false;
  current_ = best;
  lastMiddle_ = Middle(*best);
  return true;
}

void FocusNavigator::BeginPress() {
  GameObject* focus = current_.get();
  if (!focus) return;
  const auto* f = focus->GetComponent<Focusable>();
  if (!f || !f->pressOnSubmit) return;
  EndPress();
  auto* events = scene().findSystem<EventSystem>();
  if (!events) return;
  pressAt_ = Middle(*focus);
  pressFocus_ = focus;
  pressHit_ = PressTarget(scene(), *focus, pressAt_);
  pressing_ = true;
  events->PressByCode(kPressPointer, pressHit_.get(), pressAt_, true);
}

void FocusNavigator::EndPress(bool click) {
  if (!pressing_) return;
  pressing_ = false;
  // Called off (the focus moved, the panel went): let go as a finger sliding off would, without a click.
  GameObject* at = click ? pressHit_.get() : nullptr;
  if (auto* events = scene().findSystem<EventSystem>()) events->PressByCode(kPressPointer, at, pressAt_, false);
  pressFocus_ = nullptr;
  pressHit_ = nullptr;
}

void FocusNavigator::Tap(GameObject* target) {
  auto* events = scene().findSystem<EventSystem>();
  if (!target || !events) return;
  const Vector2 at = Middle(*target);
  Ref<GameObject> hit = PressTarget(scene(), *target, at);
  events->PressByCode(kTapPointer, hit.get(), at, true);
  events->PressByCode(kTapPointer, hit.get(), at, false);
}

bool FocusNavigator::Settled() const {
  const FocusScope* s = scope_.get();
  return !s || time().unscaledTime - since_ >= s->settleSeconds;
}

namespace {

bool AnyKey(const Input& in, const std::vector<Key>& keys, bool (Input::*test)(Key) const) {
  for (Key k : keys)
    if ((in.*test)(k)) return true;
  return false;
}

bool AnyButton(const Input& in, const std::vector<PadButton>& buttons, bool (Input::*test)(PadButton) const) {
  if (!in.padConnected()) return false;
  for (PadButton b : buttons)
    if ((in.*test)(b)) return true;
  return false;
}

// This frame's presses of these keys and buttons, taken (see Input::Consume).
bool Take(Input& in, const std::vector<Key>& keys, const std::vector<PadButton>& buttons) {
  bool any = false;
  for (Key k : keys)
    if (in.GetKeyDown(k)) {
      any = true;
      in.Consume(k);
    }
  if (in.padConnected())
    for (PadButton b : buttons)
      if (in.GetPadButtonDown(b)) {
        any = true;
        in.Consume(b);
      }
  return any;
}

const std::vector<PadButton> kDPad{PadButton::DPadUp, PadButton::DPadDown, PadButton::DPadLeft, PadButton::DPadRight};

}  // namespace

void FocusNavigator::Step() {
  Input& in = input();
  bool fingerDown = in.pointerDown();
  for (const Touch& t : in.touches()) fingerDown = fingerDown || t.phase == TouchPhase::Began;
  if (fingerDown) shown_ = false;

  FocusScope* top = TopScope();
  if (!scopeKnown_ || top != scope_.get()) EnterScope(top);
  KeepFocus(top);
  if (suspended) return;

  std::vector<Key> moveKeys;
  const int dir = ReadDirection(moveKeys);
  if (dir >= 0 && current_) {
    if (!shown_)
      shown_ = true;  // the first push shows where the focus is
    else
      Move(static_cast<MoveDirection>(dir), Candidates(top));
    for (Key k : moveKeys) in.Consume(k);
    if (pressing_ && pressFocus_.get() != current_.get()) EndPress();
  }
  if (current_ && Take(in, submitKeys, submitButtons)) {
    shown_ = true;
    if (Settled()) BeginPress();
  }
  if (pressing_ && !AnyKey(in, submitKeys, &Input::GetKey) && !AnyButton(in, submitButtons, &Input::GetPadButton))
    EndPress(true);
  if (top && top->HandlesCancel() && Take(in, cancelKeys, cancelButtons)) {
    shown_ = true;
    if (Settled()) {
      EndPress();
      Ref<FocusScope> keep = top;
      Tap(top->cancelTarget.get());
      if (keep) keep->onCancel.Invoke();
    }
  }
}

void FocusNavigator::EnterScope(FocusScope* top) {
  Remember();
  EndPress();
  scope_ = top;
  scopeKnown_ = true;
  since_ = time().unscaledTime;
  // A panel opened by a key or the pad shows its focus at once.
  shown_ = input().lastDevice() != InputDevice::Pointer;
  current_ = nullptr;
  holdDir_ = -1;
  searchedFrame_ = -kSearchFrames;
}

void FocusNavigator::KeepFocus(FocusScope* top) {
  const Input& in = input();
  // With nothing to focus, look again only when the interface changed (its
  // layouts, its focusables), a key or button asks, or some frames passed.
  uint64_t look = scene().system<FocusRegistry>().version();
  if (auto* events = scene().findSystem<EventSystem>())
    for (const Canvas* c : events->canvases()) look = look * 1000003u + c->layoutVersion();
  const bool asked = AnyKey(in, upKeys, &Input::GetKeyDown) || AnyKey(in, downKeys, &Input::GetKeyDown) ||
                     AnyKey(in, leftKeys, &Input::GetKeyDown) || AnyKey(in, rightKeys, &Input::GetKeyDown) ||
                     AnyKey(in, submitKeys, &Input::GetKeyDown) || AnyKey(in, cancelKeys, &Input::GetKeyDown) ||
                     AnyButton(in, kDPad, &Input::GetPadButtonDown) ||
                     AnyButton(in, submitButtons, &Input::GetPadButtonDown) ||
                     AnyButton(in, cancelButtons, &Input::GetPadButtonDown) || (StickDirection() >= 0 && padDir_ < 0);
  const bool unchanged = !current_ && look == searchedAt_ && time().frameCount - searchedFrame_ < kSearchFrames && !asked;
  if (!unchanged && !CanFocus(current_.get(), top)) {
    searchedAt_ = look;
    searchedFrame_ = time().frameCount;
    const bool lost = current_.get() != nullptr;
    const std::vector<GameObject*> list = Candidates(top);
    current_ = nullptr;
    if (lost) {
      // Gone from under the ring: the nearest one takes it.
      float bestDist = 0;
      for (GameObject* o : list) {
        const Vector2 v = Middle(*o) - lastMiddle_;
        const float dist = v.x * v.x + v.y * v.y;
        if (!current_ || dist < bestDist) current_ = o, bestDist = dist;
      }
    } else {
      current_ = Recall(top, list);
    }
  }
  if (current_) lastMiddle_ = Middle(*current_);
  if (pressing_ && pressFocus_.get() != current_.get()) EndPress();
}

int FocusNavigator::StickDirection() const {
  const Input& in = input();
  if (!in.padConnected()) return -1;
  const Vector2 s = in.padStick();
  if (std::max(std::fabs(s.x), std::fabs(s.y)) <= stickThreshold) return -1;
  return std::fabs(s.y) >= std::fabs(s.x) ? (s.y > 0 ? 0 : 1) : (s.x < 0 ? 2 : 3);
}

int FocusNavigator::ReadDirection(std::vector<Key>& pressedKeys) {
  // A key's press, the pad's d-pad (or else its stick) turning to a direction, or a held one repeating.
  const Input& in = input();
  const std::vector<Key>* keys[4] = {&upKeys, &downKeys, &leftKeys, &rightKeys};
  int dir = -1;
  for (int d = 0; d < 4; ++d)
    for (Key k : *keys[d])
      if (in.GetKeyDown(k)) {
        dir = d;
        pressedKeys.push_back(k);
      }
  int pad = -1;
  if (in.padConnected())
    for (int d = 0; d < 4 && pad < 0; ++d)
      if (in.GetPadButton(kDPad[static_cast<size_t>(d)])) pad = d;
  if (pad < 0) pad = StickDirection();
  if (pad >= 0 && pad != padDir_) dir = pad;
  padDir_ = pad;

  const double now = time().unscaledTime;
  if (dir >= 0) {
    holdDir_ = dir;
    nextRepeat_ = now + repeatDelay;
  } else if (holdDir_ >= 0 && (AnyKey(in, *keys[holdDir_], &Input::GetKey) || padDir_ == holdDir_)) {
    if (now >= nextRepeat_ - 1e-9) {
      dir = holdDir_;
      nextRepeat_ = now + repeatInterval;
    }
  } else {
    holdDir_ = -1;
  }
  return dir;
}

void FocusNavigator::DrawScreen(Painter& painter) {
  GameObject* focus = current_.get();
  if (!ringShown() || !focus || !focus->activeInHierarchy()) return;
  const RectTransform* rt = FirstRect(*focus);
  if (!rt) return;
  const Rect r = rt->worldRect();
  const float design = engine().designSize().y;
  const float s = design > 0 ? engine().screenSize().y / design : 1.0f;
  // A slow breath outwards and back, so the eye finds it; full colour always.
  const float breath = 1.0f + std::sin(static_cast<float>(time().unscaledTime) * 5.0f);
  const float gap = (ringGap + breath) * s;
  std::vector<Vertex> v;
  v.reserve(48);
  Ring(v, r, gap - s, (ringWidth + 2) * s, {0.1f, 0.06f, 0.0f, 0.6f});
  Ring(v, r, gap, ringWidth * s, ringColor);
  painter.DrawTriangles(nullptr, v.data(), static_cast<int>(v.size()));
}

void FocusNavigator::DumpFields(FieldWriter& f) const {
  f("focus", current_.get());
  f("scope", scope_ ? &scope_->gameObject() : static_cast<const GameObject*>(nullptr));
  f("ring", ringShown());
  f("suspended", suspended);
}

}  // namespace engine
