#pragma once
// A timed script of input for headless runs and tests. One command a line,
// '#' starts a comment:
//   <when> key down <Key> | key up <Key> | key tap <Key>
//   <when> pointer down <x> <y> | pointer move <x> <y> | pointer up <x> <y>
//   <when> touch down <id> <x> <y> | touch move <id> <x> <y> | touch up <id> <x> <y>
//   <when> stick <x> <y>               (game controller left stick, -1..1, y up)
//   <when> pad down <Button> | pad up <Button>   (South East West North Start Back ...)
//   <when> host <Object> <Method> [<argument ...>]
// <when> is seconds of game frames ("1.5") or a frame number ("f90"). Points
// are pixels of the design screen (854 x 480), origin top-left as in a
// screenshot. A tap presses on its frame and releases on the next.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
class Engine;
}

namespace bandbrawl {

class InputScript {
 public:
  /// Parses a script; on error returns nullopt with "line N: what".
  static std::optional<InputScript> Parse(const std::string& text, std::string& error);
  /// Reads and parses a script file of at most kMaxBytes; errors name the file.
  static std::optional<InputScript> Load(const std::string& path, std::string& error);
  static constexpr size_t kMaxBytes = 1 << 20;
  /// The latest moment a script may name: 24 hours of frames.
  static constexpr long kMaxFrame = 24L * 3600 * 60;
  /// Feeds everything due by the engine's current frame.
  void Apply(engine::Engine& engine);
  bool finished() const { return next_ >= events_.size() && releases_.empty(); }
  /// Frame of the last event (0 for an empty script).
  long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

 private:
  enum class Kind { KeyDown, KeyUp, KeyTap, PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, Stick, PadDown, PadUp, Host };
  struct Event {
    long frame = 0;
    Kind kind = Kind::KeyDown;
    engine::Key key = engine::Key::Unknown;
    engine::PadButton button = engine::PadButton::South;
    long id = 0;
    float x = 0, y = 0;
    std::string object, method, arg;
  };
  std::vector<Event> events_;
  std::vector<engine::Key> releases_;
  size_t next_ = 0;
};

}  // namespace bandbrawl
