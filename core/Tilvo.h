#pragma once
// Clamping and one-axis distances on plain numbers and positions.
#include <cmath>

#include "engine/math/Vector.h"

class Tilvo {
 public:
  Tilvo() = delete;
  static int ClampMin(int value, int minValue) { return value <= minValue ? minValue : value; }
  static float ClampMin(float value, float minValue) { return value <= minValue ? minValue : value; }
  static int ClampMax(int value, int maxValue) { return value >= maxValue ? maxValue : value; }
  static float ClampMax(float value, float maxValue) { return value >= maxValue ? maxValue : value; }
  /// The upper bound is tested first, so crossed bounds give maxValue at or above it.
  static int Clamp(int value, int minValue, int maxValue) {
    if (value >= maxValue) return maxValue;
    if (value <= minValue) return minValue;
    return value;
  }
  static float Clamp(float value, float minValue, float maxValue) {
    if (value >= maxValue) return maxValue;
    if (value <= minValue) return minValue;
    return value;
  }
  /// Distance along x only.
  static float GetDisX(engine::Vector3 pos1, engine::Vector3 pos2) { return std::fabs(pos1.x - pos2.x); }
  /// Distance along y only.
  static float GetDisY(engine::Vector3 pos1, engine::Vector3 pos2) { return std::fabs(pos1.y - pos2.y); }
};
