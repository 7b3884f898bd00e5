#pragma once
// The effect frame player of the user interface: shows its frames on an image.
#include "engine/ui/Image.h"
#include "hero/EffectFramePlayer.h"

class UITilvoAnimation : public EffectFramePlayer<UITilvoAnimation> {
 public:
  UITilvoAnimation() { useDestroy = false; }
  engine::Image* UIAniamtionImage = nullptr;
  void Show(const engine::Sprite* s) {
    if (UIAniamtionImage) UIAniamtionImage->sprite = s;
  }
};
