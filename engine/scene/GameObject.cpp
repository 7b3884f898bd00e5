/*
 * Keeps an object's active state, path and components, and calls component methods by name.
 * Changes of activity and new components are handed to the scene, which runs the hooks they cause.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene), transform_(*this) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // The shared epoch starts at 1 and an object's own at 0, so the first call computes the answer.
  if (activeEpoch_ == hierarchyEpoch_) return activeCached_;
  bool active = true;
  for (const Transform* t = &transform_; t && active; t = t->parent()) active = t->gameObject().activeSelf_;
  activeCached_ = active;
  activeEpoch_ = hierarchyEpoch_;
  return active;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Read before the flag changes: the scene compares it with the new state to detect a real flip.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  HierarchyChanged();
  transform_.MarkChanged(Transform::kStructure);
  scene_.OnActiveChanged(*this, was);
}

std::string GameObject::path() const {
  std::string p = name;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Set before ComponentAdded, which may run Awake at once.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  scene_.ComponentAdded(*raw);
  return raw;
}

int GameObject::SendMessage(const std::string& method, const Arg& arg) {
  int answered = 0;
  // Index loop: a receiver may add components while it handles the message.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The size is read again each turn, so a component added by a receiver is asked too.
    Component* c = components_[i].get();
    if (!c->alive()) continue;
    if (auto* thunk = c->methods().Find(method)) {
      ++answered;
      (*thunk)(*c, arg);
    }
  }
  return answered;
}

}  // namespace engine
