#pragma once
// Reads the numbers of one element of a player's document. A value that is
// missing, is not a number or lies outside its bounds is logged (document,
// element, attribute and value) and the shipped element's value is taken
// instead, so one bad hand edit never turns into zeros that a later save
// would write over the player's progress. The shipped value must be sound.
#include <string>

#include <pugixml.hpp>

class RecordReader {
 public:
  /// shipped may be empty: a bad value then throws std::invalid_argument.
  RecordReader(std::string document, pugi::xml_node copy, pugi::xml_node shipped)
      : document_(std::move(document)), copy_(copy), shipped_(shipped) {}
  int Int(const char* name, int lo, int hi);
  float Float(const char* name, float lo, float hi);
  /// Whether some value was taken from the shipped element.
  bool repaired() const { return repaired_; }

 private:
  template <class T, class Parse>
  T Read(const char* name, T lo, T hi, Parse parse);
  std::string document_;
  pugi::xml_node copy_;
  pugi::xml_node shipped_;
  bool repaired_ = false;
};
