#pragma once
// dynamic_cast with a memo per dynamic type: the first cast of each concrete
// class pays for the class-hierarchy walk (and the type-name compares that
// show as strcmp in profiles); later ones are a typeid load and a table probe.
// For frame-rate loops over components (layout, hit tests, physics carriers).
//
// The offset from a pointer of type From to its T subobject is fixed for a
// given concrete class, so it is stored with the answer. Single-threaded,
// like the rest of the engine.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <class T, class From>
auto* CachedCast(From* p) {
  using Out = std::conditional_t<std::is_const_v<From>, const T, T>;
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
    bool is;
  };
  constexpr size_t kSlots = 256;  // concrete component classes seen by one cast, with room
  static Entry memo[kSlots];
  static size_t used = 0;
  if (!p) return static_cast<Out*>(nullptr);
  const std::type_info* type = &typeid(*p);
  auto* raw = reinterpret_cast<const char*>(p);
  size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) % kSlots;
  for (; memo[i].type; i = (i + 1) % kSlots)
    if (memo[i].type == type)
      return memo[i].is ? reinterpret_cast<Out*>(const_cast<char*>(raw + memo[i].offset)) : static_cast<Out*>(nullptr);
  Out* t = dynamic_cast<Out*>(p);
  if (used < kSlots / 2) {
    memo[i] = {type, t ? reinterpret_cast<const char*>(t) - raw : 0, t != nullptr};
    ++used;
  }
  return t;
}

}  // namespace engine
