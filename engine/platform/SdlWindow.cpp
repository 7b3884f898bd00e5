#include "engine/platform/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlPainter.h"
#include "engine/scene/Scene.h"

namespace engine {

Vector2 PadStickFrom(float axisX, float axisY, bool up, bool down, bool left, bool right) {
  // Per axis, so a stick pushed up does not also creep sideways with its drift.
  auto axis = [](float a) {
    const float m = std::fabs(a);
    // Were the dead zone 0.2, a push of 0.1 would give 0, and one of 0.6 would give 0.4 / 0.8 =
    // 0.5. copysign puts the direction back after the work on the magnitude.
    if (m < SdlWindow::kDeadZone) return 0.0f;
    // Rescaled so the stick leaves the dead zone at 0 rather than jumping to it.
    return std::copysign(std::min(1.0f, (m - SdlWindow::kDeadZone) / (1 - SdlWindow::kDeadZone)), a);
  };
  // SDL's stick axis grows downwards, while up is positive here, hence the minus.
  Vector2 v{axis(axisX), -axis(axisY)};
  // A D-pad direction replaces the stick on its axis. Opposite directions held together cancel out
  // and leave the stick's value.
  if (left != right) v.x = left ? -1.0f : 1.0f;
  if (up != down) v.y = down ? -1.0f : 1.0f;
  return v;
}

bool CpuRasteriser(std::string_view glRenderer) {
  std::string name(glRenderer);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* cpu : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"})
    if (name.find(cpu) != std::string::npos) return true;
  return false;
}

namespace {

// GL_RENDERER of the context current on this thread, empty without one.
std::string CurrentGlRenderer() {
#ifdef _WIN32
  using GetString = const unsigned char*(__stdcall*)(unsigned);
#else
  using GetString = const unsigned char* (*)(unsigned);
#endif
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsGl(const char* driver) { return std::string_view(driver).rfind("opengl", 0) == 0; }

// A render driver named by the flag or SDL_RENDER_DRIVER (the flag wins).
const char* AskedDriver(const std::string& asked) {
  if (!asked.empty() && asked != "auto") SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, asked.c_str(), SDL_HINT_OVERRIDE);
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return hint && *hint ? hint : nullptr;
}

// SDL would make a GL renderer first when nothing is asked for.
bool FirstDriverIsGl() {
  SDL_RendererInfo first;
  return SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &first) == 0 && IsGl(first.name);
}

// Linux reaches every GPU through a device node: Mesa's drivers through a
// render node, NVIDIA's own through /dev/nvidia*. With neither, GL can only be
// drawn by the CPU, and there is no need to load GL to read its name.
bool NoGpuDevice() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
  }
  return !std::filesystem::exists("/dev/nvidia0", ec) && !std::filesystem::exists("/dev/nvidiactl", ec);
#else
  return false;
#endif
}

}  // namespace

uint32_t RendererWindowFlags(const std::string& asked) {
#ifdef __EMSCRIPTEN__
  // A page draws with the browser's WebGL, whoever fills its pixels.
  (void)asked;
  return 0;
#else
  return AskedDriver(asked) || NoGpuDevice() || !FirstDriverIsGl() ? 0 : SDL_WINDOW_OPENGL;
#endif
}

SDL_Renderer* CreateRenderer(SDL_Window* window, const std::string& asked, RendererChoice& choice, bool vsync) {
  const char* hint = AskedDriver(asked);
  // Whose pixels GL would be, from a context of its own: a few milliseconds,
  // against some fifty for a whole GL renderer made and thrown away.
  std::string gl, why;
#ifdef __EMSCRIPTEN__
  // A second WebGL context made and dropped on the page's canvas leaves it
  // deaf to the mouse and touches; the browser's WebGL is the only choice.
  const bool probe = false;
#else
  const bool probe = !hint && (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL);
#endif
  if (probe) {
    if (SDL_GLContext probe = SDL_GL_CreateContext(window)) {
      gl = CurrentGlRenderer();
      SDL_GL_DeleteContext(probe);
    }
    if (CpuRasteriser(gl)) why = "GL on " + gl + " is drawn by the CPU";
  } else if (!hint && FirstDriverIsGl() && NoGpuDevice()) {
    why = "no GPU device: GL would be drawn by the CPU";
  }
  SDL_Renderer* renderer = nullptr;
  // GL drawn by the CPU costs three to four times SDL's own software renderer
  // for the same frame; take that one unless a renderer was asked for.
  if (!why.empty()) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Frames keep waiting for the display as GL's would (SDL's software
    // renderer has no vsync of its own, so SDL waits out the refresh).
    if (renderer && vsync) SDL_RenderSetVSync(renderer, 1);
    choice.name = "software";
    choice.why = why;
    if (renderer) return renderer;
  }
  // Vsync first; some drivers (the dummy one) refuse it, so try without.
  const Uint32 tries[] = {SDL_RENDERER_ACCELERATED | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u),
                          SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE};
  for (Uint32 t : tries)
    if ((renderer = SDL_CreateRenderer(window, -1, t))) break;
  if (!renderer) return nullptr;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  choice.name = (info.flags & SDL_RENDERER_SOFTWARE) ? "software" : info.name;
  choice.why = hint ? std::string("asked for ") + hint : "the platform's first";
  if (choice.name == "software" && !hint) choice.why = "no accelerated one";
  if (IsGl(info.name)) choice.why += ", GL on " + CurrentGlRenderer();
  return renderer;
}

