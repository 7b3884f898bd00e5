/*
 * Steps a sprite sequence by accumulated time and shows one frame per call.
 */
#include "hero/AnimaController.h"

#include "engine/core/Time.h"

void AnimaController::Play(const SpriteArray& sprites, float fps) {
  if (isStop || sprites.empty()) return;
  if (sprites.front() != curSpriteFrist) {
    index = 0;
    curSpriteFrist = sprites.front();
  }
  timer += time().deltaTime;
  if (!sr) return;
  // After the last frame the index equals the length until the next call wraps it here, so callers
  // can see that value in between.
  index %= static_cast<int>(sprites.size());
  sr->sprite = sprites[static_cast<size_t>(index)];
  // Show first, then advance: at most one frame per call.
  if (timer > 1.0f / fps) {
    ++index;
    timer -= 1.0f / fps;
  }
}

void AnimaController::DumpFields(engine::FieldWriter& f) const {
  f("timer", timer);
  f("index", index);
  f("curSpriteFrist", curSpriteFrist ? curSpriteFrist->path : std::string());
  f("isStop", isStop);
}
