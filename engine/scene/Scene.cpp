/*
 * Runs the life of a scene's objects: building, the hooks of each frame, delayed calls and
 * routines, searches, destruction and dumps. New components wait for the end of a build, then get
 * Awake, OnEnable and, before their first step, Start. The step lists hold raw pointers whose
 * entries are set to null when a component dies, so loops over them stay valid while hooks run.
 * Destroy requests are queued; RunEndOfFrame carries them out and then compacts the lists, which
 * is where dead objects are freed. Hooks can change the scene at any point, so work batches hold
 * weak references that are checked again at each turn.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Json.h"

namespace engine {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}

// Kill detaches the front root, so the loop ends once no roots are left, including any that an
// OnDestroy adds. Kill also notifies the systems, so they must outlive it.
Scene::~Scene() {
  dying_ = true;
  // Objects first: their OnDestroy may still talk to the systems.
  while (!roots_.empty()) Kill(roots_.front()->gameObject());
  // A coroutine handle does not own its frame, so suspended routines have to be destroyed by hand
  // before the slots go.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  calls_.clear();
  objects_.clear();
  systems_.clear();
}

// --- Building --------------------------------------------------------------

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  // Must be set before Attach, which picks the parent's child list or the root list by it.
  o->transform_.parent_ = parent;
  GameObject::HierarchyChanged();
  Attach(o->transform_);
  return o;
}

void Scene::BeginBuild() { ++building_; }

// Builds nest, and just the outermost end releases the batch. An Instantiate inside a scene build
// takes the count from 1 to 2 and back to 1, so its components wait for the outer end. A call with
// no build open does nothing.
void Scene::EndBuild() {
  if (building_ == 0 || --building_ > 0) return;
  std::vector<Component*> batch = std::move(pendingAwake_);
  pendingAwake_.clear();
  // Weak references, because an Awake may destroy a component that comes later in the batch.
  std::vector<Ref<Component>> refs(batch.begin(), batch.end());
  for (auto& r : refs)
    if (Component* c = r.get()) Awaken(*c);
  // A second pass, so that the whole batch has had Awake before the first OnEnable from here.
  // Activity is tested now because an Awake may have changed it.
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) Enable(*c);
}

GameObject* Scene::Instantiate(const Template& t, Vector3 position, Vector3 euler, Transform* parent) {
  BeginBuild();
  GameObject* o = CreateObject(t.name + "(Clone)", parent);
  if (t.build) Guarded(nullptr, ("template " + t.name).c_str(), [&] { t.build(*o); });
  // The pose is set after the template's build, so it overrides one set there, and before
  // EndBuild, so Awake already sees the object in place.
  o->transform().SetPosition(position);
  o->transform().SetEulerAngles(euler);
  EndBuild();
  return o;
}

// Keeps the pose the template's build gives, and puts the object at the root of the scene.
GameObject* Scene::Instantiate(const Template& t) {
  BeginBuild();
  GameObject* o = CreateObject(t.name + "(Clone)");
  if (t.build) Guarded(nullptr, ("template " + t.name).c_str(), [&] { t.build(*o); });
  EndBuild();
  return o;
}

// Expects t.parent_ to be set already. The transform goes last among its siblings, an order that
// the searches and the dump follow.
void Scene::Attach(Transform& t) {
  (t.parent_ ? t.parent_->children_ : roots_).push_back(&t);
  t.MarkChanged(Transform::kStructure | t.changesBelow_);
}

// Leaves t.parent_ as it was; the caller resets it afterwards, since this method needs it to find
// the right list.
void Scene::Detach(Transform& t) {
  auto& list = t.parent_ ? t.parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), &t), list.end());
  if (t.parent_) t.parent_->MarkChanged(Transform::kStructure);
}

// --- Lifecycle ---------------------------------------------------------------

void Scene::ComponentAdded(Component& c) {
  // The component remembers its index in each list, so Unlist can clear its entries without a
  // search.
  c.slot_ = components_.size();
  components_.push_back(&c);
  // A component left out here keeps a step slot of 0 that means nothing, so the slot may be used
  // only when the matching flag is true.
  if (c.updates_) {
    c.updateSlot_ = updaters_.size();
    updaters_.push_back(&c);
  }
  if (c.fixedUpdates_) {
    c.fixedSlot_ = fixedUpdaters_.size();
    fixedUpdaters_.push_back(&c);
  }
  c.gameObject().transform().MarkChanged(Transform::kStructure);
  // During a build the hooks are put off, so that Awake can find objects and components that are
  // created later in the same build.
  if (building_ > 0) {
    pendingAwake_.push_back(&c);
    return;
  }
  Awaken(c);
  if (c.isActiveAndEnabled()) Enable(c);
}

void Scene::Awaken(Component& c) {
  if (c.awoken_) return;
  // Set before the hook runs, so a nested request cannot run Awake twice.
  c.awoken_ = true;
  Guarded(&c, "Awake", [&] { c.Awake(); });
}

void Scene::Enable(Component& c) {
  // A component switched on before its Awake is refused here; the second pass of EndBuild enables
  // it later. The enabledCalled_ flag pairs each OnEnable with one OnDisable.
  if (c.enabledCalled_ || !c.awoken_ || !c.alive()) return;
  c.enabledCalled_ = true;
  Guarded(&c, "OnEnable", [&] { c.OnEnable(); });
  // Enabling, disabling and enabling again before the next step queues the component twice;
  // RunStarts skips the second entry because started_ is set by then.
  if (!c.started_) pendingStart_.emplace_back(&c);
}

void Scene::Disable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  Guarded(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::SetComponentEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  c.gameObject().transform().MarkChanged(Transform::kStructure);
  // On an inactive object just the flag changes. OnEnable then comes from OnActiveChanged when the
  // object becomes active.
  if (on && c.gameObject().activeInHierarchy())
    Enable(c);
  else if (!on)
    Disable(c);
}

void Scene::OnActiveChanged(GameObject& root, bool wasActive) {
  const bool now = root.activeInHierarchy();
  // Switching an object under an inactive parent changes its own flag but not its state in the
  // hierarchy, so no hook is due.
  if (now == wasActive) return;
  // Walk the part of the subtree whose active-in-hierarchy flips with root.
  std::vector<GameObject*> stack{&root};
  // The components are collected first and the hooks run afterwards, because a hook may add, move
  // or destroy objects and upset the walk.
  std::vector<Ref<Component>> touched;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A child that is switched off itself stays inactive whatever root does, so its subtree is
    // skipped. Root is exempt: its own flag is off when it is being deactivated.
    if (!o->activeSelf_ && o != &root) continue;
    for (auto& c : o->components_)
      if (c->alive() && c->enabled_) touched.emplace_back(c.get());
    // Pushed in reverse so that the stack hands children back in sibling order, parents before
    // children.
    for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
  for (auto& r : touched)
    if (Component* c = r.get()) {
      if (now)
        Enable(*c);
      else
        Disable(*c);
    }
}

void Scene::RunStarts() {
  // A Start may add or enable components, which queue more entries. The loop goes on until none
  // are left, so those start before the coming step too.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      // A component that is inactive now is dropped from the queue without being marked as
      // started; enabling it again queues it again.
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      if (const std::vector<std::string> missing = c->MissingRequired(); !missing.empty()) {
        for (const std::string& field : missing)
          Log::Error(Log::Str("wiring: ", c->gameObject().path(), " ", c->typeName(), ".", field,
                              " is required but not set; the component stays disabled"));
        c->SetEnabled(false);
        continue;
      }
      Guarded(c, "Start", [&] { c->Start(); });
    }
  }
}

void Scene::RunFixedStep() {
  RunStarts();
  // The count is fixed up front, so components added during the loop wait for the next step. The
  // list does not shrink meanwhile: a destroyed component leaves a null entry.
  const size_t n = fixedUpdaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = fixedUpdaters_[i];
    // A component enabled by an earlier FixedUpdate in this loop has not had its Start, so it is
    // passed over until RunStarts has run again.
    if (c && c->started_ && c->isActiveAndEnabled()) Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); });
  }
  // Systems step after the components, so they work with what FixedUpdate wrote in this same step.
  const float dt = engine_.time.deltaTime;
  for (size_t i = 0; i < systems_.size(); ++i) {
    SceneSystem* s = systems_[i].second.get();
    Guarded(nullptr, "physics step", [&] { s->FixedStep(dt); });
  }
}

void Scene::RunUIInput() {
  for (size_t i = 0; i < systems_.size(); ++i) {
    SceneSystem* s = systems_[i].second.get();
    Guarded(nullptr, "UI input", [&] { s->UIInput(); });
  }
}

void Scene::RunUpdate() {
  // Repeated here because a display frame may have no physics step, and components enabled since
  // the last one still need Start before Update.
  RunStarts();
  const size_t n = updaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) Guarded(c, "Update", [&] { c->Update(); });
  }
}

void Scene::RunApplicationPause(bool paused) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Tests awoken_ alone, so disabled components and inactive objects are told as well.
    if (c && c->awoken_) Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void Scene::RunApplicationQuit() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_) Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

void Scene::RunLateFrame() {
  for (size_t i = 0; i < systems_.size(); ++i) {
    SceneSystem* s = systems_[i].second.get();
    Guarded(nullptr, "late frame", [&] { s->LateFrame(); });
  }
}

// --- Scheduling --------------------------------------------------------------

void Scene::ScheduleCall(Component& c, const std::string& method, float delay) {
  // A negative delay counts as 0. At time 12 with a delay of 1.5 the call is due at 13.5; the
  // sequence number orders calls that share a due time.
  calls_.push_back({Ref<Component>(&c), method, engine_.time.time + std::max(0.0f, delay), nextSeq_++});
}

// A null method cancels all the waiting calls of the component.
void Scene::CancelCalls(Component& c, const std::string* method) {
  std::erase_if(calls_, [&](const Call& k) {
    return k.target.get() == &c && (!method || k.method == *method);
  });
}

bool Scene::HasCall(const Component& c, const std::string& method) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& k) { return k.target.get() == &c && k.method == method; });
}

RoutineId Scene::StartRoutine(Component& c, Routine r) {
  RoutineSlot slot;
  // The slot takes over the coroutine frame from the Routine, so from here on one path must either
  // store the slot or destroy the handle.
  slot.owner = &c;
  slot.handle = r.Release();
  slot.id = RoutineId{nextRoutine_++};
  if (!slot.handle) return slot.id;
  // Run at once up to the first wait, as a started routine does.
  slot.handle.promise().wait = Routine::Wait::None;
  // Copied now because the slot may be moved into the list before the return.
  const RoutineId id = slot.id;
  // The slot is not in routines_ yet, so running_ is how a routine that stops itself is found. The
  // previous value is put back because a routine can start another one.
  RoutineSlot* outer = running_;
  running_ = &slot;
  // Goes on only if the routine is suspended at a wait and still has its owner; a stop during the
  // run clears the owner.
  const bool goesOn = Resume(slot) && slot.owner;
  running_ = outer;
  if (goesOn)
    routines_.push_back(std::move(slot));
  else
    slot.handle.destroy();
  return id;
}

// A stopped routine loses its owner and is dropped at its next turn (or right
// after it yields, when it stops itself).
void Scene::StopRoutine(RoutineId id) {
  if (running_ && running_->id == id) running_->owner = nullptr;
  for (auto& r : routines_)
    if (r.id == id) r.owner = nullptr;
}

void Scene::StopRoutines(const Component& c) {
  if (running_ && running_->owner.get() == &c) running_->owner = nullptr;
  for (auto& r : routines_)
    if (r.owner.get() == &c) r.owner = nullptr;
}

// Gives one routine its turn. True means keep the slot, whether it is still waiting or has reached
// a new wait; false means the caller must destroy the handle.
bool Scene::Resume(RoutineSlot& slot) {
  Component* owner = slot.owner.get();
  // An inactive object ends its routines at their next turn instead of pausing them. The
  // component's own enabled flag plays no part.
  if (!owner || !owner->gameObject().activeInHierarchy()) return false;
  auto& p = slot.handle.promise();
  const Time& t = engine_.time;
  switch (p.wait) {
    case Routine::Wait::Seconds:
      if (t.time < slot.due) return true;
      break;
    case Routine::Wait::Realtime:
      if (t.unscaledTime < slot.due) return true;
      break;
    case Routine::Wait::Frame:
      // The frame holds the count at the time of the wait: a routine that waits in frame 10 is
      // held while the count is 10 and resumes at 11.
      if (t.frameCount <= slot.frame) return true;
      break;
    case Routine::Wait::Until: {
      bool ready = false;
      // The condition is polled once a turn. If it fails with an error the routine ends.
      if (!Guarded(owner, "routine", [&] { ready = p.condition && (*p.condition)(); })) return false;
      if (!ready) return true;
      break;
    }
    case Routine::Wait::None:
      break;
  }
  auto handle = slot.handle;
  const bool ok = Guarded(owner, "routine", [&] {
    handle.resume();
    // An exception thrown in the coroutine is kept in its promise. It is rethrown here so that
    // Guarded handles it under the owner's name, as it does for a hook.
    if (auto e = handle.promise().error) {
      handle.promise().error = nullptr;
      std::rethrow_exception(e);
    }
  });
  if (!ok || handle.done()) return false;
  // The promise now describes the wait just reached, and the deadline counts from the present
  // time: waiting 0.5 seconds at time 4 gives 4.5. The other kinds need no stamp.
  switch (p.wait) {
    case Routine::Wait::Seconds: slot.due = t.time + p.seconds; break;
    case Routine::Wait::Realtime: slot.due = t.unscaledTime + p.seconds; break;
    case Routine::Wait::Frame: slot.frame = t.frameCount; break;
    default: break;
  }
  return true;
}

void Scene::RunScheduled() {
  const double now = engine_.time.time;
  // Timed destroys come due like delayed calls.
  for (size_t i = 0; i < timedDestroys_.size();) {
    if (timedDestroys_[i].due <= now) {
      // Without a delay Destroy just queues the object, so it is still alive for the calls and
      // routines below and goes at the end of the frame.
      if (GameObject* o = timedDestroys_[i].object.get()) Destroy(o);
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Delayed calls due now, in the order they come due (ties: scheduling order).
  // Calls scheduled while these run wait for a later frame.
  std::vector<Call> due;
  // Due calls are moved out before they run, because a called method may schedule or cancel calls
  // and so change calls_.
  std::erase_if(calls_, [&](Call& k) {
    if (k.due > now) return false;
    due.push_back(std::move(k));
    return true;
  });
  // Calls due at 2.0 (seq 5), 1.5 (seq 7) and 2.0 (seq 3) run in the order 7, 3, 5.
  std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& k : due) {
    // Looked up at its turn, since an earlier call in the batch may have destroyed the target.
    Component* c = k.target.get();
    if (!c) continue;
    const std::string what = "Invoke " + k.method;
    Guarded(c, what.c_str(), [&] {
      // A missing method is turned into an exception so that it takes the same error path as a
      // failing call.
      if (!c->CallMethod(k.method)) throw std::runtime_error("no method " + k.method);
    });
  }
  // Routines started before this frame's turn, in start order.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // Moved to a local because the routine may start others, and growing routines_ would
    // invalidate a reference into it.
    RoutineSlot slot = std::move(routines_[i]);
    // Moving a coroutine handle copies it, so the entry is cleared explicitly. An entry not
    // written back stays empty and is erased after the loop.
    routines_[i].handle = {};
    running_ = &slot;
    const bool goesOn = Resume(slot) && slot.owner;
    running_ = nullptr;
    if (goesOn) {
      routines_[i] = std::move(slot);
    } else if (slot.handle) {
      slot.handle.destroy();
    }
  }
  std::erase_if(routines_, [](const RoutineSlot& r) { return !r.handle; });
}

// --- Finding ---------------------------------------------------------------

namespace {
// Depth-first search, parents before children, that stops at the first match. An inactive or dead
// object hides its whole subtree; starting from the roots, testing activeSelf is therefore enough.
template <class F>
GameObject* PreOrderActive(const std::vector<Transform*>& list, F&& match) {
  for (Transform* t : list) {
    GameObject& o = t->gameObject();
    if (!o.activeSelf() || !o.alive()) continue;
    if (match(o)) return &o;
    if (GameObject* found = PreOrderActive(t->children(), match)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos)
    return PreOrderActive(roots_, [&](GameObject& o) { return o.name == nameOrPath; });
  const std::string_view head = nameOrPath.substr(0, slash);
  const std::string_view rest = nameOrPath.substr(slash + 1);
  GameObject* result = nullptr;
  // For "Canvas/Panel/Text" the head "Canvas" may sit at any depth and "Panel/Text" is looked up
  // below it. If that fails or the result is inactive, the search goes on to the next object named
  // "Canvas".
  PreOrderActive(roots_, [&](GameObject& o) {
    if (o.name != head) return false;
    Transform* t = o.transform().Find(rest);
    if (t && t->gameObject().activeInHierarchy()) result = &t->gameObject();
    return result != nullptr;
  });
  return result;
}

// Unlike Find, the first part must name a root, and inactive objects count. When several roots
// share the name, the next is tried if the rest of the path is not found.
GameObject* Scene::FindByPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* t : roots_) {
    if (t->gameObject().name != head || !t->gameObject().alive()) continue;
    if (slash == std::string_view::npos) return &t->gameObject();
    if (Transform* f = t->Find(path.substr(slash + 1))) return &f->gameObject();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  return PreOrderActive(roots_, [&](GameObject& o) { return o.tag == tag; });
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  PreOrderActive(roots_, [&](GameObject& o) {
    if (o.tag == tag) out.push_back(&o);
    // Reporting no match keeps the walk going, so all active objects are visited.
    return false;
  });
  return out;
}

std::vector<GameObject*> Scene::objects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->alive()) out.push_back(o.get());
  return out;
}

std::vector<std::string> Scene::MissingRequired() const {
  std::vector<std::string> out;
  for (auto& o : objects_) {
    if (!o->alive()) continue;
    for (auto& c : o->components())
      if (c->alive())
        for (const std::string& field : c->MissingRequired())
          out.push_back(o->path() + " " + c->typeName() + "." + field);
  }
  return out;
}

// --- Destroying --------------------------------------------------------------

void Scene::Destroy(GameObject* o, float delay) {
  if (!o || !o->alive()) return;
  // A delayed request does not set destroyPending_; that happens when it comes due. A delay of
  // zero or less means the end of this frame.
  if (delay > 0) {
    timedDestroys_.push_back({Ref<GameObject>(o), engine_.time.time + delay});
    return;
  }
  if (o->destroyPending_) return;
  o->destroyPending_ = true;
  pendingDestroy_.emplace_back(o);
}

void Scene::Destroy(Component* c) {
  if (!c || !c->alive()) return;
  pendingComponentDestroy_.emplace_back(c);
}

void Scene::DestroyImmediate(GameObject* o) {
  if (o && o->alive()) Kill(*o);
}

void Scene::KillComponent(Component& c) {
  // The hooks run while the component is still alive and listed. It is marked dead afterwards, and
  // its memory stays until Compact.
  Disable(c);
  if (c.awoken_) Guarded(&c, "OnDestroy", [&] { c.OnDestroy(); });
  Unlist(c);
  c.MarkDead();
  // Makes answers cached against the old version, such as FirstRect's, out of date.
  ++c.gameObject().componentsVersion_;
  deadComponentsOn_.push_back(&c.gameObject());
  c.gameObject().transform().MarkChanged(Transform::kStructure);
  needsCompact_ = true;
}

// Works in passes over the whole subtree: the systems are told, then OnDisable, then OnDestroy,
// then marking as dead. A hook can therefore still use any other object of the subtree.
void Scene::Kill(GameObject& root) {
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* o : subtree)
    for (auto& entry : systems_) {
      auto& s = entry.second;  // clang 14 cannot capture a structured binding
      Guarded(nullptr, "object destroyed", [&] { s->OnObjectDestroyed(*o); });
    }
  for (GameObject* o : subtree)
    for (auto& c : o->components_) Disable(*c);
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (c->alive() && c->awoken_) {
        Component* raw = c.get();
        Guarded(raw, "OnDestroy", [&] { raw->OnDestroy(); });
      }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->alive()) Unlist(*c);
      c->MarkDead();
    }
    ++o->componentsVersion_;
    o->MarkDead();
    ++deadObjects_;
  }
  // Just the root is unlinked from the living tree; its descendants go with it. Detach reads
  // parent_, so it has to come before the reset.
  Detach(root.transform_);
  root.transform_.parent_ = nullptr;
  root.transform_.MarkChanged(Transform::kStructure);
  GameObject::HierarchyChanged();
  needsCompact_ = true;
}

void Scene::RunEndOfFrame() {
  // OnDisable and OnDestroy may request more destruction. The lists are moved out before use, and
  // the loop repeats until both are empty, so such requests are met in the same frame.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& r : objects)
      if (GameObject* o = r.get()) Kill(*o);
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) KillComponent(*c);
  }
  if (needsCompact_) Compact();
}

// Clears the entries instead of erasing them, so that indexes held by running loops and by other
// components stay right.
void Scene::Unlist(Component& c) {
  components_[c.slot_] = nullptr;
  if (c.updates_) updaters_[c.updateSlot_] = nullptr;
  if (c.fixedUpdates_) fixedUpdaters_[c.fixedSlot_] = nullptr;
}

// Moves entries, so it must not run inside a loop over these lists. Afterwards each slot matches
// its new index: in A, null, B the slot of B goes from 2 to 1.
void Scene::Compact() {
  needsCompact_ = false;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
  std::erase(updaters_, nullptr);
  for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateSlot_ = i;
  std::erase(fixedUpdaters_, nullptr);
  for (size_t i = 0; i < fixedUpdaters_.size(); ++i) fixedUpdaters_[i]->fixedSlot_ = i;
  // Only the objects that lost a component, and the object list only when one died:
  // an effect that ends each frame does not cost a pass over every object.
  for (GameObject* o : deadComponentsOn_)
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
  deadComponentsOn_.clear();
  // Comes after the component pass, because deadComponentsOn_ holds plain pointers to objects that
  // may have died as well.
  if (deadObjects_ > 0) std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
  deadObjects_ = 0;
}

// --- Errors and dumps ----------------------------------------------------------

void Scene::ReportError(const Component* c, const char* what, const char* message) {
  if (c)
    Log::Error(Log::Str("error in ", c->gameObject().path(), " ", c->typeName(), ".", what, ": ", message));
  else
    Log::Error(Log::Str("error in ", what, ": ", message));
}

// Writes the object and then its descendants as further entries of the same flat array, so the
// caller must have opened one. The path shows the nesting.
void Scene::DumpObject(JsonWriter& out, const GameObject& o) const {
  out.BeginObject();
  out.Key("name");
  out.String(o.name);
  out.Key("path");
  out.String(o.path());
  out.Key("active");
  out.Bool(o.activeInHierarchy());
  const Vector3 p = o.transform().position();
  out.Key("position");
  out.BeginArray();
  out.Number(p.x);
  out.Number(p.y);
  out.Number(p.z);
  out.EndArray();
  out.Key("tag");
  out.String(o.tag);
  out.Key("childCount");
  out.Int(o.transform().childCount());
  out.Key("components");
  out.BeginArray();
  for (auto& c : o.components()) {
    // Dead components stay in the list until Compact, so a dump taken before then has to skip
    // them.
    if (!c->alive()) continue;
    out.BeginObject();
    out.Key("type");
    out.String(c->typeName());
    out.Key("enabled");
    out.Bool(c->enabled());
    out.Key("fields");
    out.BeginObject();
    FieldWriter fields(out);
    c->DumpFields(fields);
    out.EndObject();
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
  for (Transform* child : o.transform().children()) DumpObject(out, child->gameObject());
}

void Scene::Dump(JsonWriter& out) const {
  out.BeginArray();
  for (Transform* t : roots_) DumpObject(out, t->gameObject());
  out.EndArray();
}

}  // namespace engine
