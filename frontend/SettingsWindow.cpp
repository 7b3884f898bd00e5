/*
 * Lets the player change volumes, full screen and bindings, writing each change straight into
 * Settings or Controls and redrawing the texts from there through Refresh. A volume change only
 * sets dirty_, and Update, Close or quitting saves it; the other changes save at once. Rebinding
 * is a small state machine: BeginCapture notes the action and slot, Update waits for a press, and
 * EndCapture returns the keys to the navigator. Anything that leaves the page or resets the
 * bindings ends a capture first.
 */
#include "frontend/SettingsWindow.h"

#include <cmath>
#include <string>

#include "data/Settings.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

void SettingsWindow::BindMethods(engine::MethodTable<SettingsWindow>& m) {
  m.Add("Open", &SettingsWindow::Open);
  m.Add("Close", &SettingsWindow::Close);
}

// The callbacks hold this window's pointer, so it must live as long as the sliders can report a
// change. The first Refresh already moves them, which refreshing_ keeps from counting as a change.
void SettingsWindow::Awake() {
  if (musicSlider) musicSlider->onValueChanged.Add([this](float v) { OnMusicChanged(v); });
  if (soundSlider) soundSlider->onValueChanged.Add([this](float v) { OnSoundChanged(v); });
  Refresh();
}

// A hidden parent counts as closed too, even if the window's own flag is on.
bool SettingsWindow::open() const { return gameObject().activeInHierarchy(); }

void SettingsWindow::Open() {
  gameObject().SetActive(true);
  transform().SetAsLastSibling();
  if (mainPage) mainPage->SetActive(true);
  if (controlsPage) controlsPage->SetActive(false);
  Refresh();
}

void SettingsWindow::Close() {
  EndCapture();
  // The pointer may still be holding a slider here, so the save that Update makes on release has
  // not happened yet.
  if (dirty_) SaveNow();
  gameObject().SetActive(false);
}

void SettingsWindow::OnControlsClick() {
  if (mainPage) mainPage->SetActive(false);
  if (controlsPage) controlsPage->SetActive(true);
  Refresh();
}

void SettingsWindow::OnBackClick() {
  EndCapture();
  if (controlsPage && controlsPage->activeSelf()) {
    controlsPage->SetActive(false);
    if (mainPage) mainPage->SetActive(true);
    Refresh();
    return;
  }
  Close();
}

// The window's real state wins over the stored setting, which may lag behind it; the setting
// serves only when there is no window.
bool SettingsWindow::Fullscreen() const {
  const engine::Window* w = engine().window();
  return w ? w->fullscreen() : Settings::fullscreen;
}

void SettingsWindow::OnFullscreenClick() {
  // Toggles what is on screen, not what was stored: if F11 made the window full while the setting
  // still says false, the click turns full screen off.
  Settings::fullscreen = !Fullscreen();
  if (engine::Window* w = engine().window()) w->SetFullscreen(Settings::fullscreen);
  SaveNow();
  Refresh();
}

void SettingsWindow::OnDefaultsClick() {
  EndCapture();
  Controls::ResetDefaults();
  SaveNow();
  Refresh();
}

void SettingsWindow::OnMusicChanged(float v) {
  // Refresh sets the sliders from the settings; without this check that would mark them as changed
  // and cause a needless save.
  if (refreshing_) return;
  Settings::musicVolume = v;
  Settings::ApplyVolumes(engine());
  ShowValue(musicValue, v);
  dirty_ = true;
}

void SettingsWindow::OnSoundChanged(float v) {
  if (refreshing_) return;
  Settings::soundVolume = v;
  Settings::ApplyVolumes(engine());
  ShowValue(soundValue, v);
  dirty_ = true;
}

void SettingsWindow::OnKeySlotClick(ControlAction a, int slot) { BeginCapture(a, slot); }

void SettingsWindow::OnPadSlotClick(ControlAction a) {
  // Slot -1 marks a pad capture; an action without a pad button, shown as "stick", can't start
  // one.
  if (Controls::HasPadButton(a)) BeginCapture(a, -1);
}

void SettingsWindow::BeginCapture(ControlAction a, int slot) {
  // The frame is kept so that the press that chose the slot is not taken as the answer: a capture
  // begun in frame 120 reads input from frame 121.
  capture_ = {true, a, slot, time().frameCount};
  if (navigator) navigator->suspended = true;
  Refresh();
}

void SettingsWindow::EndCapture() {
  // Close, back and defaults call this whether or not a key is awaited, so without a capture it
  // must leave the navigator alone.
  if (!capture_.active) return;
  capture_.active = false;
  if (navigator) navigator->suspended = false;
  Refresh();
}

