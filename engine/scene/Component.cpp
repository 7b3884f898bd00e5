/*
 * Gives components short ways to reach their surroundings, going from the component to its game
 * object, its scene and the engine. Enabling, delayed calls, coroutines, cloning and destruction
 * are passed on to the scene, which is told which component asks where that matters. Methods
 * called by name are looked up in the table that methods() returns.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

std::string DemangledName(const char* mangled) {
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string full = (status == 0 && d) ? d : mangled;
  // The demangled text is allocated with malloc and already copied into full; free accepts the
  // null of a failed call.
  std::free(d);
  // Drop namespaces, keep template arguments as they are.
  const size_t angle = full.find('<');
  // Searching back from the first angle bracket ignores namespaces inside the arguments:
  // "engine::Pool<game::Shot>" gives "Pool<game::Shot>". Without a bracket the search starts at
  // the end.
  const size_t colon = full.rfind("::", angle);
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool on) { scene().SetComponentEnabled(*this, on); }
// The component's own switch is not enough: it must also be alive and its object active in the
// hierarchy.
bool Component::isActiveAndEnabled() const { return enabled_ && alive() && gameObject_->activeInHierarchy(); }

std::string Component::typeName() const { return DemangledName(typeid(*this).name()); }

const MethodTableBase& Component::methods() const {
  // Static, so the returned reference stays valid after the call.
  static const MethodTableBase empty;
  return empty;
}

const Requirements& Component::requirements() const {
  static const Requirements none;
  return none;
}

// Returns the names of required fields still unset; empty means nothing is missing.
std::vector<std::string> Component::MissingRequired() const {
  std::vector<std::string> out;
  for (const Requirements::Entry& e : requirements().entries())
    if (!e.isSet(*this)) out.push_back(e.field);
  return out;
}

bool Component::CallMethod(const std::string& method, const Arg& arg) {
  auto* thunk = methods().Find(method);
  // An unknown name is reported by false here, whereas Invoke throws.
  if (!thunk) return false;
  (*thunk)(*this, arg);
  return true;
}

void Component::Invoke(const std::string& method, float delay) {
  // Checked when scheduling, so a misspelt name fails at the caller and not once the delay has
  // passed.
  if (!methods().Find(method))
    throw std::invalid_argument(typeName() + " has no method \"" + method + "\" to invoke");
  scene().ScheduleCall(*this, method, delay);
}
// The null pointer stands for every method; the overload below passes one name.
void Component::CancelInvoke() { scene().CancelCalls(*this, nullptr); }
void Component::CancelInvoke(const std::string& method) { scene().CancelCalls(*this, &method); }
bool Component::IsInvoking(const std::string& method) const { return scene().HasCall(*this, method); }
RoutineId Component::StartCoroutine(Routine routine) { return scene().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { scene().StopRoutine(id); }
void Component::StopAllCoroutines() { scene().StopRoutines(*this); }

Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return scene().engine(); }
Time& Component::time() const { return engine().time; }
Input& Component::input() const { return engine().input; }
Random& Component::random() const { return engine().random; }

GameObject* Component::Instantiate(const Template& t) const { return scene().Instantiate(t); }
GameObject* Component::Instantiate(const Template& t, Vector3 position, Vector3 euler, Transform* parent) const {
  return scene().Instantiate(t, position, euler, parent);
}
void Component::Destroy(GameObject* object, float delay) const { scene().Destroy(object, delay); }
void Component::Destroy(Component* component) const { scene().Destroy(component); }

}  // namespace engine
