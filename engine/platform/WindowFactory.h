#pragma once
// Makes the game's window (SDL2 renderer, audio device, input events).
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace engine {

class Engine;

struct WindowOptions {
  std::string title = "Band Brawl";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// A path of a PNG for the window icon (resource path), empty for none.
  std::string iconSprite = "icon";
  /// Shown under the game when the window is taller than wide (letterboxed).
  std::string uprightHint = "";
  /// The SDL render driver asked for ("software", "opengl", ...); empty: chosen (see CreateRenderer).
  std::string renderer = "";
  /// Presents wait for the display; off, frames follow as fast as they are drawn.
  bool vsync = true;
};

/// The window, or nullptr with `error` set when no display can be opened.
std::unique_ptr<Window> CreateWindow(Engine& engine, const WindowOptions& options, std::string& error);

}  // namespace engine
