#pragma once
// Is a pointer over the user interface? One shared instance per scene, made
// on first use on an object of its own.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
}

class IPointerOverUI : public engine::Behaviour<IPointerOverUI> {
 public:
  static inline IPointerOverUI* instance = nullptr;
  /// The scene's instance, created if there is none yet.
  static IPointerOverUI& Instance(engine::Scene& scene);

  /// Something of `canvas` lies under the screen point.
  bool IsPointerOverUIObject(const engine::Canvas& canvas, engine::Vector2 screenPosition);
  /// Anything of any canvas under the mouse.
  bool IsPointerOverUIObject();
  bool IsPointerOverUIObject(float x, float y);

  void OnDestroy() override;
};
