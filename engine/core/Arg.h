#pragma once
// The one argument of a call by name (a message, a delayed call, a host call).
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace engine {

using Arg = std::variant<std::monostate, bool, int, float, std::string>;

/// Converts a call's argument to a method's parameter type. Ints widen to
/// floats and floats truncate toward zero into ints (the game's rule for every
/// float that becomes an integer); anything else that does not match throws.
template <class P>
P ArgAs(const Arg& a) {
  using T = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    throw std::invalid_argument("argument is not a string");
  } else if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    throw std::invalid_argument("argument is not a bool");
  } else if constexpr (std::is_integral_v<T>) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<T>(*i);
    if (auto* f = std::get_if<float>(&a)) return static_cast<T>(*f);
    throw std::invalid_argument("argument is not a number");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (auto* f = std::get_if<float>(&a)) return static_cast<T>(*f);
    if (auto* i = std::get_if<int>(&a)) return static_cast<T>(*i);
    throw std::invalid_argument("argument is not a number");
  } else {
    static_assert(sizeof(T) == 0, "unsupported parameter type for a call by name");
  }
}

}  // namespace engine
