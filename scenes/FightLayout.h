#pragma once
// Where the fight screen puts things. The fight fills a band across the
// middle of the screen; the HUD keeps to a strip above it (bars, clock,
// coins, pause, boss bar, knapsack button, potion bar) and a strip below it
// (joystick, skills, attack). The interface is laid out at a height of
// 480 design pixels whatever the window, so the strips and the band keep
// their heights at every shape and only their widths change.
//
// Draw order of the battle, bottom first:
//   1. world: background tiles, shadows, fighters (sorted by depth), effects
//   2. world UI under "UI/BarManager": enemy bars, damage numbers, pick-ups
//   3. HUD "UI/Fight": bars, clock, coins, combo, go arrows, controls
//   4. boss bar, then the "WARNING" banner over it
//   5. panels: pause, results, revive, tutorial, notice box (last)
#include "core/DesignScreen.h"
#include "engine/math/Vector.h"

namespace bandbrawl::fightlayout {

/// Design pixels kept for the HUD above and below the fight.
constexpr float kTopStrip = 100;
constexpr float kBottomStrip = 100;
constexpr float kDesignHeight = DesignScreen::height;

/// World heights the fight fills: the shadows under the front line up to the
/// overhead bars of the tallest enemy on the back line.
constexpr float kBandBottom = -2.12f;
constexpr float kBandTop = 1.82f;

/// The battle camera: half its visible height, and how far below the camera
/// the middle of the view sits, so that the band lands between the strips.
constexpr float kOrthographicSize = (kBandTop - kBandBottom) * kDesignHeight / (kDesignHeight - kTopStrip - kBottomStrip) / 2;
constexpr float kPixelsPerUnit = kDesignHeight / (2 * kOrthographicSize);
constexpr float kLensShiftY = kBandBottom - kBottomStrip / kPixelsPerUnit + kOrthographicSize;

/// The band on a canvas `canvasWidth` wide (design pixels, origin bottom-left).
engine::Rect BandRect(float canvasWidth);

/// Room kept free in the top strip's right end for the knapsack's own
/// builder: the knapsack button and the three-slot potion bar. Centres are
/// offsets from the canvas's top-right corner (y up), sizes in design pixels.
constexpr engine::Vector2 kShopButtonAt{-198, -76}, kShopButtonSize{48, 48};
constexpr engine::Vector2 kShortcutBarAt{-86, -76}, kShortcutBarSize{156, 48};

}  // namespace bandbrawl::fightlayout
