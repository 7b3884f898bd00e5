/*
 * Builds the settings overlay as a hidden tree under a scene's interface root: a dimming backdrop
 * that carries the SettingsWindow, with a main page and a controls page as its children. The
 * builders only create widgets and store pointers to them in the window, while every click is
 * passed on to one of its methods. BuildSettings has to run first, since the cog made by
 * SettingsButton needs the window it returns.
 */
#include "scenes/SettingsPanel.h"

#include <string>

#include "engine/ui/Slider.h"
#include "frontend/PlayButtonSound.h"
#include "frontend/SettingsWindow.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

using engine::Vector2;
namespace anchor = ui::anchor;

// On a 640 by 480 screen this leaves 10 pixels free on each side. The widest children, the 600
// wide hint and the 580 wide rows, must stay within it.
constexpr Vector2 kPage{620, 460};  // inside a 4:3 screen (640 design pixels wide)
const engine::Color kCaption{0.8f, 0.85f, 1.0f, 1};

const engine::Font* Bold(engine::Scene& s) { return s.engine().resources.LoadFont("DejaVuSans-Bold"); }

// Adds the press sound and makes the button a focus stop, then returns it so that calls can be
// nested around a builder.
engine::Button* Clicky(engine::Button* b) {
  b->gameObject().AddComponent<PlayButtonSound>();
  return ui::Focus(b);
}

// A pill with a caption drawn over it.
engine::Button* TextButton(engine::Scene& s, const std::string& name, engine::Transform* parent, Vector2 pos,
                           Vector2 size, const std::string& caption, std::function<void()> click, engine::Text** label = nullptr) {
  engine::Button* b = ui::PictureButton(s, name, parent, anchor::Centre, pos, "ui/btn/blank", std::move(click));
  b->gameObject().GetComponent<engine::RectTransform>()->SetSize(size);
  engine::Text* t = ui::Label(s, "caption", &b->transform(), anchor::Centre, {0, 1}, size, 22, caption);
  t->font = Bold(s);
  // Only callers whose caption changes later ask for the label, as the full-screen switch does;
  // the others leave the pointer null.
  if (label) *label = t;
  return Clicky(b);
}

// Each page gets a FocusScope of its own, still without targets. The caller fetches it again once
// the page's controls exist and sets where the focus starts and what cancel presses.
engine::Transform* Page(engine::Scene& s, const char* name, engine::Transform* root, const char* title) {
  engine::Image* page = ui::Picture(s, name, root, anchor::Centre, {0, 0}, "ui/panel/settings");
  page->rectTransform().SetSize(kPage);
  page->gameObject().AddComponent<engine::FocusScope>();
  engine::Text* t = ui::Label(s, "title", &page->transform(), anchor::Top, {0, -34}, {400, 44}, 30, title);
  t->font = Bold(s);
  t->outline = 1.5f;
  return &page->transform();
}

// A volume: its caption, a bar the pointer drags and the focus steps, the value in per cent.
engine::Slider* VolumeRow(engine::Scene& s, engine::Transform* page, const char* name, const char* caption, float y,
                          engine::Text** value) {
  // Nothing here ties the slider to its per cent text: the window receives both pointers and has
  // to keep them in step. The value pointer is written without a check, so it must not be null.
  ui::Label(s, std::string(name) + "Caption", page, anchor::Centre, {-200, y}, {170, 40}, 24, caption,
            engine::TextAnchor::MiddleLeft);
  engine::Image* back = ui::Picture(s, name, page, anchor::Centre, {30, y}, "ui/loading/bar_back");
  back->rectTransform().SetSize({280, 26});
  engine::RectTransform* area = ui::Stretched(s, "fillArea", &back->transform());
  // A negative delta shrinks a stretched rectangle, here by 6 on every side: the 280 by 26 bar
  // leaves 268 by 14 for the fill.
  area->SetSizeDelta({-12, -12});
  engine::RectTransform* fill = ui::Stretched(s, "fill", &area->transform());
  auto* fillImage = fill->gameObject().AddComponent<engine::Image>();
  fillImage->color = {1.0f, 0.8f, 0.25f, 1};
  // Fill and knob let the pointer through, so a press on either of them lands on the bar, whose
  // object holds the slider.
  fillImage->SetRaycastTarget(false);
  engine::RectTransform* handle = engine::CreateUIObject(s, "handle", &area->transform());
  handle->SetSizeDelta({30, 16});  // stretched across the bar's 14: a round knob of 30
  auto* knob = handle->gameObject().AddComponent<engine::Image>();
  knob->sprite = s.engine().resources.LoadSprite("ui/joystick/center");
  knob->SetRaycastTarget(false);
  auto* slider = back->gameObject().AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->interactable = true;
  slider->keyStep = 0.1f;
  back->gameObject().AddComponent<engine::Focusable>()->pressOnSubmit = false;  // Submit leaves the value alone
  *value = ui::Label(s, std::string(name) + "Value", page, anchor::Centre, {225, y}, {90, 40}, 22, "100%",
                     engine::TextAnchor::MiddleRight);
  (*value)->font = Bold(s);
  return slider;
}

