#pragma once
// Physics layer names (up to 32), set up once by the game: a collider's
// object has a layer index; queries take a mask of layers.
#include <array>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  Layers() { names_[0] = "Default"; }
  void Set(int index, std::string name) { names_.at(static_cast<size_t>(index)) = std::move(name); }
  /// The layer's index, or -1.
  int NameToLayer(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
      if (!names_[i].empty() && names_[i] == name) return static_cast<int>(i);
    return -1;
  }
  /// A mask with the named layers' bits (unknown names add nothing).
  template <class... N>
  unsigned GetMask(N... names) const {
    unsigned m = 0;
    ((m |= NameToLayer(names) >= 0 ? 1u << NameToLayer(names) : 0u), ...);
    return m;
  }
  static constexpr unsigned kAll = ~0u;

 private:
  std::array<std::string, 32> names_;
};

}  // namespace engine
