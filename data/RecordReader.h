#pragma once
// Reads the numbers of one element of a player's document. A value that is
// missing, is not a number or lies outside its bounds is logged (document,
// element, attribute and value) and the shipped element's value is taken
// instead, so one bad hand edit never turns into zeros that a later save
// would write over the player's progress. The shipped value must be sound.
// Given a FaultTally, the lines of many elements go to it (one per kind).
#include <string>

#include <pugixml.hpp>

class FaultTally;

class RecordReader {
 public:
  /// shipped may be empty: a bad value then throws std::invalid_argument.
  RecordReader(std::string document, pugi::xml_node copy, pugi::xml_node shipped, FaultTally* tally = nullptr)
      : document_(std::move(document)), copy_(copy), shipped_(shipped), tally_(tally) {}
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
  FaultTally* tally_;
  bool repaired_ = false;
};
