#pragma once
// The frame player the characters' state machines drive: the owner calls
// Play once per physics step with its current motion's frames and then reads
// `index`, the number of whole frame periods since the sequence started. A
// sequence is identified by its first sprite: a different first sprite
// restarts at frame 0; the timer is never reset.
#include "engine/render/SpriteRenderer.h"
#include "hero/AnimaSprites.h"

class AnimaController : public engine::Behaviour<AnimaController> {
 public:
  /// Shows the frames; set by the scene or template.
  engine::SpriteRenderer* sr = nullptr;
  float timer = 0;
  int index = 0;
  const engine::Sprite* curSpriteFrist = nullptr;
  bool isStop = false;

  /// One step of the sequence at fps frames per second (see the header comment).
  /// An empty array changes nothing.
  void Play(const SpriteArray& sprites, float fps);
  /// Freezes the shown sprite, the index and the timer.
  void Stop() { isStop = true; }
  /// Resumes where it froze; also runs when first enabled.
  void Start() override { isStop = false; }

  void DumpFields(engine::FieldWriter& f) const override;
};
