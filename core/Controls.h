#pragma once
// The fight's controls on a keyboard and a game controller: each action has
// two keys and one pad button, which the player may change on the settings
// screen (saved with the settings). Walking on the pad is the left stick and
// the d-pad, not a button. Menus are driven by fixed keys of their own (the
// arrows, W A S D, Return, Space, Escape; the d-pad, South, East), and
// Escape always pauses besides the pause action's keys: neither can be bound.
//
// Process-wide, like GameSetting: set at start from the settings and by the
// settings screen, read by the hero's input sampling and the fight's keys.
#include <array>
#include <string>

#include "engine/input/Input.h"

enum class ControlAction { Left, Right, Up, Down, Attack, Skill1, Skill2, Skill3, Pause, Knapsack, Count };
inline constexpr int kControlActionCount = static_cast<int>(ControlAction::Count);

class Controls {
 public:
  Controls() = delete;
  static constexpr int kKeySlots = 2;

  struct Binding {
    std::array<engine::Key, kKeySlots> keys{engine::Key::Unknown, engine::Key::Unknown};
    /// PadButton::Count for none.
    engine::PadButton pad = engine::PadButton::Count;
  };

  /// The launch defaults: W A S D and the arrows walk, J attacks, U I O and
  /// 1 2 3 cast, P pauses, K opens the knapsack; on the pad South attacks,
  /// West North East cast, Start pauses, Back opens the knapsack.
  static Binding Default(ControlAction a);
  static const Binding& Get(ControlAction a) { return bindings_[Index(a)]; }
  /// As read from the settings (which keep keys apart themselves).
  static void Set(ControlAction a, const Binding& b) { bindings_[Index(a)] = b; }
  static void ResetDefaults();

  /// Puts `k` in the action's slot. A key another action (or slot) had moves
  /// there in exchange, so no key ever does two things. False for keys that
  /// cannot be bound (Escape, F11; Unknown clears the slot).
  static bool BindKey(ControlAction a, int slot, engine::Key k);
  /// The same for the pad button (walking has none).
  static bool BindPad(ControlAction a, engine::PadButton b);
  static bool Bindable(engine::Key k);
  static bool Bindable(engine::PadButton b);
  /// Walking takes the stick and the d-pad, not a button.
  static bool HasPadButton(ControlAction a) { return a >= ControlAction::Attack; }

  // --- Reading (per display frame) --------------------------------------------
  /// A key of the action held.
  static bool Held(const engine::Input& in, ControlAction a);
  /// A key of the action pressed this frame.
  static bool Pressed(const engine::Input& in, ControlAction a);
  /// A key of the action let go this frame and none still held.
  static bool Released(const engine::Input& in, ControlAction a);
  /// The action's pad button pressed this frame / held (with a pad connected).
  static bool PadPressed(const engine::Input& in, ControlAction a);
  static bool PadHeld(const engine::Input& in, ControlAction a);

  /// "Walk left", "Attack", … as the settings screen lists them.
  static const char* Label(ControlAction a);
  /// "left", "attack", … as the settings document names them.
  static const char* Name(ControlAction a);
  /// A key as the screen shows it ("A", "Left", "Space", "—" for none).
  static std::string KeyLabel(engine::Key k);
  static std::string PadLabel(engine::PadButton b);

 private:
  static size_t Index(ControlAction a) { return static_cast<size_t>(a); }
  static std::array<Binding, kControlActionCount> Defaults();
  static inline std::array<Binding, kControlActionCount> bindings_ = Defaults();
};
