#pragma once
// A self-driven frame player for effects in the world: once per physics step
// it advances, wraps and shows a frame, and can destroy its object (or its
// parent) when the last frame shows.
#include "engine/render/SpriteRenderer.h"
#include "hero/AnimaSprites.h"

class TilvoAnimation : public engine::Behaviour<TilvoAnimation> {
 public:
  engine::SpriteRenderer* sr = nullptr;
  float timer = 0;
  int index = 0;
  /// Physics steps on the last frame before useDestroy destroys the object; 0 or less: never.
  int loop = 1;
  SpriteArray sprites;
  float speed = 10;
  bool useDestroy = true;
  bool useDeatroyParent = false;
  bool isStop = false;

  /// Advances before it shows; index never reaches the length after a call.
  void Play(const SpriteArray& frames, float fps);
  void Stop() { isStop = true; }
  void Start() override { isStop = false; }
  void FixedUpdate() override;
  void DumpFields(engine::FieldWriter& f) const override;
};