// The sliders must be stored in the window before the scope is set up at the end, because the
// focus starts on the music slider. The clicks hold the window by reference; it sits on the parent
// of this page.
void BuildMainPage(engine::Scene& s, SettingsWindow& w, engine::Transform* root) {
  engine::Transform* page = Page(s, "page", root, "SETTINGS");
  w.mainPage = &page->gameObject();
  w.musicSlider = VolumeRow(s, page, "music", "Music", 110, &w.musicValue);
  w.soundSlider = VolumeRow(s, page, "sound", "Sound", 40, &w.soundValue);
  ui::Label(s, "fullscreenCaption", page, anchor::Centre, {-200, -30}, {170, 40}, 24, "Full screen",
            engine::TextAnchor::MiddleLeft);
  engine::Button* full = TextButton(s, "fullscreen", page, {-40, -30}, {140, 48}, "OFF", [&w] { w.OnFullscreenClick(); },
                                    &w.fullscreenText);
  (void)full;
  engine::Button* controls =
      TextButton(s, "controls", page, {-120, -140}, {210, 56}, "CONTROLS", [&w] { w.OnControlsClick(); });
  engine::Button* back = Clicky(ui::PictureButton(s, "back", page, anchor::Centre, {120, -140}, "ui/btn/back",
                                                  [&w] { w.OnBackClick(); }));
  auto* scope = page->gameObject().GetComponent<engine::FocusScope>();
  scope->firstFocus = &w.musicSlider->gameObject();
  scope->cancelTarget = &back->gameObject();
  (void)controls;
}

