#pragma once
// The SDL2 window: one resizable window (F11 or Alt+Enter toggles desktop
// fullscreen), an accelerated renderer with vsync where there is one (SDL's
// software renderer otherwise, and in place of GL drawn by the CPU; see
// CreateRenderer), the platform's events turned into Input, and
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
#include <string_view>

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

/// The renderer a window draws with ("software", "opengl", ...) and why.
struct RendererChoice {
  std::string name;
  std::string why;
};
/// True for the GL_RENDERER name of a rasteriser that runs on the CPU (Mesa's
/// llvmpipe and softpipe, SwiftShader).
bool CpuRasteriser(std::string_view glRenderer);
/// Window flags CreateRenderer needs of the window it is given: OpenGL when
/// nothing is asked for and the platform's first renderer is GL.
uint32_t RendererWindowFlags(const std::string& asked);
/// Makes the window's renderer: `asked` ("software", "opengl", ...; empty or
/// "auto" for none) as SDL_RENDER_DRIVER would, else the platform's first
/// accelerated one with vsync. Unless one was asked for (the flag or
/// SDL_RENDER_DRIVER), a window whose GL would be drawn by the CPU (read from
/// a short-lived context on a window of RendererWindowFlags; on Linux without
/// a GPU device node, known without loading GL) gets SDL's software renderer,
/// several times cheaper a frame there. With `vsync` presents wait for the
/// display (on that software renderer, SDL's timed wait).
/// nullptr on failure (SDL_GetError).
SDL_Renderer* CreateRenderer(SDL_Window* window, const std::string& asked, RendererChoice& choice, bool vsync);
/// The choice a window opened now would get, from a hidden window (costs a
/// renderer's creation); an empty name, and why, without a display.
RendererChoice ProbeRenderer(const std::string& asked);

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
  /// Has the sprites' pictures decoded on the painter's decoder thread; each
  /// frame's draw first turns those ready into textures, for at most
  /// kAdoptSeconds (at least one a frame while any is ready).
  void Preload(const std::vector<const Sprite*>& sprites) override;
  size_t preloadsPending() const override;
  void FinishPreloads() override;
  static constexpr double kAdoptSeconds = 0.004;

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
  bool presented_ = false;
  std::string uprightHint_;
  std::string mappingsFile_;  // the player's own pad mappings
  uint64_t scene_ = 0;  // Resources::sceneCount() when pictures were last let go
};

}  // namespace engine
