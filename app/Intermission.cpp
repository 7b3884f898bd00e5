/*
 * Runs a timed full-screen card that a press can cut short, as a small state machine around
 * playing_. Play arms it; from then on PlatformEvents takes the input and watches for a skip,
 * LateFrame adds up the time, and DrawOverlay paints from the same elapsed_. A skip and the time
 * limit both leave through End, which reports to the caller's callback. While playing_ is false
 * all three hooks return at once.
 */
#include "app/Intermission.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/render/Painter.h"
#include "engine/resources/Resources.h"

namespace bandbrawl {

void Intermission::Play(std::function<void(bool)> done) {
  done_ = std::move(done);
  playing_ = true;
  justStarted_ = true;
  elapsed_ = 0;
  card_ = engine_.resources.LoadSprite("ui/intermission/card");
  font_ = engine_.resources.LoadFont("DejaVuSans-Bold");
  voice_ = engine_.service<engine::AudioMixer>().Play(engine_.resources.LoadClip("Sound/ui/intermission"), 1.0f,
                                                       false, engine::AudioGroup::Voice, "Intermission");
}

bool Intermission::SkipPressed() const {
  const engine::Input& in = engine_.input;
  if (in.pointerDown()) return true;
  // Starts at 1, so the key with value 0 is not asked about; pad buttons count from 0.
  for (int k = 1; k < static_cast<int>(engine::Key::Count); ++k)
    if (in.GetKeyDown(static_cast<engine::Key>(k))) return true;
  for (int b = 0; b < static_cast<int>(engine::PadButton::Count); ++b)
    if (in.GetPadButtonDown(static_cast<engine::PadButton>(b))) return true;
  return std::any_of(in.touches().begin(), in.touches().end(),
                     [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; });
}

void Intermission::PlatformEvents() {
  if (!playing_) return;
  // Must be read before Clear, which would take the press away. Until 1.5 s have passed, presses
  // are cleared without being looked at.
  const bool skip = elapsed_ >= kSkippableAfter && SkipPressed();
  // The game underneath sees nothing of what the player does here.
  engine_.input.Clear();
  if (skip) End(true);
}

void Intermission::LateFrame() {
  if (!playing_) return;
  if (justStarted_) {
    justStarted_ = false;
    return;
  }
  elapsed_ += engine_.time.unscaledDeltaTime;
  if (elapsed_ >= kLength) End(false);
}

void Intermission::End(bool skipped) {
  playing_ = false;
  if (voice_) engine_.service<engine::AudioMixer>().Stop(voice_);
  voice_ = 0;
  // The state is reset and the callback moved out before it is called, so a callback that calls
  // Play again keeps its new run. A moved-from std::function has no defined content, hence the
  // explicit nullptr.
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(skipped);
}

void Intermission::DrawOverlay(engine::Painter& painter) {
  if (!playing_) return;
  const engine::Vector2 s = painter.screenSize();
  const engine::Vector2 whole[4] = {{0, 0}, {s.x, 0}, {s.x, s.y}, {0, s.y}};
  painter.DrawQuad(nullptr, whole, {0.04f, 0.03f, 0.08f, 1});

  // The card fills most of the height, keeping its shape; it swells a little as it plays.
  if (card_ && card_->rect.height > 0) {
    // Grows from 1.0 to 1.04 over the run. On a screen 1000 high the card goes from 780 to 811.2,
    // and its y from 140 to 124.4.
    const float grow = 1.0f + 0.04f * std::min(elapsed_ / kLength, 1.0f);
    const float h = s.y * 0.78f * grow;
    const float w = h * card_->rect.width / card_->rect.height;
    const float x = (s.x - w) / 2, y = (s.y - h) / 2 + s.y * 0.03f;
    const engine::Vector2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    painter.DrawQuad(card_, c, engine::Color::white());
  }
  if (!font_) return;
  const int px = std::max(12, static_cast<int>(s.y / 26));
  // Rounded up, so it opens at 5, and at 1.2 s the remaining 3.8 reads 4. The skip hint takes over
  // at 1.5 s, before a 3 could show.
  const int left = std::max(0, static_cast<int>(std::ceil(kLength - elapsed_)));
  const std::string line = elapsed_ < kSkippableAfter ? "Back to the fight in " + std::to_string(left) + " s"
                                                      : "Press any key to skip  \xE2\x96\xB6";
  const engine::Vector2 size = painter.MeasureText(*font_, px, line);
  painter.DrawText(*font_, px, line, {std::round(s.x - size.x - px), std::round(size.y + px * 0.6f)},
                   {1, 1, 1, 0.9f});
}

}  // namespace bandbrawl
