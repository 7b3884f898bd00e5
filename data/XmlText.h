#pragma once
// Numbers in the documents: one locale-independent form for writing ("87.5",
// "100", "-20") and strict reading (text that is not a number is an error
// naming the attribute, never a silent 0).
#include <string>

#include <pugixml.hpp>

namespace xmltext {

std::string FromInt(int v);
/// Shortest text that reads back as the same float; whole values have no point.
std::string FromFloat(float v);

int ToInt(const std::string& text);
float ToFloat(const std::string& text);

/// The attribute as text ("" when absent).
std::string Attr(const pugi::xml_node& node, const char* name);
/// The attribute parsed; throws std::invalid_argument naming element and attribute.
int AttrInt(const pugi::xml_node& node, const char* name);
float AttrFloat(const pugi::xml_node& node, const char* name);

}  // namespace xmltext
