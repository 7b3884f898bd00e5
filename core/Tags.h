/*
 * Holds the tag strings as compile-time constants, read as Tags::Hero and so on, with no instance
 * possible.
 */
#pragma once
// Object tags the game compares against.
class Tags {
 public:
  Tags() = delete;
  static constexpr const char* Hero = "Hero";
  static constexpr const char* Enemy = "Enemy";
  static constexpr const char* Ground = "Ground";
  static constexpr const char* Boss = "Boss";
  static constexpr const char* ShortCut = "ShortCut";
  static constexpr const char* packItem = "packItem";
};
