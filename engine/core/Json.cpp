/*
 * Builds JSON text by appending to one string, with no tree in between. Every key, value and
 * opening bracket first passes through Separator, which uses the first_ stack and afterKey_ to
 * choose the comma, line break and indent. Nothing checks the call order: the caller must pair
 * each Begin with its End and call Key before each value in an object.
 */
#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Portable.h"

namespace engine {

void JsonWriter::Separator() {
  // A value after its key stays on the key's line. Otherwise, in [1,2], the 1 gets only a line
  // break and the 2 a comma and a line break; at top level nothing is added.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
    out_ += '\n';
    out_.append(static_cast<size_t>(depth_) * 1, ' ');
  }
}

void JsonWriter::BeginObject() {
  Separator();
  out_ += '{';
  first_.push_back(true);
  ++depth_;
}
// Needs an open container. Depth drops first so the brace lines up with its opener's line; an
// empty object stays "{}".
void JsonWriter::EndObject() {
  --depth_;
  const bool empty = first_.back();
  first_.pop_back();
  if (!empty) {
    out_ += '\n';
    out_.append(static_cast<size_t>(depth_), ' ');
  }
  out_ += '}';
}
void JsonWriter::BeginArray() {
  Separator();
  out_ += '[';
  first_.push_back(true);
  ++depth_;
}
void JsonWriter::EndArray() {
  --depth_;
  const bool empty = first_.back();
  first_.pop_back();
  if (!empty) {
    out_ += '\n';
    out_.append(static_cast<size_t>(depth_), ' ');
  }
  out_ += ']';
}
void JsonWriter::Key(std::string_view k) {
  Separator();
  Escaped(k);
  out_ += ':';
  afterKey_ = true;
}
void JsonWriter::String(std::string_view s) {
  Separator();
  Escaped(s);
}
void JsonWriter::Escaped(std::string_view s) {
  out_ += '"';
  for (char c : s) {
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out_ += buf;
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
}
std::string JsonWriter::FormatNumber(double v) {
  // JSON has no NaN or infinity. The zero test below also turns -0.0 into "0".
  if (!std::isfinite(v)) return "null";
  if (v == 0) return "0";
  char buf[64];
  auto r = engine::ToChars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
std::string JsonWriter::FormatNumber(float v) {
  if (!std::isfinite(v)) return "null";
  if (v == 0) return "0";
  char buf[64];
  auto r = engine::ToChars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
void JsonWriter::Number(double v) {
  Separator();
  out_ += FormatNumber(v);
}
void JsonWriter::Number(float v) {
  Separator();
  out_ += FormatNumber(v);
}
void JsonWriter::Int(long v) {
  Separator();
  out_ += std::to_string(v);
}
void JsonWriter::Bool(bool v) {
  Separator();
  out_ += v ? "true" : "false";
}
void JsonWriter::Null() {
  Separator();
  out_ += "null";
}

}  // namespace engine
