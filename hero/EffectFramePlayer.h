#pragma once
// What the world and the UI effect players share: once per physics step
// they advance, wrap and show a frame (advancing before showing, so index
// never reaches the length after a call), then apply the destroy rules on
// the last frame. Derived supplies where the frame is shown.
#include "engine/scene/Component.h"
#include "hero/AnimaSprites.h"

template <class Derived>
class EffectFramePlayer : public engine::Behaviour<Derived> {
 public:
  float timer = 0;
  int index = 0;
  /// Physics steps on the last frame before useDestroy destroys the object; 0 or less: never.
  int loop = 1;
  SpriteArray sprites;
  /// Frames per second.
  float speed = 10;
  bool useDestroy = true;
  bool useDeatroyParent = false;
  bool isStop = false;

  /// One step of the player; an empty array changes nothing.
  void Play(const SpriteArray& frames, float fps) {
    if (isStop || frames.empty()) return;
    sprites = frames;
    timer += this->time().deltaTime;
    if (timer > 1.0f / fps) {
      timer -= 1.0f / fps;
      ++index;
    }
    if (index >= static_cast<int>(sprites.size())) index = 0;
    static_cast<Derived*>(this)->Show(sprites[static_cast<size_t>(index)]);
  }
  void Stop() { isStop = true; }
  /// Resumes; also runs when first enabled.
  void Start() override { isStop = false; }

  void FixedUpdate() override {
    Play(sprites, speed);
    if (sprites.empty() || index != static_cast<int>(sprites.size()) - 1) return;
    if (useDestroy && --loop == 0) this->Destroy(&this->gameObject());
    if (useDeatroyParent)
      if (engine::Transform* p = this->transform().parent()) this->Destroy(&p->gameObject());
  }

  void DumpFields(engine::FieldWriter& f) const override {
    f("timer", timer);
    f("index", index);
    f("loop", loop);
    f("speed", speed);
    f("frames", static_cast<int>(sprites.size()));
    f("useDestroy", useDestroy);
    f("useDeatroyParent", useDeatroyParent);
    f("isStop", isStop);
  }
};
