#pragma once
// The window the game draws into (SDL, in the presentation layer). A headless
// engine has none: nothing is drawn and the screen is the design size.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Engine;
struct Sprite;

class Window {
 public:
  virtual ~Window() = default;
  /// Phase 1: turns the platform's events into input. False once the user closed the window.
  virtual bool PollEvents(Engine& engine) = 0;
  /// Phase 7: draws the current scene and presents it.
  virtual void Render(Engine& engine) = 0;
  /// Drawable size in pixels (high-DPI aware).
  virtual Vector2 screenSize() const = 0;
  /// Writes the last rendered frame as PNG.
  virtual bool Screenshot(const std::string& file) = 0;
  /// Gets the pictures of these sprites ready to draw (a loading scene's
  /// read-ahead): decoded off the frame loop, made textures a few a frame.
  virtual void Preload(const std::vector<const Sprite*>& sprites) { (void)sprites; }
  /// Pictures asked for by Preload that are not ready to draw yet.
  virtual size_t preloadsPending() const { return 0; }
  /// Waits until every preloaded picture is ready to draw.
  virtual void FinishPreloads() {}
  /// Fills the screen (desktop full screen) or goes back to a window; a
  /// window that cannot stays as it is.
  virtual void SetFullscreen(bool on) { (void)on; }
  virtual bool fullscreen() const { return false; }
};

}  // namespace engine
