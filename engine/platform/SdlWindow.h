#pragma once
// The SDL2 window: one resizable window (F11 or Alt+Enter toggles desktop
// fullscreen), an accelerated renderer with vsync where there is one (the
// software renderer otherwise), the platform's events turned into Input, and
// the scene drawn through an SdlPainter at the full output size (high-DPI
// aware). After a scene change its first draw lets go of the pictures the new
// scene has not asked for (Resources::InUse). The design view scales with the
// window height (see Camera). A window taller than wide shows the game
// letterboxed in a 16:9 box with the options' upright hint under it; pointer
// and touches map into the box.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/Scancode.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowFactory.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class SdlPainter;

/// Left stick axes (-1..1, y down as SDL gives them) and d-pad to the pad stick
/// (y up): each axis inside the dead zone reads 0, beyond it the rest of its
/// travel is rescaled to 0..1; a held d-pad direction overrides its axis.
Vector2 PadStickFrom(float axisX, float axisY, bool up, bool down, bool left, bool right);

class SdlWindow : public Window {
 public:
  /// Opens the window; nullptr with `error` set when there is no display.
  static std::unique_ptr<SdlWindow> Open(Engine& engine, const WindowOptions& options, std::string& error);
  ~SdlWindow() override;

  bool PollEvents(Engine& engine) override;
  void Render(Engine& engine) override;
  Vector2 screenSize() const override;
  /// Draws the current scene again (the state of the last rendered frame) and
  /// writes it as PNG, before any present. Costs a full draw plus a read-back.
  bool Screenshot(const std::string& file) override;
  /// Decodes the sprites' pictures into textures now.
  void Preload(const std::vector<const Sprite*>& sprites) override;

  /// Desktop fullscreen on or off (F11 and Alt+Enter toggle it too).
  void SetFullscreen(bool on) override;
  bool fullscreen() const override { return fullscreen_; }
  /// True on SDL's software renderer.
  bool software() const { return software_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SdlPainter& painter() { return *painter_; }

  /// A stick tilt below this reads as centred.
  static constexpr float kDeadZone = 0.25f;

 private:
  SdlWindow() = default;
  void Handle(Engine& engine, const SDL_Event& e, bool& open);
  void UpdatePad(Engine& engine);
  void OpenPad(int deviceIndex);
  Vector2 FromWindow(int x, int y) const;
  /// Output pixels (bands included) to pixels of the game box, both top-left.
  Vector2 FromOutput(float x, float y) const;
  void Draw(Engine& engine);

  Engine* engine_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  _SDL_GameController* pad_ = nullptr;
  int padId_ = -1;  // joystick instance id of the open pad
  long primaryFinger_ = -1;
  bool hasFinger_ = false;
  // The pad as last reported, so that only changes are fed.
  Vector2 padStick_;
  std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld_{};
  bool fullscreen_ = false;
  bool software_ = false;
  std::string uprightHint_;
  std::string mappingsFile_;  // the player's own pad mappings
  uint64_t scene_ = 0;  // Resources::sceneCount() when pictures were last let go
};

}  // namespace engine
