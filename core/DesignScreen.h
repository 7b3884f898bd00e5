#pragma once
// The screen the game is drawn for, in design pixels: the interface is laid
// out at its height and scaled to the window's, a run without a window has it
// as its screen, input scripts give their points on it, and the backgrounds
// are painted at its size. Plain values: the art generator reads it too.
struct DesignScreen {
  static constexpr float width = 854;
  static constexpr float height = 480;
};
