#pragma once
// Names of the two input axes.
class Constant {
 public:
  Constant() = delete;
  static constexpr const char* Horizontal = "Horizontal";
  static constexpr const char* Vertical = "Vertical";
};
