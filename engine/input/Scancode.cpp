/*
 * Translates between SDL scancodes and the engine's Key values, in both directions. Letters, the
 * digits 1 to 9 and keypad 1 to 9 are converted by offset, which relies on both enums listing them
 * consecutively in the same order. Everything else, apart from the digit row's zero, is found by a
 * linear search of one shared table. Several scancodes may lead to one Key, so a round trip can
 * return a different scancode than it started with.
 */
#include "engine/input/Scancode.h"

#include <SDL_scancode.h>

#include <utility>

namespace engine {
namespace {

// Every key besides the letter and digit rows, which map by range.
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_F1, Key::F1},
    {SDL_SCANCODE_F2, Key::F2},
    {SDL_SCANCODE_F3, Key::F3},
    {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5},
    {SDL_SCANCODE_F6, Key::F6},
    {SDL_SCANCODE_F7, Key::F7},
    {SDL_SCANCODE_F8, Key::F8},
    {SDL_SCANCODE_F9, Key::F9},
    {SDL_SCANCODE_F10, Key::F10},
    {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
    {SDL_SCANCODE_GRAVE, Key::Grave},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    // Second names for keys the game reads as one.
    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_AC_BACK, Key::Escape},  // the phone's back button
};

}  // namespace

Key KeyFromScancode(int scancode) {
  const auto sc = static_cast<SDL_Scancode>(scancode);
  // The distance from A carries over: SDL_SCANCODE_C is 2 past SDL_SCANCODE_A, and Key::A plus 2
  // is Key::C.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  // SDL orders the digit rows 1..9, 0.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  // Zero needs its own case because SDL places it after 9, while Key places Num0 before Num1.
  if (sc == SDL_SCANCODE_0) return Key::Num0;
  // The keypad has the same difference in order, so its zero is left to the table.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sc - SDL_SCANCODE_KP_1));
  for (auto [s, k] : kKeys)
    if (s == sc) return k;
  // Input::SetKey ignores Unknown, so an unmapped key has no effect there.
  return Key::Unknown;
}

int ScancodeFromKey(Key k) {
  if (k >= Key::A && k <= Key::Z) return SDL_SCANCODE_A + (static_cast<int>(k) - static_cast<int>(Key::A));
  if (k == Key::Num0) return SDL_SCANCODE_0;
  if (k >= Key::Num1 && k <= Key::Num9) return SDL_SCANCODE_1 + (static_cast<int>(k) - static_cast<int>(Key::Num1));
  if (k >= Key::Keypad1 && k <= Key::Keypad9)
    return SDL_SCANCODE_KP_1 + (static_cast<int>(k) - static_cast<int>(Key::Keypad1));
  // Table order matters in this direction: Return gives SDL_SCANCODE_RETURN because that entry
  // precedes the keypad Enter one. Keep second names below the main entries.
  for (auto [s, key] : kKeys)
    if (key == k) return s;  // the first name of a key with two
  // Reached by Key::Unknown and Key::Count, which have no table entry.
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace engine
