/*
 * Holds the binding table's defaults, its editing rules and the queries that read it. BindKey and
 * BindPad exchange bindings instead of overwriting them, and the queries look up an action's entry
 * and ask engine::Input about it. Key::Unknown and PadButton::Count stand for empty slots
 * throughout, so queries skip them and the labels show a dash.
 */
#include "core/Controls.h"

using engine::Key;
using engine::PadButton;

namespace {

struct ActionNames {
  const char* name;
  const char* label;
};
// Indexed by ControlAction, so rows must follow the enum's order.
constexpr ActionNames kNames[] = {
    {"left", "Walk left"}, {"right", "Walk right"}, {"up", "Walk up"},   {"down", "Walk down"},
    {"attack", "Attack"},  {"skill1", "Skill 1"},   {"skill2", "Skill 2"}, {"skill3", "Skill 3"},
    {"pause", "Pause"},    {"knapsack", "Knapsack"},
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(kNames) == kControlActionCount);

}  // namespace

std::array<Controls::Binding, kControlActionCount> Controls::Defaults() {
  std::array<Binding, kControlActionCount> b;
  // Fills entries by action, so the order of the calls below doesn't matter. Count as the button
  // means the action has none, as for walking.
  auto set = [&](ControlAction a, Key k1, Key k2, PadButton p) { b[Index(a)] = {{k1, k2}, p}; };
  set(ControlAction::Left, Key::A, Key::Left, PadButton::Count);
  set(ControlAction::Right, Key::D, Key::Right, PadButton::Count);
  set(ControlAction::Up, Key::W, Key::Up, PadButton::Count);
  set(ControlAction::Down, Key::S, Key::Down, PadButton::Count);
  set(ControlAction::Attack, Key::J, Key::Unknown, PadButton::South);
  set(ControlAction::Skill1, Key::U, Key::Num1, PadButton::West);
  set(ControlAction::Skill2, Key::I, Key::Num2, PadButton::North);
  set(ControlAction::Skill3, Key::O, Key::Num3, PadButton::East);
  set(ControlAction::Pause, Key::P, Key::Unknown, PadButton::Start);
  set(ControlAction::Knapsack, Key::K, Key::Unknown, PadButton::Back);
  return b;
}

Controls::Binding Controls::Default(ControlAction a) { return Defaults()[Index(a)]; }

void Controls::ResetDefaults() { bindings_ = Defaults(); }

// Unknown passes on purpose: binding it is how a slot is cleared.
bool Controls::Bindable(Key k) { return k != Key::Escape && k != Key::F11 && k != Key::Count; }

// Relies on the enum's order: buttons from DPadUp on are refused, except Count, which clears the
// binding.
bool Controls::Bindable(PadButton b) { return b < PadButton::DPadUp || b == PadButton::Count; }

// A refused call changes nothing. Otherwise the previous holder of the key receives this slot's
// old key: binding U to Attack's first slot under the defaults leaves Skill1 with J.
bool Controls::BindKey(ControlAction a, int slot, Key k) {
  if (slot < 0 || slot >= kKeySlots || !Bindable(k)) return false;
  Key& mine = bindings_[Index(a)].keys[static_cast<size_t>(slot)];
  // Clearing must skip the exchange, or every other empty slot would match Unknown and take this
  // slot's old key.
  if (k != Key::Unknown)
    for (Binding& other : bindings_)
      for (Key& held : other.keys)
        if (held == k && &held != &mine) held = mine;
  // Must follow the loop, which still hands out the old value through this reference.
  mine = k;
  return true;
}

// Same exchange as BindKey, for the single button. If this action had none, the previous holder
// ends up with none.
bool Controls::BindPad(ControlAction a, PadButton b) {
  if (!HasPadButton(a) || !Bindable(b)) return false;
  PadButton& mine = bindings_[Index(a)].pad;
  if (b != PadButton::Count)
    for (Binding& other : bindings_)
      if (other.pad == b && &other.pad != &mine) other.pad = mine;
  mine = b;
  return true;
}

bool Controls::Held(const engine::Input& in, ControlAction a) {
  for (Key k : Get(a).keys)
    if (k != Key::Unknown && in.GetKey(k)) return true;
  return false;
}

bool Controls::Pressed(const engine::Input& in, ControlAction a) {
  for (Key k : Get(a).keys)
    if (k != Key::Unknown && in.GetKeyDown(k)) return true;
  return false;
}

// With two keys on one action, letting go of one while the other is down is no release; it counts
// once both are up.
bool Controls::Released(const engine::Input& in, ControlAction a) {
  bool up = false;
  for (Key k : Get(a).keys)
    if (k != Key::Unknown && in.GetKeyUp(k)) up = true;
  return up && !Held(in, a);
}

bool Controls::PadPressed(const engine::Input& in, ControlAction a) {
  const PadButton b = Get(a).pad;
  return b != PadButton::Count && in.padConnected() && in.GetPadButtonDown(b);
}

bool Controls::PadHeld(const engine::Input& in, ControlAction a) {
  const PadButton b = Get(a).pad;
  return b != PadButton::Count && in.padConnected() && in.GetPadButton(b);
}

// The action must be a real one: Count would index past the table.
const char* Controls::Label(ControlAction a) { return kNames[Index(a)].label; }
const char* Controls::Name(ControlAction a) { return kNames[Index(a)].name; }

std::string Controls::KeyLabel(Key k) {
  switch (k) {
    case Key::Unknown: return "\u2014";
    case Key::Minus: return "-";
    case Key::Equals: return "=";
    case Key::LeftBracket: return "[";
    case Key::RightBracket: return "]";
    case Key::Backslash: return "\\";
    case Key::Semicolon: return ";";
    case Key::Apostrophe: return "'";
    case Key::Grave: return "`";
    case Key::Comma: return ",";
    case Key::Period: return ".";
    case Key::Slash: return "/";
    case Key::LeftShift: return "L Shift";
    case Key::RightShift: return "R Shift";
    case Key::LeftCtrl: return "L Ctrl";
    case Key::RightCtrl: return "R Ctrl";
    case Key::LeftAlt: return "L Alt";
    case Key::RightAlt: return "R Alt";
    case Key::PageUp: return "Page Up";
    case Key::PageDown: return "Page Down";
    default: break;
  }
  // Needs the keypad digits to be consecutive in the enum: Keypad7 minus Keypad0 gives "Pad 7".
  if (k >= Key::Keypad0 && k <= Key::Keypad9)
    return "Pad " + std::to_string(static_cast<int>(k) - static_cast<int>(Key::Keypad0));
  return engine::KeyName(k);
}

std::string Controls::PadLabel(PadButton b) {
  switch (b) {
    case PadButton::South: return "South (A)";
    case PadButton::East: return "East (B)";
    case PadButton::West: return "West (X)";
    case PadButton::North: return "North (Y)";
    case PadButton::LeftShoulder: return "L Shoulder";
    case PadButton::RightShoulder: return "R Shoulder";
    case PadButton::Start: return "Start";
    case PadButton::Back: return "Back";
    // Covers Count as well as buttons without a label here, such as the d-pad, which can't be
    // bound.
    default: return "\u2014";
  }
}
