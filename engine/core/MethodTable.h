#pragma once
// Per-class registry of methods callable by name: delayed calls ("GetUp" after
// 0.5 s), messages ("TakeDamage" with one number) and the host's callbacks.
// A component class lists its callable methods once, in a static
// `BindMethods(MethodTable<Self>&)`; see Behaviour in Component.h.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Arg.h"

namespace engine {

class Component;

class MethodTableBase {
 public:
  using Thunk = std::function<void(Component&, const Arg&)>;
  /// The method of that name, or nullptr.
  const Thunk* Find(const std::string& name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
  }

 protected:
  std::map<std::string, Thunk> methods_;
};

template <class T>
class MethodTable : public MethodTableBase {
 public:
  /// A method without parameters; the call's argument is ignored.
  void Add(const std::string& name, void (T::*m)()) {
    methods_[name] = [m](Component& c, const Arg&) { (static_cast<T&>(c).*m)(); };
  }
  /// A method of one parameter, converted with ArgAs.
  template <class P>
  void Add(const std::string& name, void (T::*m)(P)) {
    methods_[name] = [m](Component& c, const Arg& a) { (static_cast<T&>(c).*m)(ArgAs<P>(a)); };
  }
  /// Anything else callable on the component.
  void Add(const std::string& name, std::function<void(T&, const Arg&)> f) {
    methods_[name] = [f = std::move(f)](Component& c, const Arg& a) { f(static_cast<T&>(c), a); };
  }
};

}  // namespace engine
