#pragma once
// A loaded scene: its objects (roots in sibling order), its components in
// creation order, its per-scene systems (physics world, UI events, tweens),
// and everything scheduled by its components (delayed calls, routines, timed
// destroys). Destroying a scene destroys all of that.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/resources/Template.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Engine;
class JsonWriter;

/// A per-scene service that the frame loop drives besides the components.
/// Systems are made on first use (Scene::system<T>()) and run in that order.
class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(scene) {}
  virtual ~SceneSystem() = default;
  Scene& scene() const { return scene_; }
  /** Phase 2, once per physics step, after every component's FixedUpdate. */
  virtual void FixedStep(float /*dt*/) {}
  /** Phase 3: pointer events for the user interface. */
  virtual void UIInput() {}
  /** Phase 5, after delayed calls and routines (tweens). */
  virtual void LateFrame() {}
  /** An object is about to be destroyed (its components still exist). */
  virtual void OnObjectDestroyed(GameObject&) {}

 private:
  Scene& scene_;
};

class Scene {
 public:
  Scene(Engine& engine, int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }

  // --- Building -----------------------------------------------------------
  /// A new empty object, at the end of its parent's children (or the roots).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Between BeginBuild and EndBuild (they nest) creation steps wait; EndBuild
  /// of the outermost runs every Awake in creation order, then OnEnable.
  void BeginBuild();
  void EndBuild();
  bool building() const { return building_ > 0; }
  /// Builds a template's object tree; the root's name gets "(Clone)".
  GameObject* Instantiate(const Template& t, Vector3 position, Vector3 euler, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& t);

  // --- Finding ------------------------------------------------------------
  /// An active object by name, or by path "Root/Child" from a root. Only active
  /// objects are seen (an inactive parent hides its children too).
  GameObject* Find(std::string_view nameOrPath) const;
  /// Any object by path from a root, inactive ones included.
  GameObject* FindByPath(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  const std::vector<Transform*>& roots() const { return roots_; }
  /// Every live object, in creation order.
  std::vector<GameObject*> objects() const;
  /// Every required reference (Requirements.h) unset now, on active and
  /// inactive objects alike, as "path Component.field".
  std::vector<std::string> MissingRequired() const;

  // --- Destroying ---------------------------------------------------------
  /// At the end of this frame, or after `delay` seconds of scaled time.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);
  /// Now: OnDisable, OnDestroy, children first gone with it. Refs read null at once.
  void DestroyImmediate(GameObject* object);

  // --- Scheduling (Component's Invoke and StartCoroutine come here) -------
  void ScheduleCall(Component& c, const std::string& method, float delay);
  void CancelCalls(Component& c, const std::string* method);
  bool HasCall(const Component& c, const std::string& method) const;
  RoutineId StartRoutine(Component& c, Routine r);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& c);
  size_t pendingCallCount() const { return calls_.size(); }
  size_t routineCount() const { return routines_.size(); }

  // --- Systems --------------------------------------------------------------
  template <class S> S& system();
  template <class S> S* findSystem() const;

  // --- The frame loop's phases (Engine::Frame calls these in order) --------
  void RunStarts();
  void RunFixedStep();
  void RunUIInput();
  void RunUpdate();
  void RunScheduled();
  void RunLateFrame();
  void RunEndOfFrame();
  /// OnApplicationPause / OnApplicationQuit to every component that has had
  /// its creation step, active or not, in creation order.
  void RunApplicationPause(bool paused);
  void RunApplicationQuit();

  /// Runs `f` as callback `what` of component `c` (or of no component): an
  /// error thrown inside is logged with object, component and callback, and
  /// ends only that callback.
  template <class F> bool Guarded(const Component* c, const char* what, F&& f);

  /// Writes every object (pre-order, sibling order) with its components' fields.
  void Dump(JsonWriter& out) const;

 private:
  friend class Transform;
  friend class GameObject;
  friend class Component;
  std::vector<Transform*>& rootsMutable() { return roots_; }
  void Detach(Transform& t);
  void Attach(Transform& t);
  void OnActiveChanged(GameObject& root, bool wasActive);
  void ComponentAdded(Component& c);
  void Awaken(Component& c);
  void Enable(Component& c);
  void Disable(Component& c);
  void SetComponentEnabled(Component& c, bool on);
  void Kill(GameObject& o);
  void KillComponent(Component& c);
  void Compact();
  void Unlist(Component& c);  // out of the component and step lists
  void DumpObject(JsonWriter& out, const GameObject& o) const;
  static void ReportError(const Component* c, const char* what, const char* message);

  struct Call {
    Ref<Component> target;
    std::string method;
    double due;
    unsigned long seq;
  };
  struct TimedDestroy {
    Ref<GameObject> object;
    double due;
  };
  struct RoutineSlot {
    Ref<Component> owner;
    Routine::Handle handle;
    RoutineId id;
    double due = 0;
    long frame = 0;
  };
  bool Resume(RoutineSlot& slot);  // false when the routine has ended

  Engine& engine_;
  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Component*> components_;  // creation order; nullptr where destroyed
  // The ones whose class has an Update / FixedUpdate, in the same order.
  std::vector<Component*> updaters_, fixedUpdaters_;
  std::vector<Component*> pendingAwake_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Call> calls_;
  std::vector<RoutineSlot> routines_;
  RoutineSlot* running_ = nullptr;  // the routine being resumed, if any
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  int building_ = 0;
  unsigned long nextSeq_ = 1;
  unsigned long nextRoutine_ = 1;
  bool dying_ = false;
  bool needsCompact_ = false;
  std::vector<GameObject*> deadComponentsOn_;  // live until the next Compact frees them
  size_t deadObjects_ = 0;
};

template <class S>
S& Scene::system() {
  if (S* s = findSystem<S>()) return *s;
  auto owned = std::make_unique<S>(*this);
  S* raw = owned.get();
  systems_.emplace_back(std::type_index(typeid(S)), std::move(owned));
  return *raw;
}

template <class S>
S* Scene::findSystem() const {
  for (auto& [type, s] : systems_)
    if (type == std::type_index(typeid(S))) return static_cast<S*>(s.get());
  return nullptr;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (Component* c : components_)
    if (auto* t = CachedCast<T>(c); t && t->alive() && (includeInactive || t->gameObject().activeInHierarchy()))
      return t;
  return nullptr;
}

template <class F>
bool Scene::Guarded(const Component* c, const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    ReportError(c, what, e.what());
  } catch (...) {
    ReportError(c, what, "unknown error");
  }
  return false;
}

}  // namespace engine