void SettingsWindow::Update() {
  engine::Input& in = input();
  if (capture_.active && time().frameCount > capture_.since) {
    using engine::Key;
    using engine::PadButton;
    bool done = in.pointerDown() || in.GetKeyDown(Key::Escape);  // giving up
    if (!done && capture_.slot >= 0) {
      // Starts at 1, so the key with value 0 is never bound. A key that Bindable refuses is passed
      // over and the wait goes on.
      for (int k = 1; k < static_cast<int>(Key::Count) && !done; ++k)
        if (in.GetKeyDown(static_cast<Key>(k)) && Controls::Bindable(static_cast<Key>(k))) {
          Controls::BindKey(capture_.action, capture_.slot, static_cast<Key>(k));
          // Consumed so that the press that made the binding doesn't also act as a command.
          in.Consume(static_cast<Key>(k));
          SaveNow();
          done = true;
        }
      // A pad in hand gives up with East or Back, having no key to press.
      done = done || (in.padConnected() && (in.GetPadButtonDown(PadButton::East) || in.GetPadButtonDown(PadButton::Back)));
    }
    // East and Back give up only a key capture; here they are candidates like the other buttons,
    // as far as Bindable accepts them.
    if (!done && capture_.slot < 0 && in.padConnected()) {
      for (int b = 0; b < static_cast<int>(PadButton::Count) && !done; ++b)
        if (in.GetPadButtonDown(static_cast<PadButton>(b)) && Controls::Bindable(static_cast<PadButton>(b))) {
          Controls::BindPad(capture_.action, static_cast<PadButton>(b));
          in.Consume(static_cast<PadButton>(b));
          SaveNow();
          done = true;
        }
    }
    if (done) EndCapture();
  }
  // A drag of a volume is saved once the pointer lets go.
  if (dirty_ && !in.pointerHeld()) SaveNow();
  // F11 may have changed the window meanwhile.
  if (fullscreenText) fullscreenText->text = Fullscreen() ? "ON" : "OFF";
}

void SettingsWindow::OnApplicationQuit() {
  if (dirty_) SaveNow();
}

void SettingsWindow::SaveNow() {
  // Cleared even when the save fails, so that Update doesn't try and log again in each frame.
  dirty_ = false;
  if (!Settings::Save()) engine::Log::Warning("the settings could not be saved yet; they will be when the folder can be written");
}

void SettingsWindow::ShowValue(engine::Text* t, float v) {
  // Rounded to the nearest percent, so 0.456 shows as 46%; a plain cast would cut it to 45.
  if (t) t->text = std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

void SettingsWindow::Refresh() {
  // Raised only around the two SetValue calls, whose callbacks come back into OnMusicChanged and
  // OnSoundChanged.
  refreshing_ = true;
  if (musicSlider) musicSlider->SetValue(Settings::musicVolume);
  if (soundSlider) soundSlider->SetValue(Settings::soundVolume);
  refreshing_ = false;
  ShowValue(musicValue, Settings::musicVolume);
  ShowValue(soundValue, Settings::soundVolume);
  if (fullscreenText) fullscreenText->text = Fullscreen() ? "ON" : "OFF";
  // Stops at the shorter of the two, so a page with fewer rows than actions, or none, still
  // refreshes.
  for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(kControlActionCount); ++i) {
    const auto a = static_cast<ControlAction>(i);
    const Controls::Binding& b = Controls::Get(a);
    const bool here = capture_.active && capture_.action == a;
    for (int slot = 0; slot < Controls::kKeySlots; ++slot)
      if (engine::Text* t = rows[i].keys[static_cast<size_t>(slot)])
        t->text = here && capture_.slot == slot ? "?" : Controls::KeyLabel(b.keys[static_cast<size_t>(slot)]);
    if (engine::Text* t = rows[i].pad)
      t->text = !Controls::HasPadButton(a) ? "stick" : here && capture_.slot < 0 ? "?" : Controls::PadLabel(b.pad);
  }
  if (hint) {
    if (!capture_.active)
      hint->text = "Choose a slot, then press the new key or button.";
    else if (capture_.slot >= 0)
      hint->text = std::string("Press a key for ") + Controls::Label(capture_.action) + ". Escape: keep it.";
    else
      hint->text = std::string("Press a pad button for ") + Controls::Label(capture_.action) + ". Escape: keep it.";
  }
}

void SettingsWindow::DumpFields(engine::FieldWriter& f) const {
  f("open", open());
  f("page", controlsPage && controlsPage->activeSelf() ? "controls" : "settings");
  f("musicVolume", Settings::musicVolume);
  f("soundVolume", Settings::soundVolume);
  f("fullscreen", Fullscreen());
  f("capturing", capture_.active);
  std::vector<std::string> keys;
  for (int i = 0; i < kControlActionCount; ++i) {
    const Controls::Binding& b = Controls::Get(static_cast<ControlAction>(i));
    std::string line = std::string(Controls::Name(static_cast<ControlAction>(i))) + ":";
    for (engine::Key k : b.keys) line += std::string(" ") + engine::KeyName(k);
    // PadButton::Count stands for no button and is written as "-", so it is never passed on as a
    // real button.
    line += std::string(" ") + (b.pad == engine::PadButton::Count ? "-" : engine::PadButtonName(b.pad));
    keys.push_back(line);
  }
  f("bindings", keys);
}
