/*
 * Steps through sprite frames at a given rate and puts the current one on an interface image.
 * FixedUpdate advances the stored frames first, so the destroy rules judge the index just shown.
 */
#include "hero/UITilvoAnimation.h"

#include "engine/core/Time.h"
#include "hero/FramePlayerStep.h"

void UITilvoAnimation::Play(const SpriteArray& frames, float fps) {
  // A stopped player keeps its picture, but FixedUpdate still applies the destroy rules.
  if (isStop || frames.empty()) return;
  sprites = frames;
  framestep::Advance(timer, index, sprites.size(), fps, time().deltaTime);
  if (UIAniamtionImage) UIAniamtionImage->sprite = sprites[static_cast<size_t>(index)];
}

void UITilvoAnimation::FixedUpdate() {
  Play(sprites, speed);
  framestep::ApplyDestroyRules(*this, index, sprites.size(), useDestroy, useDeatroyParent, loop);
}

void UITilvoAnimation::DumpFields(engine::FieldWriter& f) const {
  f("timer", timer);
  f("index", index);
  f("loop", loop);
  f("speed", speed);
  f("frames", static_cast<int>(sprites.size()));
  f("useDestroy", useDestroy);
  f("useDeatroyParent", useDeatroyParent);
}
