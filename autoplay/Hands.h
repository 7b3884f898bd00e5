#pragma once
// The player's hands: an intent becomes the inputs a person makes, fed into
// the engine's input like the window's events. The stick is the game
// controller's left stick, attack its South button, skills the skill
// buttons' keys 1 2 3, and buttons and shortcut-bar slots are tapped with the
// pointer. Every input sent is written down, for tests.
#include <string>
#include <vector>

#include "autoplay/Player.h"
#include "autoplay/Sight.h"
#include "engine/input/Input.h"

namespace engine {
class Engine;
}

namespace autoplay {

struct Sent {
  enum class Kind { Stick, PadDown, PadUp, KeyDown, KeyUp, PointerDown, PointerMove, PointerUp };
  long frame = 0;
  Kind kind = Kind::Stick;
  engine::Vector2 value;  // stick axes, or a design-screen point
  engine::PadButton button = engine::PadButton::South;
  engine::Key key = engine::Key::Unknown;
};

class Hands {
 public:
  /// Releases last frame's taps, then carries out `intent`. Names to press
  /// are looked up in `now`, the screen as it is this frame.
  void Apply(const Intent& intent, const View& now, engine::Engine& engine);
  const std::vector<Sent>& sent() const { return sent_; }
  /// Keep a record of what was sent (off by default: a long soak would grow it).
  bool record = false;

 private:
  void Send(engine::Engine& e, Sent s);
  long frame_ = 0;
  engine::Vector2 stick_;
  bool padSouth_ = false;
  engine::Key key_ = engine::Key::Unknown;
  bool pointer_ = false;
  bool dragging_ = false;
  engine::Vector2 pointerAt_;
  std::vector<Sent> sent_;
};

}  // namespace autoplay
