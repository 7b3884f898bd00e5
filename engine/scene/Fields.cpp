/*
 * Writes a component's dump fields as JSON members: an overload emits the key, then one value, so
 * the writer must be inside an open object when it is called. Vectors, colours and lists become
 * arrays, and references become a path string or null.
 */
#include "engine/scene/Fields.h"

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"

namespace engine {

void FieldWriter::operator()(std::string_view n, bool v) { out_.Key(n); out_.Bool(v); }
void FieldWriter::operator()(std::string_view n, int v) { out_.Key(n); out_.Int(v); }
void FieldWriter::operator()(std::string_view n, long v) { out_.Key(n); out_.Int(v); }
void FieldWriter::operator()(std::string_view n, float v) { out_.Key(n); out_.Number(v); }
void FieldWriter::operator()(std::string_view n, double v) { out_.Key(n); out_.Number(v); }
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// standard conversion and beats the user-defined one to std::string.
void FieldWriter::operator()(std::string_view n, const char* v) { out_.Key(n); out_.String(v); }
void FieldWriter::operator()(std::string_view n, const std::string& v) { out_.Key(n); out_.String(v); }
void FieldWriter::operator()(std::string_view n, Vector2 v) {
  out_.Key(n);
  out_.BeginArray();
  out_.Number(v.x);
  out_.Number(v.y);
  out_.EndArray();
}
void FieldWriter::operator()(std::string_view n, Vector3 v) {
  out_.Key(n);
  out_.BeginArray();
  out_.Number(v.x);
  out_.Number(v.y);
  out_.Number(v.z);
  out_.EndArray();
}
void FieldWriter::operator()(std::string_view n, Color v) {
  out_.Key(n);
  out_.BeginArray();
  out_.Number(v.r);
  out_.Number(v.g);
  out_.Number(v.b);
  out_.Number(v.a);
  out_.EndArray();
}
// An object marked dead is written as null, just like an unset reference.
void FieldWriter::operator()(std::string_view n, const GameObject* v) {
  out_.Key(n);
  if (v && v->alive())
    out_.String(v->path());
  else
    out_.Null();
}
// Shows the path of the object that holds the component, so two components on one object give the
// same text.
void FieldWriter::operator()(std::string_view n, const Component* v) {
  (*this)(n, v && v->alive() ? &v->gameObject() : static_cast<const GameObject*>(nullptr));
}
void FieldWriter::operator()(std::string_view n, const std::vector<int>& v) {
  out_.Key(n);
  out_.BeginArray();
  for (int x : v) out_.Int(x);
  out_.EndArray();
}
void FieldWriter::operator()(std::string_view n, const std::vector<float>& v) {
  out_.Key(n);
  out_.BeginArray();
  for (float x : v) out_.Number(x);
  out_.EndArray();
}
void FieldWriter::operator()(std::string_view n, const std::vector<std::string>& v) {
  out_.Key(n);
  out_.BeginArray();
  for (auto& x : v) out_.String(x);
  out_.EndArray();
}

}  // namespace engine
