#pragma once
// Objects of a scene: a name, a tag, a layer, an active flag, a transform and
// components. Created by the Scene (CreateObject, Instantiate) and owned by it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/TypeCast.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class RectTransform;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  /// Physics layer index (see Physics layer names).
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every parent active. Remembered until an object's
  /// activity or parent changes anywhere (asked for by most components every frame).
  bool activeInHierarchy() const;
  /// Forgets every remembered activeInHierarchy (a parent or an activity changed).
  static void HierarchyChanged() { ++hierarchyEpoch_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  /// True from Destroy until the object is gone.
  bool destroyPending() const { return destroyPending_; }
  /// "Parent/Child/Name".
  std::string path() const;

  /// Adds a component. Outside a scene build its Awake runs at once (and
  /// OnEnable if active); its Start comes before its first step.
  template <class T, class... A>
  T* AddComponent(A&&... args);
  /// The first (or every) live component that is a T. A cast remembered per
  /// concrete class (CachedCast): a miss costs a table probe, not a walk of
  /// the class hierarchy with its type-name compares.
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Changes whenever a component is added here or one of them is destroyed.
  uint32_t componentsVersion() const { return componentsVersion_; }

  /// Calls `method` with `arg` on every component here that has a method of
  /// that name, now, in component order. Returns how many answered.
  int SendMessage(const std::string& method, const Arg& arg = {});

 private:
  friend class Scene;
  Component* Attach(std::unique_ptr<Component> c);
  Scene& scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  uint32_t componentsVersion_ = 0;
  // FirstRect's answer and the componentsVersion it holds for.
  friend RectTransform* FirstRect(const GameObject& o);
  mutable RectTransform* rect_ = nullptr;
  mutable uint32_t rectOf_ = ~0u;
  mutable bool activeCached_ = false;
  mutable uint64_t activeEpoch_ = 0;
  inline static uint64_t hierarchyEpoch_ = 1;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = c.get();
  // &T::Update names Component's own unless T or a class between overrides it.
  raw->updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  raw->fixedUpdates_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  Attach(std::move(c));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = CachedCast<T>(c.get()); t && c->alive()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = CachedCast<T>(c.get()); t && c->alive()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_.children())
    if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* c : transform_.children())
    for (T* t : c->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* p = &transform_; p; p = p->parent())
    if (T* t = p->gameObject().GetComponent<T>()) return t;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
