#pragma once
// The effect frame player of the world: shows its frames on a sprite renderer.
#include "engine/render/SpriteRenderer.h"
#include "hero/EffectFramePlayer.h"

class TilvoAnimation : public EffectFramePlayer<TilvoAnimation> {
 public:
  engine::SpriteRenderer* sr = nullptr;
  void Show(const engine::Sprite* s) {
    if (sr) sr->sprite = s;
  }
};
