/*
 * Reads a numeric attribute and checks its range. Int and Float differ only in the parser they
 * pass to Read. A missing, unreadable or out-of-range value is replaced by the shipped one, which
 * must pass the same range check; failing that, std::invalid_argument goes to the caller.
 */
#include "data/RecordReader.h"

#include <stdexcept>

#include "data/FaultTally.h"
#include "data/XmlText.h"
#include "engine/core/Log.h"

template <class T, class Parse>
T RecordReader::Read(const char* name, T lo, T hi, Parse parse) {
  const pugi::xml_attribute a = copy_.attribute(name);
  std::string problem;
  const char* kind = "missing";
  if (!a) {
    problem = "is missing";
  } else {
    try {
      const T v = parse(a.value());
      if (v >= lo && v <= hi) return v;
      problem = "= \"" + std::string(a.value()) + "\" is out of range " + xmltext::FromFloat(static_cast<float>(lo)) +
                ".." + xmltext::FromFloat(static_cast<float>(hi));
      kind = "range";
    } catch (const std::invalid_argument&) {
      problem = "= \"" + std::string(a.value()) + "\" is not a number";
      kind = "number";
    }
  }
  // The element by its id where it has one: which skill, which potion.
  const pugi::xml_attribute id = copy_.attribute("id");
  // The id is left out when it is itself the attribute at fault, as the message quotes that value
  // anyway.
  const std::string element =
      std::string("<") + copy_.name() + (id && std::string(name) != "id" ? " id=\"" + std::string(id.value()) + "\"" : "") + ">";
  const std::string what = element + " attribute " + name + " " + problem;
  const std::string where = document_ + ": " + what;
  if (!shipped_) throw std::invalid_argument(where);
  // Parsed outside the try, so a shipped value that is no number throws to the caller.
  const T v = parse(shipped_.attribute(name).value());
  // Negating the whole test also refuses a NaN, for which both comparisons are false.
  if (!(v >= lo && v <= hi)) throw std::invalid_argument(where + ", and the shipped value is out of range too");
  const std::string used = std::string("; the shipped value ") + shipped_.attribute(name).value() + " is used";
  // The key joins attribute and fault, such as "hp:range" for an hp of 0 where 1 is the least, so
  // the tally logs each combination once.
  if (tally_)
    tally_->Add(std::string(name) + ":" + kind, what + used, element);
  else
    engine::Log::Error(where + used);
  repaired_ = true;
  return v;
}

int RecordReader::Int(const char* name, int lo, int hi) {
  return Read<int>(name, lo, hi, [](const std::string& t) { return xmltext::ToInt(t); });
}

float RecordReader::Float(const char* name, float lo, float hi) {
  return Read<float>(name, lo, hi, [](const std::string& t) { return xmltext::ToFloat(t); });
}