void BuildControlsPage(engine::Scene& s, SettingsWindow& w, engine::Transform* root) {
  engine::Transform* page = Page(s, "controls", root, "CONTROLS");
  w.controlsPage = &page->gameObject();
  // Centres of the key columns. Slots are 116 wide, so they span -110 to 6 and 12 to 128, and the
  // pad column, 132 wide around 204, starts at 138. The KEYS caption stands at 9, midway between
  // the two. Another key slot would need a centre of its own here.
  const float keyX[Controls::kKeySlots] = {-52, 70};
  constexpr float kPadX = 204, kTop = 136, kStep = 27;
  engine::Text* keys = ui::Label(s, "keysCaption", page, anchor::Centre, {9, kTop + 30}, {250, 24}, 16, "KEYS");
  keys->color = kCaption;
  engine::Text* pad = ui::Label(s, "padCaption", page, anchor::Centre, {kPadX, kTop + 30}, {140, 24}, 16, "PAD");
  pad->color = kCaption;
  auto& res = s.engine().resources;
  engine::GameObject* first = nullptr;
  for (int i = 0; i < kControlActionCount; ++i) {
    const auto a = static_cast<ControlAction>(i);
    // Rows go down 27 apart and are 26 high, which leaves one pixel between them: row 0 lies at
    // 136, row 2 at 136 - 54 = 82.
    const float y = kTop - kStep * static_cast<float>(i);
    engine::Transform* row = &ui::Element(s, Controls::Name(a), page, anchor::Centre, {0, y}, {580, 26})->transform();
    ui::Label(s, "caption", row, anchor::Centre, {-200, 0}, {170, 26}, 18, Controls::Label(a), engine::TextAnchor::MiddleLeft);
    SettingsWindow::Row texts;
    // Makes one cell of the row and returns its picture and its text. Only a cell given a click
    // becomes a button and a focus stop. Capturing by reference is fine because the lambda is
    // called only within this pass of the loop.
    auto slot = [&](const std::string& name, float x, float width, std::function<void()> click) {
      engine::Image* image = ui::Picture(s, name, row, anchor::Centre, {x, 0}, "ui/btn/key");
      image->rectTransform().SetSize({width, 26});
      engine::Text* t = ui::Label(s, "text", &image->transform(), anchor::Centre, {0, 1}, {width - 6, 26}, 16, "");
      if (click) Clicky(ui::Focus(image->gameObject().AddComponent<engine::Button>()))->onClick.Add(std::move(click));
      else image->color = {1, 1, 1, 0.45f};  // walking on the pad is the stick: nothing to choose
      return std::pair{image, t};
    };
    for (int k = 0; k < Controls::kKeySlots; ++k) {
      // The action and slot number are captured by value, since both locals are gone by the time a
      // click arrives.
      auto [image, t] = slot("key" + std::to_string(k + 1), keyX[k], 116, [&w, a, k] { w.OnKeySlotClick(a, k); });
      texts.keys[static_cast<size_t>(k)] = t;
      // Remembers the very first key cell, where the page's focus will start.
      if (!first) first = &image->gameObject();
    }
    // Stays empty for an action without a pad button, and the cell builder tests for exactly that.
    std::function<void()> padClick;
    if (Controls::HasPadButton(a)) padClick = [&w, a] { w.OnPadSlotClick(a); };
    texts.pad = slot("pad", kPadX, 132, padClick).second;
    // Rows are added in the order of ControlAction, so a row's index is the number of its action.
    // Skipping an action here would shift all the later ones.
    w.rows.push_back(texts);
  }
  (void)res;
  // The hint follows the number of actions, 27 lower for each one added, while the buttons below
  // are fixed at -182. A longer list therefore eats into the space between them.
  w.hint = ui::Label(s, "hint", page, anchor::Centre, {0, kTop - kStep * kControlActionCount - 4}, {600, 24}, 16, "");
  w.hint->color = kCaption;
  TextButton(s, "defaults", page, {-150, -182}, {200, 50}, "DEFAULTS", [&w] { w.OnDefaultsClick(); });
  engine::Button* back =
      Clicky(ui::PictureButton(s, "back", page, anchor::Centre, {150, -182}, "ui/btn/back", [&w] { w.OnBackClick(); }));
  auto* scope = page->gameObject().GetComponent<engine::FocusScope>();
  scope->firstFocus = first;
  scope->cancelTarget = &back->gameObject();
}

}  // namespace

// Both pages are built while the root is active, then the controls page is hidden and the root
// last. The main page keeps its own active state, so it is the one that shows when the root is
// switched on. The window belongs to its scene object; callers only borrow the pointer.
SettingsWindow* BuildSettings(engine::Scene& s, engine::Transform* uiRoot, engine::FocusNavigator* navigator) {
  engine::GameObject* root = &ui::Stretched(s, "Settings", uiRoot)->gameObject();
  root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};  // the screen below takes no presses
  auto* w = root->AddComponent<SettingsWindow>();
  w->navigator = navigator;
  BuildMainPage(s, *w, &root->transform());
  BuildControlsPage(s, *w, &root->transform());
  w->controlsPage->SetActive(false);
  root->SetActive(false);
  return w;
}

engine::Button* SettingsButton(engine::Scene& s, engine::Transform* parent, engine::Vector2 at, engine::Vector2 pos,
                               SettingsWindow* window) {
  // The click keeps the bare window pointer, so the window must live as long as this button.
  engine::Button* b = ui::PictureButton(s, "settings", parent, at, pos, "ui/btn/settings", [window] { window->Open(); });
  b->gameObject().GetComponent<engine::RectTransform>()->SetSize({64, 64});
  return Clicky(b);
}

}  // namespace bandbrawl