RendererChoice ProbeRenderer(const std::string& asked) {
  RendererChoice choice;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    choice.why = std::string("no display: ") + SDL_GetError();
    return choice;
  }
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | RendererWindowFlags(asked))) {
    if (SDL_Renderer* r = CreateRenderer(window, asked, choice, true)) SDL_DestroyRenderer(r);
    else choice.why = std::string("no renderer: ") + SDL_GetError();
    SDL_DestroyWindow(window);
  } else {
    choice.why = std::string("no window: ") + SDL_GetError();
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return choice;
}

namespace {

void SetIcon(SDL_Window* window, Engine& engine, const std::string& path) {
  // The icon is optional: an empty path, an unknown sprite or an unreadable picture leaves the
  // window with its default one.
  if (path.empty()) return;
  const Sprite* s = engine.resources.FindSprite(path);
  if (!s) return;
  SDL_Surface* picture = IMG_Load(s->file.c_str());
  if (!picture) return;
  SDL_SetWindowIcon(window, picture);
  // SDL keeps its own copy of the icon, so the surface can be freed at once.
  SDL_FreeSurface(picture);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(Engine& engine, const WindowOptions& options, std::string& error) {
  // Audio is left to the audio service, which opens its own device.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot open a display: ") + SDL_GetError();
    return nullptr;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  // Batching is off by default once a backend is named (SDL_RENDER_DRIVER).
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // The software renderer draws into the window's surface; put on the screen
  // through OpenGL without a GPU (llvmpipe) that costs several threads a frame.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);

  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->engine_ = &engine;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | RendererWindowFlags(options.renderer);
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->fullscreen_ = options.fullscreen;
  w->uprightHint_ = options.uprightHint;
  // Fullscreen from the start opens at the desktop's size: some GL drivers
  // (Xvfb's) keep the drawable of the size the window was made with.
  int width = options.width, height = options.height;
  SDL_DisplayMode desktop;
  if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    width = desktop.w;
    height = desktop.h;
  }
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SetIcon(w->window_, engine, options.iconSprite);

  RendererChoice choice;
  w->renderer_ = CreateRenderer(w->window_, options.renderer, choice, options.vsync);
  if (!w->renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  w->software_ = choice.name == "software";
  Log::Debug(Log::Str("renderer ", choice.name, " (", choice.why, ")"));
  // Smooth scaling costs nothing on a GPU; on the CPU nearest is far cheaper.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, w->software_ ? "0" : "1");
  w->painter_ = std::make_unique<SdlPainter>(w->renderer_);

  // Pad mappings beyond SDL's own: the game's, then the player's (a pad SDL
  // does not know works once its line from SDL's controller database is there).
  w->mappingsFile_ = (std::filesystem::path(engine.options().dataDir) / "gamecontrollerdb.txt").string();
  for (const std::string& file : {(std::filesystem::path(engine.resources.root()) / "gamecontrollerdb.txt").string(),
                                  w->mappingsFile_}) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0)
      Log::Warning(Log::Str("cannot read the pad mappings in ", file, ": ", SDL_GetError()));
    else
      Log::Info(Log::Str("pad mappings read from ", file, " (", added, " new; lines for other systems are skipped)"));
  }
  return w;
}

