#pragma once
// The scene's tween player (a SceneSystem, made on first use). In phase 5,
// after delayed calls and routines, it steps every playing tween (scaled ones
// by time.deltaTime, unscaled ones by time.unscaledDeltaTime) and then every
// enabled tween component. Tweens die with their linked objects and with the
// scene; nothing here outlives the scene.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenHandle.h"

namespace engine::tween {

class TweenComponent;

class TweenManager : public SceneSystem {
 public:
  explicit TweenManager(Scene& scene) : SceneSystem(scene) {}
  ~TweenManager() override;

  /// Takes a new tween into play. Builders call this; cheap (one push).
  Tween Add(std::shared_ptr<detail::Core> core);
  /// A new empty sequence, playing.
  Sequence NewSequence();
  /// Kills every tween linked to `object` (completing them first if asked);
  /// returns how many.
  int KillTweensOf(const Object& object, bool complete = false);
  void KillAll();
  /// Tweens not yet killed (nested ones are counted with their sequence).
  size_t activeCount() const;

  /// Tween components step here once registered (they do so in Awake).
  void Register(TweenComponent& c);

  void LateFrame() override;

 private:
  std::vector<std::shared_ptr<detail::Core>> tweens_;
  std::vector<Ref<TweenComponent>> components_;
};

}  // namespace engine::tween
