#pragma once
// One thing the platform told the game in phase 1 of a frame: a key, the
// pointer, a touch, the game controller, the window's focus, size or close
// button, or a call from the host app. The window and the input script both
// hand these to Engine::Feed, which applies them; an observer there (the
// session recorder) sees exactly what the game saw, in order.
#include <string>

#include "engine/input/Input.h"

namespace engine {

struct PlatformEvent {
  enum class Kind {
    KeyDown, KeyUp,
    PointerDown, PointerMove, PointerUp,
    TouchDown, TouchMove, TouchUp,
    PadConnect, PadDisconnect, Stick, PadDown, PadUp,
    FocusLost, FocusGained,
    Resize,
    Close,
    HostCall,
  };
  Kind kind = Kind::KeyDown;
  Key key = Key::Unknown;
  PadButton button = PadButton::South;
  /// The finger of a touch.
  long id = 0;
  /// Pointer and touch: pixels of the drawable area, origin top-left (as the
  /// platform and a screenshot have it). Stick: each axis -1..1, y up.
  /// Resize: the new drawable width and height.
  Vector2 point{};
  /// HostCall: the receiving object, its method and the one string.
  std::string object{}, method{}, arg{};
};

}  // namespace engine
