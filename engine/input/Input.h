#pragma once
// Input state for one frame: keys held, pressed and released this frame, the
// primary pointer (mouse or first touch), every touch, and one game
// controller. Phase 1 of a frame fills it (from the window, or from an input
// script when headless); "this frame" flags hold until the next phase 1.
//
// Screen positions are in pixels of the window's drawable area, origin at the
// bottom-left, y up (the same way up as the world).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Left, Right, Up, Down, F1, F11, F12,
  F2, F3, F4, F5, F6, F7, F8, F9, F10,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Grave, Comma, Period, Slash,
  Insert, Delete, Home, End, PageUp, PageDown,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  Count
};

/// "A", "Space", "Left", "F11", … (case-insensitive); Unknown if no such key.
Key KeyFromName(std::string_view name);
const char* KeyName(Key k);

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  long fingerId = 0;
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
};

enum class PadButton { South, East, West, North, LeftShoulder, RightShoulder, Start, Back, DPadUp, DPadDown, DPadLeft, DPadRight, Count };

/// "South", "Start", "DPadUp", … (as written); Count if no such button.
PadButton PadButtonFromName(std::string_view name);
const char* PadButtonName(PadButton b);

/// What the player touched last: a pointer (mouse or finger), a key, the pad.
enum class InputDevice { Pointer, Keyboard, Pad };

class Input {
 public:
  // --- Reading (game code) -------------------------------------------------
  bool GetKey(Key k) const { return held_[Index(k)]; }
  bool GetKeyDown(Key k) const { return down_[Index(k)]; }
  bool GetKeyUp(Key k) const { return up_[Index(k)]; }

  /// The primary pointer: held, pressed this frame, released this frame.
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerDown() const { return pointerDown_; }
  bool pointerUp() const { return pointerUp_; }
  Vector2 pointerPosition() const { return pointer_; }
  /// Touches now on the screen (and those that ended this frame).
  const std::vector<Touch>& touches() const { return touches_; }

  bool padConnected() const { return padConnected_; }
  /// Left stick, each axis -1..1, y up; the d-pad reads as full deflection.
  Vector2 padStick() const { return padStick_; }
  bool GetPadButton(PadButton b) const { return padHeld_[static_cast<size_t>(b)]; }
  bool GetPadButtonDown(PadButton b) const { return padDown_[static_cast<size_t>(b)]; }

  /// The device of the last press (a key or pad button going down, the
  /// stick pushed, a pointer or finger pressing). Kept across scenes.
  InputDevice lastDevice() const { return lastDevice_; }

  // --- Taking a press (phase 3, the keyboard focus of the interface) --------
  /// This frame's press of `k` was used: readers later in the frame see no
  /// press (the key still reads as held, and its release comes as usual).
  void Consume(Key k) { down_[Index(k)] = false; }
  void Consume(PadButton b) { padDown_[static_cast<size_t>(b)] = false; }

  // --- Feeding (window and input script, phase 1) ---------------------------
  /// Clears the "this frame" flags and ended touches.
  void BeginFrame();
  void SetKey(Key k, bool held);
  void PointerDown(Vector2 p);
  void PointerMove(Vector2 p);
  void PointerUp(Vector2 p);
  void TouchDown(long finger, Vector2 p);
  void TouchMove(long finger, Vector2 p);
  void TouchUp(long finger, Vector2 p);
  void SetPadConnected(bool on) { padConnected_ = on; }
  void SetPadStick(Vector2 v);
  void SetPadButton(PadButton b, bool held);
  /// Everything released (the window lost focus).
  void ReleaseAll();
  /// Forgets everything, held and this frame's, without release edges: the
  /// game sees no input at all (an overlay over it took this frame's events).
  void Clear();

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static constexpr size_t kPad = static_cast<size_t>(PadButton::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  Vector2 pointer_;
  std::vector<Touch> touches_;
  bool padConnected_ = false;
  Vector2 padStick_;
  std::array<bool, kPad> padHeld_{}, padDown_{};
  InputDevice lastDevice_ = InputDevice::Pointer;
};

}  // namespace engine
