#pragma once
// References a component cannot work without. A class lists them once, in a
// static `Requires(Requirements&)` beside BindMethods, one entry a field:
//
//   static void Requires(engine::Requirements& r) {
//     r("mEnemyParent", &GameManager2D::mEnemyParent)("myTime_text", &GameManager2D::myTime_text);
//   }
//
// A subclass without a list of its own inherits its base's; one with a list
// calls the base's first. The scene checks the list once, just before the
// component's Start: a reference still unset then is logged as an error
// naming the object, the component and the field, and the component is
// disabled (it never runs half-wired). Scene::MissingRequired lists them all
// at once, for tests that build a scene and check its wiring.
//
// Another component the scene must hold, reached through a static pointer
// or accessor (a singleton), is listed by that pointer under its own name:
//
//   r("GameManager2D::share", &GameManager2D::share);
//
// A field counts as set when a pointer or Ref is not null, or a container is
// not empty; a singleton when its pointer or accessor is not null. What the component takes itself in Awake can be listed; what it
// looks up in Start cannot (the check comes first). Code that runs in Awake
// still guards what it uses: the check has not run yet. Checking costs one
// call a field, once per component.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

class Requirements {
 public:
  struct Entry {
    std::string field;
    std::function<bool(const Component&)> isSet;
  };

  /// A pointer that must not be null.
  template <class C, class T>
  Requirements& operator()(const char* field, T* C::*member) {
    entries_.push_back({field, [member](const Component& c) { return static_cast<const C&>(c).*member != nullptr; }});
    return *this;
  }
  /// A weak reference that must point at something alive.
  template <class C, class T>
  Requirements& operator()(const char* field, Ref<T> C::*member) {
    entries_.push_back({field, [member](const Component& c) { return (static_cast<const C&>(c).*member).get() != nullptr; }});
    return *this;
  }
  /// A singleton that must exist: a static pointer.
  template <class T>
  Requirements& operator()(const char* name, T** share) {
    entries_.push_back({name, [share](const Component&) { return *share != nullptr; }});
    return *this;
  }
  /// A singleton that must exist: a static accessor.
  template <class T>
  Requirements& operator()(const char* name, T* (*share)()) {
    entries_.push_back({name, [share](const Component&) { return share() != nullptr; }});
    return *this;
  }
  /// A list that must not be empty.
  template <class C, class T>
    requires requires(const T& t) { t.empty(); }
  Requirements& operator()(const char* field, T C::*member) {
    entries_.push_back({field, [member](const Component& c) { return !(static_cast<const C&>(c).*member).empty(); }});
    return *this;
  }

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
