#pragma once
// The effect frame player of the user interface: TilvoAnimation on an image.
#include "engine/ui/Image.h"
#include "hero/AnimaSprites.h"

class UITilvoAnimation : public engine::Behaviour<UITilvoAnimation> {
 public:
  engine::Image* UIAniamtionImage = nullptr;
  float timer = 0;
  int index = 0;
  int loop = 1;
  SpriteArray sprites;
  float speed = 10;
  bool useDestroy = false;
  bool useDeatroyParent = false;
  bool isStop = false;

  void Play(const SpriteArray& frames, float fps);
  void Stop() { isStop = true; }
  void Start() override { isStop = false; }
  void FixedUpdate() override;
  void DumpFields(engine::FieldWriter& f) const override;
};