SdlWindow::~SdlWindow() {
  // The painter works on the renderer and the renderer on the window, so they are torn down in
  // that order, with SDL's subsystems last. The null checks cover an Open that stopped halfway.
  painter_.reset();
  if (pad_) SDL_GameControllerClose(pad_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

Vector2 SdlWindow::screenSize() const { return painter_->screenSize(); }

void SdlWindow::SetFullscreen(bool on) {
  // The flag changes only when SDL accepts the switch, so the next toggle starts from the real
  // state.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

Vector2 SdlWindow::FromWindow(int x, int y) const {
  // Window points to drawable pixels (they differ on high-DPI screens), top-left.
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // A window 800 points wide with 1600 output pixels gives a scale of 2, so x 100 becomes 200. A
  // window of zero size uses 1 instead of dividing by zero.
  const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
  return FromOutput(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

Vector2 SdlWindow::FromOutput(float x, float y) const {
  // With the box offset at (100, 0), output pixel (300, 50) becomes (200, 50). Positions left of
  // or above the box come out negative and are not clamped.
  const Vector2 box = painter_->boxOffset();
  return {x - box.x, y - box.y};
}

void SdlWindow::OpenPad(int deviceIndex) {
  if (pad_) return;
  if (!SDL_IsGameController(deviceIndex)) {
    Log::Warning(Log::Str("joystick \"", SDL_JoystickNameForIndex(deviceIndex) ? SDL_JoystickNameForIndex(deviceIndex) : "?",
                          "\" has no controller mapping; it is ignored (its mapping line from SDL's "
                          "controller database in ", mappingsFile_, " makes it work)"));
    return;
  }
  pad_ = SDL_GameControllerOpen(deviceIndex);
  if (!pad_) return;
  padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
  Log::Info(Log::Str("game controller ", SDL_GameControllerName(pad_)));
  engine_->Feed({.kind = PlatformEvent::Kind::PadConnect});
}

void SdlWindow::UpdatePad(Engine& engine) {
  if (!pad_) return;
  // SDL's axes run from -32768 to 32767, so a full push to the negative side lands just below -1;
  // the max calls below cut that off.
  auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad_, a) / 32767.0f; };
  auto held = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad_, b) != 0; };
  // Only changes become events, so a recording holds what the player did.
  const Vector2 stick = PadStickFrom(std::max(-1.0f, axis(SDL_CONTROLLER_AXIS_LEFTX)),
                                     std::max(-1.0f, axis(SDL_CONTROLLER_AXIS_LEFTY)),
                                     held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                                     held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  // An exact comparison is enough: inside the dead zone the value is exactly 0, so a resting
  // stick's jitter feeds no events.
  if (stick.x != padStick_.x || stick.y != padStick_.y) {
    padStick_ = stick;
    engine.Feed({.kind = PlatformEvent::Kind::Stick, .point = stick});
  }
  // Pairs SDL's buttons with the engine's. The D-pad appears here as buttons even though it also
  // steers the stick value above.
  static constexpr std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
      {SDL_CONTROLLER_BUTTON_A, PadButton::South},
      {SDL_CONTROLLER_BUTTON_B, PadButton::East},
      {SDL_CONTROLLER_BUTTON_X, PadButton::West},
      {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
      {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DPadUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DPadDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DPadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DPadRight},
  };
  for (auto [sdl, ours] : kButtons) {
    const bool now = held(sdl);
    // A reference into the remembered states, indexed by the engine's button value, so the
    // assignment below updates the stored state.
    bool& was = padHeld_[static_cast<size_t>(ours)];
    if (now == was) continue;
    was = now;
    engine.Feed({.kind = now ? PlatformEvent::Kind::PadDown : PlatformEvent::Kind::PadUp, .button = ours});
  }
}

void SdlWindow::Handle(Engine& engine, const SDL_Event& e, bool& open) {
  using K = PlatformEvent::Kind;
  // Mouse and pointer events leave id at 0; touch events pass the finger's id.
  auto point = [&](K kind, Vector2 p, long id = 0) { engine.Feed({.kind = kind, .id = id, .point = p}); };
  switch (e.type) {
    case SDL_QUIT:
      open = false;
      engine.Feed({.kind = K::Close});
      break;
    // A phone going to the background (and coming back) is a loss of focus too.
    case SDL_APP_WILLENTERBACKGROUND:
      // The lift of a finger may never be reported once the app is in the background. Were it
      // still remembered, no later touch could become the pointer.
      hasFinger_ = false;
      engine.Feed({.kind = K::FocusLost});
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      engine.Feed({.kind = K::FocusGained});
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        open = false;
        engine.Feed({.kind = K::Close});
      }
      // The camera reads the new size in this frame's steps, not after the next draw.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Must come before screenSize, which asks the painter and would otherwise report the old
        // size.
        painter_->RefreshSize();
        engine.Feed({.kind = K::Resize, .point = screenSize()});
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Forgets the finger for the same reason as when going to the background.
        hasFinger_ = false;
        engine.Feed({.kind = K::FocusLost});
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.Feed({.kind = K::FocusGained});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Repeats are skipped so that holding F11 or Alt+Return does not flip the mode back and
      // forth. The key itself is still fed to the game below.
      if (down && !e.key.repeat &&
          (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
           (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))))
        SetFullscreen(!fullscreen_);
      const Key k = KeyFromScancode(e.key.keysym.scancode);
      // Held keys repeat; the game reads edges, so a repeat is nothing new.
      if (k != Key::Unknown && !e.key.repeat) engine.Feed({.kind = down ? K::KeyDown : K::KeyUp, .key = k});
      break;
    }
    // A touch also arrives as a synthetic mouse event; the finger events handle it.
    case SDL_MOUSEBUTTONDOWN:
      // Only the left button acts as the pointer; other buttons are dropped.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        point(K::PointerDown, FromWindow(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        point(K::PointerUp, FromWindow(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) point(K::PointerMove, FromWindow(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      // Finger positions arrive as fractions of the window, so they are scaled straight to output
      // pixels: 0.5 across 1600 is 800. The window-to-pixel scaling in FromWindow is not needed.
      const Vector2 p = FromOutput(e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh));
      const long id = static_cast<long>(e.tfinger.fingerId);
      // Worked out before the branches change hasFinger_, so the lift of the primary finger is
      // still recognised.
      const bool primary = hasFinger_ && id == primaryFinger_;
      if (e.type == SDL_FINGERDOWN) {
        point(K::TouchDown, p, id);
        // The first finger down doubles as the pointer, and its touch event is fed before the
        // pointer event. Later fingers are touches only. When the primary finger lifts, those
        // still down are not promoted; the next new finger takes over.
        if (!hasFinger_) {
          hasFinger_ = true;
          primaryFinger_ = id;
          point(K::PointerDown, p);
        }
      } else if (e.type == SDL_FINGERMOTION) {
        point(K::TouchMove, p, id);
        if (primary) point(K::PointerMove, p);
      } else {
        point(K::TouchUp, p, id);
        if (primary) {
          hasFinger_ = false;
          point(K::PointerUp, p);
        }
      }
      break;
    }
    case SDL_JOYDEVICEADDED:
      // Mapped pads come again as controller events; this only reports the rest.
      if (!SDL_IsGameController(e.jdevice.which)) OpenPad(e.jdevice.which);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here which is an instance id, so unplugging some other controller changes nothing.
      if (pad_ && e.cdevice.which == padId_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        padId_ = -1;
        // The remembered state is cleared so that the next controller starts from rest and a
        // button held on it counts as a new press. No PadUp events are fed for buttons held at
        // this moment; PadDisconnect is the only notice.
        padHeld_.fill(false);
        padStick_ = {};
        engine.Feed({.kind = K::PadDisconnect});
      }
      break;
    default:
      break;
  }
}

