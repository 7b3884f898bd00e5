/*
 * Converts ints and floats to text and back, and reads them from element attributes. Reading goes
 * through AttrInt or AttrFloat, then ToInt or ToFloat, then Parse; a refusal rises as
 * std::invalid_argument and gains the element and attribute names on its way out. No state is kept
 * between calls.
 */
#include "data/XmlText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Portable.h"

namespace xmltext {
namespace {
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}
template <class T>
bool Parse(const std::string& text, T& out) {
  const std::string t = Trim(text);
  const char* first = t.data();
  if (!t.empty() && t[0] == '+') ++first;
  const auto r = engine::FromChars(first, t.data() + t.size(), out);
  // The whole trimmed text must be consumed: " +7 " gives 7, while "7px" stops early and is
  // refused, as is a value out of range.
  return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}
}  // namespace

std::string FromInt(int v) { return std::to_string(v); }

std::string FromFloat(float v) {
  // Negative zero equals 0 too, so it is written without a sign.
  if (v == 0) return "0";
  char buf[32];
  const auto r = engine::ToChars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

int ToInt(const std::string& text) {
  int v = 0;
  if (!Parse(text, v)) throw std::invalid_argument("\"" + text + "\" is not a whole number");
  return v;
}

float ToFloat(const std::string& text) {
  float v = 0;
  // Infinity and NaN are refused even if they parse.
  if (!Parse(text, v) || !std::isfinite(v)) throw std::invalid_argument("\"" + text + "\" is not a number");
  return v;
}

std::string Attr(const pugi::xml_node& node, const char* name) { return node.attribute(name).value(); }

int AttrInt(const pugi::xml_node& node, const char* name) {
  try {
    // A missing attribute arrives as "" and so throws too.
    return ToInt(Attr(node, name));
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string("<") + node.name() + "> attribute " + name + ": " + e.what());
  }
}

float AttrFloat(const pugi::xml_node& node, const char* name) {
  try {
    return ToFloat(Attr(node, name));
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string("<") + node.name() + "> attribute " + name + ": " + e.what());
  }
}

}  // namespace xmltext
