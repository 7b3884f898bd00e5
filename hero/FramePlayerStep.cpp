/*
 * Advance moves a looping frame counter and ApplyDestroyRules acts on the index it leaves, so they
 * run in that order.
 */
#include "hero/FramePlayerStep.h"

#include "engine/scene/Scene.h"

namespace framestep {

void Advance(float& timer, int& index, size_t length, float fps, float dt) {
  timer += dt;
  // The remainder carries over: at 10 fps a timer of 0.12 advances one frame and keeps 0.02.
  if (timer > 1.0f / fps) {
    timer -= 1.0f / fps;
    ++index;
  }
  if (index >= static_cast<int>(length)) index = 0;
}

void ApplyDestroyRules(engine::Component& self, int index, size_t length, bool useDestroy, bool useDestroyParent,
                       int& loop) {
  if (length == 0 || index != static_cast<int>(length) - 1) return;
  if (useDestroy) {
    --loop;
    if (loop == 0) self.Destroy(&self.gameObject());
  }
  if (useDestroyParent)
    if (engine::Transform* p = self.transform().parent()) self.Destroy(&p->gameObject());
}

}  // namespace framestep
