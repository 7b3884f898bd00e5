#pragma once
// What a component shows of itself in a --dump: each component lists its
// fields under the names the game's design uses, in a DumpFields override.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Component;
class JsonWriter;

class FieldWriter {
 public:
  explicit FieldWriter(JsonWriter& out) : out_(out) {}
  void operator()(std::string_view name, bool v);
  void operator()(std::string_view name, int v);
  void operator()(std::string_view name, long v);
  void operator()(std::string_view name, float v);
  void operator()(std::string_view name, double v);
  void operator()(std::string_view name, const char* v);
  void operator()(std::string_view name, const std::string& v);
  void operator()(std::string_view name, Vector2 v);
  void operator()(std::string_view name, Vector3 v);
  void operator()(std::string_view name, Color v);
  /// An object reference: its path, or null.
  void operator()(std::string_view name, const GameObject* v);
  void operator()(std::string_view name, const Component* v);
  void operator()(std::string_view name, const std::vector<int>& v);
  void operator()(std::string_view name, const std::vector<float>& v);
  void operator()(std::string_view name, const std::vector<std::string>& v);

 private:
  JsonWriter& out_;
};

}  // namespace engine
