/*
 * Int and Float hand their parser and bounds to Read, which tries the copy's attribute, then the
 * shipped one. One message is built up on the way and ends either in a log line or in the
 * exception, so both name the same spot. A repair changes the returned value and the repaired_
 * flag, not the element itself.
 */
#include "data/RecordReader.h"

#include <stdexcept>

#include "data/XmlText.h"
#include "engine/core/Log.h"

template <class T, class Parse>
T RecordReader::Read(const char* name, T lo, T hi, Parse parse) {
  const pugi::xml_attribute a = copy_.attribute(name);
  std::string problem;
  if (!a) {
    problem = "is missing";
  } else {
    try {
      const T v = parse(a.value());
      // Written so that a float NaN fails both comparisons and counts as out of range; the shipped
      // value's test below is negated for the same reason.
      if (v >= lo && v <= hi) return v;
      problem = "= \"" + std::string(a.value()) + "\" is out of range " + xmltext::FromFloat(static_cast<float>(lo)) +
                ".." + xmltext::FromFloat(static_cast<float>(hi));
    } catch (const std::invalid_argument&) {
      problem = "= \"" + std::string(a.value()) + "\" is not a number";
    }
  }
  // The element by its id where it has one: which skill, which potion.
  const pugi::xml_attribute id = copy_.attribute("id");
  // For example <skill id="2001">; the id is left out when it is itself the attribute at fault.
  const std::string element =
      std::string("<") + copy_.name() + (id && std::string(name) != "id" ? " id=\"" + std::string(id.value()) + "\"" : "") + ">";
  const std::string where = document_ + ": " + element + " attribute " + name + " " + problem;
  if (!shipped_) throw std::invalid_argument(where);
  const T v = parse(shipped_.attribute(name).value());
  if (!(v >= lo && v <= hi)) throw std::invalid_argument(where + ", and the shipped value is out of range too");
  engine::Log::Error(where + "; the shipped value " + shipped_.attribute(name).value() + " is used");
  repaired_ = true;
  return v;
}

int RecordReader::Int(const char* name, int lo, int hi) {
  return Read<int>(name, lo, hi, [](const std::string& t) { return xmltext::ToInt(t); });
}

float RecordReader::Float(const char* name, float lo, float hi) {
  return Read<float>(name, lo, hi, [](const std::string& t) { return xmltext::ToFloat(t); });
}
