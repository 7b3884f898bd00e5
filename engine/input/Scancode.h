#pragma once
// The engine's keys and SDL's scancodes, both ways. A scancode names a place
// on the keyboard, whatever letter the layout prints there: key bindings are
// stored as scancodes, so a binding stays on its key under any layout.
#include "engine/input/Input.h"

namespace engine {

/// The engine key of an SDL scancode; Unknown for keys the game does not use.
Key KeyFromScancode(int scancode);
/// The SDL scancode of a key (0, SDL_SCANCODE_UNKNOWN, for Unknown).
int ScancodeFromKey(Key k);

}  // namespace engine
