#pragma once
// A small streaming JSON writer with one deterministic number format (shortest
// round-trip form, "." as the decimal point whatever the locale), so that two
// dumps of the same run compare byte for byte.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  /// The key of the next value inside an object.
  void Key(std::string_view k);
  void String(std::string_view s);
  void Number(double v);
  void Number(float v);
  void Int(long v);
  void Bool(bool v);
  void Null();
  const std::string& str() const { return out_; }

  static std::string FormatNumber(double v);
  static std::string FormatNumber(float v);

 private:
  void Separator();
  void Escaped(std::string_view s);
  std::string out_;
  std::vector<bool> first_;  // per open container: no element written yet
  bool afterKey_ = false;
  int depth_ = 0;
};

}  // namespace engine
