#pragma once
// The settings screen, opened from the main menu and the pause panel: the
// music and sound volumes, full screen, and a second page with the fight's
// key and pad bindings. A binding is changed by pressing its slot and then
// the new key (or pad button); Escape, or a press anywhere, gives up. Every
// change takes effect at once and is saved (Settings); a volume dragged by
// the pointer is saved when the pointer lets go.
#include <array>
#include <functional>
#include <vector>

#include "core/Controls.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SettingsWindow : public engine::Behaviour<SettingsWindow> {
 public:
  static void BindMethods(engine::MethodTable<SettingsWindow>& m);
  static void Requires(engine::Requirements& r) {
    r("mainPage", &SettingsWindow::mainPage)("controlsPage", &SettingsWindow::controlsPage)
        ("musicSlider", &SettingsWindow::musicSlider)("soundSlider", &SettingsWindow::soundSlider);
  }

  /// One row of the controls page: its two key slots' and its pad slot's texts.
  struct Row {
    std::array<engine::Text*, Controls::kKeySlots> keys{};
    engine::Text* pad = nullptr;
  };

  /// The two pages; the window is the object they hang under.
  engine::GameObject* mainPage = nullptr;
  engine::GameObject* controlsPage = nullptr;
  engine::Slider* musicSlider = nullptr;
  engine::Slider* soundSlider = nullptr;
  engine::Text* musicValue = nullptr;
  engine::Text* soundValue = nullptr;
  engine::Text* fullscreenText = nullptr;
  /// By action, in ControlAction order.
  std::vector<Row> rows;
  /// What to press, shown under the bindings.
  engine::Text* hint = nullptr;
  /// Stops reading keys while one is awaited.
  engine::Ref<engine::FocusNavigator> navigator;

  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// Shows the window on its first page, above everything.
  void Open();
  /// Hides it (saving a volume still being dragged).
  void Close();
  void OnControlsClick();
  /// The controls page goes back to the first page; the first page closes.
  void OnBackClick();
  void OnFullscreenClick();
  void OnDefaultsClick();
  /// A key slot (0 or 1) of an action pressed: the next key pressed binds it.
  void OnKeySlotClick(ControlAction a, int slot);
  /// The pad slot of an action pressed: the next pad button binds it.
  void OnPadSlotClick(ControlAction a);
  void OnMusicChanged(float v);
  void OnSoundChanged(float v);

  bool open() const;
  bool capturing() const { return capture_.active; }

 private:
  struct Capture {
    bool active = false;
    ControlAction action = ControlAction::Attack;
    int slot = 0;  // -1: the pad button
    long since = 0;  // frame it began
  };
  void Refresh();
  void ShowValue(engine::Text* t, float v);
  void BeginCapture(ControlAction a, int slot);
  void EndCapture();
  void SaveNow();
  bool Fullscreen() const;
  Capture capture_;
  bool dirty_ = false;
  bool refreshing_ = false;  // the sliders are being set, not moved by the player
};
