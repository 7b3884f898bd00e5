/*
 * Steps through sprite frames at a given rate and puts the current one on the renderer.
 * FixedUpdate plays the stored frames, then applies the destroy rules to the resulting index.
 */
#include "hero/TilvoAnimation.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "hero/FramePlayerStep.h"

void TilvoAnimation::Play(const SpriteArray& frames, float fps) {
  // An empty set must stop here, before sprites is indexed.
  if (isStop || frames.empty()) return;
  // Timer and index are not reset here, so a new set does not restart the count.
  sprites = frames;
  framestep::Advance(timer, index, sprites.size(), fps, time().deltaTime);
  if (sr) sr->sprite = sprites[static_cast<size_t>(index)];
}

void TilvoAnimation::FixedUpdate() {
  Play(sprites, speed);
  framestep::ApplyDestroyRules(*this, index, sprites.size(), useDestroy, useDeatroyParent, loop);
}

void TilvoAnimation::DumpFields(engine::FieldWriter& f) const {
  f("timer", timer);
  f("index", index);
  f("loop", loop);
  f("speed", speed);
  f("frames", static_cast<int>(sprites.size()));
  f("useDestroy", useDestroy);
  f("useDeatroyParent", useDeatroyParent);
  f("isStop", isStop);
}
