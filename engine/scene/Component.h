#pragma once
// Components: the behaviour attached to objects. The engine creates them when a
// scene loads (or a template is instantiated) and calls the hooks below; see
// engine/Engine.h for the order of one frame.
//
// A game component derives from Behaviour<Self>, overrides the hooks it needs,
// lists its methods callable by name in a static BindMethods, and its dump
// fields in DumpFields:
//
//   class Hero2D : public engine::Behaviour<Hero2D> {
//    public:
//     static void BindMethods(engine::MethodTable<Hero2D>& m) { m.Add("GetUp", &Hero2D::GetUp); }
//     void FixedUpdate() override;
//     void DumpFields(engine::FieldWriter& f) const override { f("index", index); }
//   };
//
// References it cannot work without go in a static Requires (Requirements.h).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/scene/Fields.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Requirements.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Engine;
struct Time;
class Input;
class Random;
class Collider2D;
struct Template;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  /// A disabled component gets no Start, Update or FixedUpdate.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// The class name, as shown in logs and dumps ("Hero2D").
  virtual std::string typeName() const;
  /// The methods callable by name (empty unless the class binds some).
  virtual const MethodTableBase& methods() const;
  /// The references it cannot work without (empty unless the class lists some).
  virtual const Requirements& requirements() const;
  /// The required fields not set now, by name.
  std::vector<std::string> MissingRequired() const;

  /** Creation step: once, after the whole scene (or instantiated template) is
      built and before any Start of that batch. Runs for inactive objects too. */
  virtual void Awake() {}
  /** Each time the component becomes enabled on an active object. */
  virtual void OnEnable() {}
  /** Each time it stops being enabled and active (and before OnDestroy). */
  virtual void OnDisable() {}
  /** Once, before the first FixedUpdate or Update after it was first enabled. */
  virtual void Start() {}
  /** Once per display frame, phase 4; time().deltaTime is the scaled frame time. */
  virtual void Update() {}
  /** Once per physics step, phase 2; time().deltaTime is the step (0.02 s). */
  virtual void FixedUpdate() {}
  /** A trigger collider of this object began touching `other` (phase 2, after the world step). */
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  /** The object is being destroyed (end of frame, or DestroyImmediate). */
  virtual void OnDestroy() {}
  /** The app went to the background (true: the window lost focus, the phone's
      home button) or came back (false). Phase 3. Every component that has had
      its creation step hears it, active or not, so a hidden window can save. */
  virtual void OnApplicationPause(bool /*paused*/) {}
  /** The app is quitting (window closed, a quit signal, the end of a run):
      heard by the same components while every object is still alive; then
      the scene is destroyed as by a change of scene (OnDisable, OnDestroy). */
  virtual void OnApplicationQuit() {}
  /** The fields shown in a --dump, under the design's names. */
  virtual void DumpFields(FieldWriter&) const {}

  /// Calls one of this component's methods by name, now. False if it has no such method.
  bool CallMethod(const std::string& method, const Arg& arg = {});
  /// Calls the named method of this component after `delay` seconds of scaled
  /// time (phase 5). Each call scheduled runs once. Throws if there is no such method.
  void Invoke(const std::string& method, float delay);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;
  /// Runs the routine at once up to its first wait; the engine resumes it later.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  Scene& scene() const;
  Engine& engine() const;
  Time& time() const;
  Input& input() const;
  Random& random() const;

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  /// A new object built from the template; its name gets "(Clone)".
  GameObject* Instantiate(const Template& t) const;
  GameObject* Instantiate(const Template& t, Vector3 position, Vector3 euler,
                          Transform* parent = nullptr) const;
  /// Destroys the object at the end of this frame, or after `delay` scaled seconds.
  void Destroy(GameObject* object, float delay = 0) const;
  void Destroy(Component* component) const;

 private:
  friend class Scene;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  size_t slot_ = 0;  // index in the scene's component list
  size_t updateSlot_ = 0, fixedSlot_ = 0;  // and in its lists of the steps
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  // Does the class override Update / FixedUpdate? Set by AddComponent; the
  // steps skip the ones that would do nothing.
  bool updates_ = true;
  bool fixedUpdates_ = true;
};

/// Demangled, unqualified class name of T.
std::string DemangledName(const char* mangled);

/// The class name and methods by name of Derived. Base is Component, or a
/// component class Derived extends (Behaviour<Image, Graphic>).
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  std::string typeName() const override {
    static const std::string n = DemangledName(typeid(Derived).name());
    return n;
  }
  const MethodTableBase& methods() const override {
    static const MethodTable<Derived> table = [] {
      MethodTable<Derived> t;
      if constexpr (requires { Derived::BindMethods(t); }) Derived::BindMethods(t);
      return t;
    }();
    return table;
  }
  const Requirements& requirements() const override {
    static const Requirements list = [] {
      Requirements r;
      if constexpr (requires { Derived::Requires(r); }) Derived::Requires(r);
      return r;
    }();
    return list;
  }
};

}  // namespace engine

#include "engine/scene/GameObject.h"
