/*
 * Turns raw key, pointer, touch and pad calls into held state plus edge flags that last one frame.
 * BeginFrame must run before a frame's feeding calls, since it drops the previous frame's edges
 * while leaving held state alone. Each feeding call then compares the new state with the stored
 * one, so a repeated press raises no second edge. Presses also record which device was used last.
 * The name tables at the top serve the text lookups and are indexed by enum value.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {
namespace {
constexpr const char* kNames[] = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Return",
    "Escape", "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "Left", "Right", "Up", "Down", "F1", "F11", "F12", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Apostrophe", "Grave", "Comma",
    "Period", "Slash", "Insert", "Delete", "Home", "End", "PageUp", "PageDown", "Keypad0", "Keypad1", "Keypad2",
    "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
// Checks the length only: a new name must also sit at the same position as its enumerator, as F11
// and F12 do between F1 and F2.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count));
constexpr const char* kPadNames[] = {"South", "East", "West", "North", "LeftShoulder", "RightShoulder",
                                     "Start", "Back", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
static_assert(sizeof(kPadNames) / sizeof(kPadNames[0]) == static_cast<size_t>(PadButton::Count));

bool SameName(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters from b as a has. The
  // unsigned char casts keep tolower defined for negative chars.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

Key KeyFromName(std::string_view name) {
  if (SameName(name, "Enter")) return Key::Return;
  if (SameName(name, "Esc")) return Key::Escape;
  // Digits go by their bare names, so "1" gives Key::Num1.
  for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i)
    if (SameName(name, kNames[i])) return static_cast<Key>(i);
  return Key::Unknown;
}

const char* KeyName(Key k) { return kNames[static_cast<size_t>(k)]; }

PadButton PadButtonFromName(std::string_view name) {
  for (size_t i = 0; i < static_cast<size_t>(PadButton::Count); ++i)
    if (name == kPadNames[i]) return static_cast<PadButton>(i);
  return PadButton::Count;
}

const char* PadButtonName(PadButton b) {
  return b < PadButton::Count ? kPadNames[static_cast<size_t>(b)] : "";
}

void Input::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  padDown_.fill(false);
  pointerDown_ = pointerUp_ = false;
  // Ended touches must go before the phases are reset, or they would turn Stationary and stay in
  // the list.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;
}

void Input::SetKey(Key k, bool held) {
  if (k == Key::Unknown) return;
  const size_t i = Index(k);
  // Press and release inside one frame leave both edges set with held_ false, so a quick tap is
  // still seen.
  if (held && !held_[i]) {
    down_[i] = true;
    lastDevice_ = InputDevice::Keyboard;
  }
  if (!held && held_[i]) up_[i] = true;
  held_[i] = held;
}

void Input::PointerDown(Vector2 p) {
  pointer_ = p;
  if (!pointerHeld_) pointerDown_ = true;
  pointerHeld_ = true;
  lastDevice_ = InputDevice::Pointer;
}
void Input::PointerMove(Vector2 p) { pointer_ = p; }
void Input::PointerUp(Vector2 p) {
  pointer_ = p;
  if (pointerHeld_) pointerUp_ = true;
  pointerHeld_ = false;
}

void Input::TouchDown(long finger, Vector2 p) {
  touches_.push_back({finger, p, TouchPhase::Began});
  lastDevice_ = InputDevice::Pointer;
}
void Input::TouchMove(long finger, Vector2 p) {
  for (auto& t : touches_)
    if (t.fingerId == finger && t.phase != TouchPhase::Ended) {
      t.position = p;
      // A finger that lands and moves in one frame stays Began, so readers don't miss its start.
      if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    }
}
void Input::TouchUp(long finger, Vector2 p) {
  for (auto& t : touches_)
    if (t.fingerId == finger) {
      t.position = p;
      t.phase = TouchPhase::Ended;
    }
}

void Input::SetPadStick(Vector2 v) {
  // Pushed out of the middle: a rest or a drift back is nobody's press.
  if ((v.x != 0 || v.y != 0) && std::max(std::fabs(v.x), std::fabs(v.y)) > std::max(std::fabs(padStick_.x), std::fabs(padStick_.y)))
    lastDevice_ = InputDevice::Pad;
  padStick_ = v;
}

void Input::SetPadButton(PadButton b, bool held) {
  const size_t i = static_cast<size_t>(b);
  if (held && !padHeld_[i]) {
    padDown_[i] = true;
    lastDevice_ = InputDevice::Pad;
  }
  padHeld_[i] = held;
}

void Input::ReleaseAll() {
  // Going through SetKey gives each held key its release edge; index 0, Unknown, is ignored there.
  for (size_t i = 0; i < kKeys; ++i) SetKey(static_cast<Key>(i), false);
  if (pointerHeld_) PointerUp(pointer_);
  for (auto& t : touches_) t.phase = TouchPhase::Ended;
  padHeld_.fill(false);
  padStick_ = {};
}

// The pointer position, pad connection and last device are kept. A key still physically down
// counts as a new press at the next SetKey with held true.
void Input::Clear() {
  held_.fill(false);
  down_.fill(false);
  up_.fill(false);
  pointerHeld_ = pointerDown_ = pointerUp_ = false;
  touches_.clear();
  padStick_ = {};
  padHeld_.fill(false);
  padDown_.fill(false);
}

}  // namespace engine
