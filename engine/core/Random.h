#pragma once
// Seedable random source. The same seed gives the same sequence on every
// machine: the generator and both ranges are written out here, not left to the
// standard library's distributions.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  /// Uniform integer in the half-open range [min, max); min when max <= min.
  int Range(int min, int max);
  /// Uniform float in the closed range [min, max].
  float Range(float min, float max);
  /// Uniform float in [0, 1].
  float value() { return Range(0.0f, 1.0f); }

 private:
  uint64_t Next();
  uint64_t s_[4]{};
};

}  // namespace engine
