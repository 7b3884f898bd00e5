#pragma once
// The settings screen as the main menu and the battle's pause panel show it:
// a dimmed layer over the scene with two pages, the volumes and full screen,
// and the controls. Built hidden; SettingsWindow::Open shows it.
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"

class SettingsWindow;

namespace bandbrawl {

/// Under `uiRoot` (a canvas root); `navigator` is the scene's focus navigator.
SettingsWindow* BuildSettings(engine::Scene& s, engine::Transform* uiRoot, engine::FocusNavigator* navigator);

/// The cog that opens it, at `pos` from `at` of `parent`.
engine::Button* SettingsButton(engine::Scene& s, engine::Transform* parent, engine::Vector2 at, engine::Vector2 pos,
                               SettingsWindow* window);

}  // namespace bandbrawl
