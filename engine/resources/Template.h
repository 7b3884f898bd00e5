#pragma once
// A template: what an editor would keep as a prefab. A registered factory
// that builds an object tree into a fresh root object (name, children,
// components and their tuning values). Instantiate runs it inside a scene build.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Template {
  /// The root's name; a clone is called name + "(Clone)".
  std::string name;
  /// Fills the root: components, fields, children.
  std::function<void(GameObject& root)> build;
};

}  // namespace engine
