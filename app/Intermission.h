#pragma once
// The short film the desktop host shows where a phone would show a video
// advert: its own picture and jingle over the whole screen for a few seconds
// of real time. It takes every input while it runs; after a moment a key,
// click, touch or pad button skips the rest. Headless it runs the same, unseen.
#include <functional>

#include "engine/Engine.h"

namespace engine {
struct Sprite;
struct Font;
struct AudioClip;
}  // namespace engine

namespace bandbrawl {

class Intermission : public engine::EngineService {
 public:
  static constexpr float kLength = 5.0f;
  static constexpr float kSkippableAfter = 1.5f;

  explicit Intermission(engine::Engine& engine) : engine_(engine) {}
  /// Starts it; `done` is called once, when it ends or is skipped (true: skipped).
  void Play(std::function<void(bool skipped)> done);
  bool playing() const { return playing_; }
  float elapsed() const { return elapsed_; }

  void PlatformEvents() override;
  void LateFrame() override;
  void DrawOverlay(engine::Painter& painter) override;

 private:
  void End(bool skipped);
  bool SkipPressed() const;

  engine::Engine& engine_;
  std::function<void(bool)> done_;
  bool playing_ = false;
  bool justStarted_ = false;  // the frame it starts on counts no time
  float elapsed_ = 0;
  uint64_t voice_ = 0;
  const engine::Sprite* card_ = nullptr;
  const engine::Font* font_ = nullptr;
};

}  // namespace bandbrawl