bool SdlWindow::PollEvents(Engine& engine) {
  engine_ = &engine;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(engine, e, open);
  // Runs after the queue is empty, so a pad added or removed in this call is already accounted
  // for, and its state is sampled once per call.
  UpdatePad(engine);
  return open;
}

void SdlWindow::Preload(const std::vector<const Sprite*>& sprites) {
  const std::string* previous = nullptr;
  for (const Sprite* s : sprites)
    if (!s->file.empty() && (!previous || s->file != *previous)) {
      painter_->Prefetch(s->file);
      previous = &s->file;
    }
}

size_t SdlWindow::preloadsPending() const { return painter_->picturesPending(); }

void SdlWindow::FinishPreloads() { painter_->FinishPrefetches(); }

void SdlWindow::Draw(Engine& engine) {
  if (engine.resources.sceneCount() != scene_) {
    scene_ = engine.resources.sceneCount();
    painter_->ReleasePictures([&](const std::string& file) { return !engine.resources.InUse(file); });
#ifdef __GLIBC__
    // Freed pictures mostly sit in the heap (glibc raises its mmap threshold
    // once a big block is freed): give their pages back now, once a scene.
    malloc_trim(0);
#endif
  }
  painter_->AdoptDecoded(kAdoptSeconds);
  painter_->BeginFrame();
  if (Scene* s = engine.scene())
    if (DrawList* list = s->findSystem<DrawList>()) list->Draw(*painter_);
  engine.DrawOverlays(*painter_);
  if (painter_->letterboxed() && !uprightHint_.empty())
    if (const Font* font = engine.resources.LoadFont("DejaVuSans-Bold"))
      painter_->DrawUnderBox(*font, uprightHint_, {1, 1, 1, 0.85f});
}

void SdlWindow::Render(Engine& engine) {
  engine_ = &engine;
  Draw(engine);
  SDL_RenderPresent(renderer_);
  if (!presented_) {
    presented_ = true;
    Log::Debug("first frame on the screen");
  }
}

bool SdlWindow::Screenshot(const std::string& file) {
  // Draws the frame again because the back buffer's contents cannot be relied on after a present.
  Draw(*engine_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Has the same pixel format as the read below, so the pixels need no conversion before saving.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  SDL_RenderSetViewport(renderer_, nullptr);  // the whole output, letterbox bands too
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  painter_->RefreshSize();
  if (!ok) Log::Error(Log::Str("cannot read the frame back: ", SDL_GetError()));
  // Saving is skipped when the read failed, and the surface is freed either way.
  ok = ok && IMG_SavePNG(shot, file.c_str()) == 0;
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
