// The SDL window and painter in process, on SDL's dummy video driver (which
// only has the software renderer and refuses vsync).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineHarness.h"

namespace fs = std::filesystem;
using engine::Key;
using engine::Vector2;

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// A w x h picture, left half white, right half green: shows which way a sprite faces.
void WriteHalves(const fs::path& file, int w, int h) {
  SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(halves, nullptr, SDL_MapRGBA(halves->format, 255, 255, 255, 255));
  const SDL_Rect right{w / 2, 0, w - w / 2, h};
  SDL_FillRect(halves, &right, SDL_MapRGBA(halves->format, 0, 255, 0, 255));
  IMG_SavePNG(halves, file.c_str());
  SDL_FreeSurface(halves);
}

// A resource folder with one 1x1 white picture, and a dummy-driver window on it.
struct WindowFixture : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("bandbrawl-render-" + std::to_string(::getpid()));
  std::unique_ptr<engine::Engine> engine;
  engine::SdlWindow* window = nullptr;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    fs::create_directories(dir);
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    IMG_SavePNG(white, (dir / "white.png").c_str());
    SDL_FreeSurface(white);
    WriteHalves(dir / "halves.png", 2, 1);

    auto o = testing_support::HeadlessOptions();
    o.headless = false;
    o.resourceDir = dir.string();
    engine = std::make_unique<engine::Engine>(o);
    std::string error;
    auto w = engine::CreateWindow(*engine, {.title = "test", .width = 854, .height = 480}, error);
    ASSERT_TRUE(w) << error;
    window = dynamic_cast<engine::SdlWindow*>(w.get());
    ASSERT_NE(window, nullptr);
    engine->SetWindow(std::move(w));
  }
  void TearDown() override {
    engine.reset();
    fs::remove_all(dir);
  }

  engine::SpriteRenderer* Block(engine::Scene& s, engine::Vector3 at, engine::Color c, int order) {
    auto* o = s.CreateObject("Block");
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale({100, 100, 1});  // the 1 px picture becomes one unit
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine->resources.LoadSprite("white");
    r->color = c;
    r->sortingOrder = order;
    return r;
  }

  // Drains what the driver queued at start-up (shown, focus) into the input.
  void Poll() {
    engine->input.BeginFrame();
    window->PollEvents(*engine);
  }
};

// Pixel at (x, y), y from the top as in the file.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b;
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 p = 0;
  std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_GetRGB(p, s->format, &r, &g, &b);
  return {r, g, b};
}

// Draws white text in the top-left corner.
struct Caption : engine::ScreenLayer {
  const engine::Font* font;
  void DrawScreen(engine::Painter& p) override { p.DrawText(*font, 32, "Brawl", {10, 470}, engine::Color::white()); }
};

TEST_F(WindowFixture, ScreenshotShowsSpritesBlendedInOrderAndText) {
  Caption caption;
  caption.font = engine->resources.LoadFont("DejaVuSans");
  ASSERT_NE(caption.font, nullptr);
  engine->scenes.Register(0, {"T", [&](engine::Scene& s) {
                                auto* cam = s.CreateObject("Main Camera");
                                cam->tag = "MainCamera";
                                cam->transform().SetLocalPosition({0, 0, -10});
                                cam->AddComponent<engine::Camera>();
                                // A half-clear blue block drawn over the left half of an opaque red one.
                                Block(s, {-0.5f, 0, 0}, {0, 0, 1, 0.5f}, 2);
                                Block(s, {0, 0, 0}, {1, 0, 0, 1}, 1);
                                s.system<engine::DrawList>().AddLayer(&caption);
                              }, {}});
  engine->scenes.LoadNow(0);
  engine->Frame(1 / 60.f);
  EXPECT_EQ(window->screenSize(), (Vector2{854, 480}));
  EXPECT_TRUE(window->software());

  const std::string file = (dir / "shot.png").string();
  ASSERT_TRUE(window->Screenshot(file));
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 854);
  EXPECT_EQ(shot->h, 480);
  // Red block: world x -0.5..0.5 is screen x 377..477; blue covers 327..427.
  EXPECT_EQ(PixelAt(shot, 460, 240), (Rgb{255, 0, 0}));
  const Rgb both = PixelAt(shot, 400, 240);
  EXPECT_NEAR(both.r, 128, 2);
  EXPECT_NEAR(both.b, 128, 2);
  const Rgb blueOnBlack = PixelAt(shot, 340, 240);
  EXPECT_NEAR(blueOnBlack.r, 0, 1);
  EXPECT_NEAR(blueOnBlack.b, 128, 2);
  EXPECT_EQ(PixelAt(shot, 700, 400), (Rgb{0, 0, 0}));
  // Somewhere in the caption's box a pixel is lit.
  bool lit = false;
  for (int y = 10; y < 50 && !lit; ++y)
    for (int x = 10; x < 110 && !lit; ++x) lit = PixelAt(shot, x, y).r > 128;
  EXPECT_TRUE(lit);
  SDL_FreeSurface(shot);
  engine->scene()->system<engine::DrawList>().RemoveLayer(&caption);
}

// Mirrored sprites must stay mirrored when the software renderer turns a quad into a plain copy.
TEST_F(WindowFixture, MirroredSpritesShowTheirPictureMirrored) {
  struct Case {
    const char* what;
    bool flipX;
    engine::Vector3 scale, euler;
    bool greenOnLeft;
  };
  const Case cases[] = {
      {"plain", false, {100, 100, 1}, {}, false},
      {"flipX", true, {100, 100, 1}, {}, true},
      {"negative x scale", false, {-100, 100, 1}, {}, true},
      {"flipX and negative scale", true, {-100, 100, 1}, {}, false},
      {"y rotation 180", false, {100, 100, 1}, {0, 180, 0}, true},
  };
  engine->scenes.Register(0, {"T", [&](engine::Scene& s) {
                                s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
                                float y = -2;
                                for (const Case& c : cases) {
                                  auto* o = s.CreateObject(c.what);
                                  o->transform().SetLocalPosition({0, y += 0.8f, 0});
                                  o->transform().SetLocalScale(c.scale);
                                  o->transform().SetLocalEulerAngles(c.euler);
                                  auto* r = o->AddComponent<engine::SpriteRenderer>();
                                  r->sprite = engine->resources.LoadSprite("halves");
                                  r->flipX = c.flipX;
                                }
                              }, {}});
  engine->scenes.LoadNow(0);
  engine->Frame(1 / 60.f);
  const std::string file = (dir / "mirror.png").string();
  ASSERT_TRUE(window->Screenshot(file));
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr);
  float y = -2;
  for (const Case& c : cases) {
    // The sprite spans world x -1..1: screen x 327..527; its row is at world y.
    const int row = 240 - static_cast<int>((y += 0.8f) * 100);
    const Rgb left = PixelAt(shot, 377, row), right = PixelAt(shot, 477, row);
    const Rgb green{0, 255, 0}, white{255, 255, 255};
    EXPECT_EQ(left, c.greenOnLeft ? green : white) << c.what;
    EXPECT_EQ(right, c.greenOnLeft ? white : green) << c.what;
  }
  SDL_FreeSurface(shot);
}

// A quarter turn makes a quad that is axis-aligned again, which the software
// renderer copied as a plain rectangle, unturned: the tutorial's side arrows
// pointed up instead of at their control.
TEST_F(WindowFixture, AQuarterTurnedSpriteIsDrawnTurned) {
  struct Case {
    float turn;
    bool greenOnTop;
  } cases[] = {{90, true}, {-90, false}, {270, false}};
  // Twenty by ten: the rasteriser samples a two-pixel picture's left texel only.
  WriteHalves(dir / "wide_halves.png", 20, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    engine->scenes.Register(0, {"T", [&](engine::Scene& s) {
                                  s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
                                  auto* o = s.CreateObject("turned");
                                  o->transform().SetLocalScale({10, 10, 1});
                                  o->transform().SetLocalEulerAngles({0, 0, c.turn});
                                  o->AddComponent<engine::SpriteRenderer>()->sprite = engine->resources.LoadSprite("wide_halves");
                                }, {}});
    engine->scenes.LoadNow(0);
    engine->Frame(1 / 60.f);
    const std::string file = (dir / "turned.png").string();
    ASSERT_TRUE(window->Screenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    // The 2 x 1 unit picture stands 1 unit wide and 2 tall around the middle of the screen.
    const Rgb top = PixelAt(shot, 427, 190), bottom = PixelAt(shot, 427, 290);
    const Rgb green{0, 255, 0}, white{255, 255, 255};
    EXPECT_EQ(top, c.greenOnTop ? green : white);
    EXPECT_EQ(bottom, c.greenOnTop ? white : green);
    SDL_FreeSurface(shot);
  }
}

// Fans and odd counts (a dial, a stick's ring) must draw every whole triangle.
TEST_F(WindowFixture, TrianglesOutsideQuadsAreAllDrawn) {
  engine::SdlPainter& p = window->painter();
  p.BeginFrame();
  std::vector<engine::Vertex> v;
  for (int t = 0; t < 3; ++t) {
    const float x = 100.0f + 200.0f * static_cast<float>(t);
    for (Vector2 at : {Vector2{x, 100}, Vector2{x + 100, 100}, Vector2{x + 50, 200}})
      v.push_back({at, {}, {1, 1, 0, 1}});
  }
  v.push_back({{0, 0}, {}, {1, 1, 1, 1}});  // a stray vertex is ignored
  p.DrawTriangles(nullptr, v.data(), static_cast<int>(v.size()));
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 854, 480, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch), 0);
  for (int t = 0; t < 3; ++t) EXPECT_EQ(PixelAt(frame, 150 + 200 * t, 480 - 130), (Rgb{255, 255, 0})) << "triangle " << t;
  EXPECT_EQ(PixelAt(frame, 50, 240), (Rgb{0, 0, 0}));
  SDL_FreeSurface(frame);
}

// A cooldown cover: a textured fan from the centre, two thirds of the way
// round clockwise from the top, drawn whole and nowhere else, even with a uv
// a rounding error below 0 as the fill's corners give.
TEST_F(WindowFixture, ARadialFanIsDrawnWhole) {
  engine::SdlPainter& p = window->painter();
  p.BeginFrame();
  const Vector2 c{427, 240};
  const Vector2 rim[] = {{427, 340}, {527, 340}, {527, 140}, {327, 140}, {327, 190}};  // top, corners, 2/3 round
  std::vector<engine::Vertex> v;
  auto vertex = [&](Vector2 at) {
    const float u = at.x == 327 ? -1e-7f : (at.x - 327) / 200;
    return engine::Vertex{at, {u, 1 - (at.y - 140) / 200}, {1, 1, 0, 1}};
  };
  for (size_t i = 0; i + 1 < std::size(rim); ++i)
    for (Vector2 at : {c, rim[i], rim[i + 1]}) v.push_back(vertex(at));
  p.DrawTriangles(engine->resources.LoadSprite("white"), v.data(), static_cast<int>(v.size()));
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 854, 480, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch), 0);
  auto at = [&](float x, float y) { return PixelAt(frame, static_cast<int>(x), 480 - static_cast<int>(y)); };
  const Rgb yellow{255, 255, 0}, black{0, 0, 0};
  EXPECT_EQ(at(480, 300), yellow) << "top right";
  EXPECT_EQ(at(480, 180), yellow) << "bottom right";
  EXPECT_EQ(at(380, 160), yellow) << "bottom left";
  EXPECT_EQ(at(340, 230), black) << "left, past the sweep";
  EXPECT_EQ(at(380, 300), black) << "top left, not reached";
  SDL_FreeSurface(frame);
}

TEST_F(WindowFixture, TextCacheStaysBoundedAndMeasures) {
  const engine::Font* font = engine->resources.LoadFont("DejaVuSans");
  engine::SdlPainter& p = window->painter();
  const Vector2 small = p.MeasureText(*font, 16, "Brawl");
  const Vector2 large = p.MeasureText(*font, 32, "Brawl");
  EXPECT_GT(small.x, 0);
  EXPECT_GT(large.x, small.x * 1.5f);
  EXPECT_GT(large.y, small.y * 1.5f);
  for (int i = 0; i < static_cast<int>(engine::SdlPainter::kTextCacheCapacity) + 40; ++i) {
    p.BeginFrame();
    p.DrawText(*font, 16, "combo " + std::to_string(i), {0, 480}, engine::Color::white());
  }
  EXPECT_EQ(p.textCacheSize(), engine::SdlPainter::kTextCacheCapacity);
  // Fading the same line does not add entries.
  const size_t before = p.textCacheSize();
  for (float a : {1.0f, 0.6f, 0.2f}) p.DrawText(*font, 16, "combo 0", {0, 480}, {1, 1, 1, a});
  EXPECT_EQ(p.textCacheSize(), before);
}

TEST_F(WindowFixture, ATouchCountsOnceAndLeadsThePointer) {
  Poll();
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  SDL_PushEvent(&finger);
  SDL_Event synthetic{};
  synthetic.type = SDL_MOUSEBUTTONDOWN;
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  synthetic.button.button = SDL_BUTTON_LEFT;
  synthetic.button.x = 600;
  synthetic.button.y = 10;
  SDL_PushEvent(&synthetic);
  Poll();
  const auto& in = engine->input;
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), (Vector2{213.5f, 120}));
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touches()[0].fingerId, 7);

  // A second finger is a touch but not the pointer; lifting the first releases it.
  finger.tfinger.fingerId = 8;
  finger.tfinger.x = 0.9f;
  SDL_PushEvent(&finger);
  Poll();
  EXPECT_EQ(in.touches().size(), 2u);
  EXPECT_EQ(in.pointerPosition(), (Vector2{213.5f, 120}));
  finger.type = SDL_FINGERUP;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.5f;
  SDL_PushEvent(&finger);
  Poll();
  EXPECT_TRUE(in.pointerUp());
  EXPECT_EQ(in.pointerPosition(), (Vector2{427, 120}));
}

// An upright window letterboxes: the game sees a 16:9 box across the middle,
// a press maps into it, the bands stay black and carry the hint.
TEST_F(WindowFixture, AnUprightWindowShowsTheGameInALandscapeBox) {
  std::string error;
  auto w = engine::CreateWindow(*engine, {.title = "upright", .width = 480, .height = 854, .uprightHint = "Turn me"}, error);
  ASSERT_TRUE(w) << error;
  window = dynamic_cast<engine::SdlWindow*>(w.get());
  engine->SetWindow(std::move(w));
  EXPECT_EQ(window->screenSize(), (Vector2{480, 270}));
  Poll();
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = 240;
  mouse.button.y = 292 + 10;  // 10 px under the box's top edge
  SDL_PushEvent(&mouse);
  Poll();
  EXPECT_EQ(engine->input.pointerPosition(), (Vector2{240, 260}));

  engine->scenes.Register(0, {"T", [&](engine::Scene& s) {
                                auto* cam = s.CreateObject("Main Camera");
                                cam->tag = "MainCamera";
                                cam->transform().SetLocalPosition({0, 0, -10});
                                cam->AddComponent<engine::Camera>();
                                Block(s, {0, 0, 0}, {1, 0, 0, 1}, 1)->transform().SetLocalScale({100, 100, 1});
                              }, {}});
  engine->scenes.LoadNow(0);
  engine->Frame(1 / 60.f);
  const fs::path png = dir / "upright.png";
  ASSERT_TRUE(window->Screenshot(png.string()));
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 480);
  EXPECT_EQ(shot->h, 854);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(PixelAt(rgba, 240, 427), (Rgb{255, 0, 0})) << "the game's middle at the window's middle";
  EXPECT_EQ(PixelAt(rgba, 240, 100), (Rgb{0, 0, 0})) << "the band above";
  bool hint = false;
  for (int y = 563; y < 854 && !hint; ++y)
    for (int x = 0; x < 480 && !hint; ++x) hint = PixelAt(rgba, x, y).r > 128;
  EXPECT_TRUE(hint) << "the hint under the box";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  EXPECT_EQ(window->screenSize(), (Vector2{480, 270})) << "still boxed after the read-back";
}

TEST_F(WindowFixture, MouseKeysFocusAndClose) {
  Poll();
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.which = 0;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = 100;
  mouse.button.y = 80;
  SDL_PushEvent(&mouse);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_PushEvent(&key);
  Poll();
  EXPECT_TRUE(engine->input.pointerDown());
  EXPECT_EQ(engine->input.pointerPosition(), (Vector2{100, 400}));  // y flipped to bottom-left
  EXPECT_TRUE(engine->input.GetKeyDown(Key::A));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  Poll();
  EXPECT_FALSE(engine->hasFocus);
  EXPECT_FALSE(engine->input.GetKey(Key::A));
  EXPECT_FALSE(engine->input.pointerHeld());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  Poll();
  EXPECT_TRUE(engine->hasFocus);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine->input.BeginFrame();
  EXPECT_FALSE(window->PollEvents(*engine));
}

TEST_F(WindowFixture, F11AndAltEnterToggleFullscreen) {
  Poll();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F11;
  SDL_PushEvent(&key);
  Poll();
  EXPECT_TRUE(window->fullscreen());
  key.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&key);  // Enter alone is a game key
  Poll();
  EXPECT_TRUE(window->fullscreen());
  EXPECT_TRUE(engine->input.GetKeyDown(Key::Return));
  key.key.keysym.mod = KMOD_LALT;
  key.key.repeat = 1;  // a held key's repeats do not toggle back and forth
  SDL_PushEvent(&key);
  Poll();
  EXPECT_TRUE(window->fullscreen());
  key.key.repeat = 0;
  SDL_PushEvent(&key);
  Poll();
  EXPECT_FALSE(window->fullscreen());
}

// SDL's virtual joysticks stand in for a plugged-in pad.
TEST_F(WindowFixture, GameControllerFeedsStickAndButtonsAndUnmappedPadsAreLogged) {
  // The dummy driver's window never has focus, and SDL drops pad input without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  testing_support::LogCapture log;
  const int wheel = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_WHEEL, 2, 2, 0);
  Poll();
  EXPECT_FALSE(engine->input.padConnected());
  EXPECT_TRUE(log.Contains("no controller mapping"));

  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  Poll();
  ASSERT_TRUE(engine->input.padConnected());
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3000);    // a drift inside the dead zone
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  Poll();
  EXPECT_NEAR(engine->input.padStick().x, 0, 0.02);
  EXPECT_NEAR(engine->input.padStick().y, 1, 0.02);
  EXPECT_TRUE(engine->input.GetPadButtonDown(engine::PadButton::South));
  EXPECT_FALSE(engine->input.GetPadButton(engine::PadButton::East));

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  Poll();
  EXPECT_FALSE(engine->input.padConnected());
  EXPECT_FALSE(engine->input.GetPadButton(engine::PadButton::South));
  SDL_JoystickDetachVirtual(wheel);
}

TEST(SdlInputMapping, Scancodes) {
  const std::pair<SDL_Scancode, Key> cases[] = {
      {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_Z, Key::Z},          {SDL_SCANCODE_1, Key::Num1},
      {SDL_SCANCODE_9, Key::Num9},        {SDL_SCANCODE_0, Key::Num0},       {SDL_SCANCODE_KP_ENTER, Key::Return},
      {SDL_SCANCODE_AC_BACK, Key::Escape}, {SDL_SCANCODE_RSHIFT, Key::RightShift}, {SDL_SCANCODE_LEFT, Key::Left},
      {SDL_SCANCODE_F11, Key::F11},       {SDL_SCANCODE_F5, Key::F5},        {SDL_SCANCODE_KP_7, Key::Keypad7},
      {SDL_SCANCODE_COMMA, Key::Comma},   {SDL_SCANCODE_PRINTSCREEN, Key::Unknown},
  };
  for (auto [sc, key] : cases) EXPECT_EQ(engine::KeyFromScancode(sc), key) << SDL_GetScancodeName(sc);
  // Every key the game knows goes to its scancode and back (bindings are saved as scancodes).
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    const int sc = engine::ScancodeFromKey(static_cast<Key>(k));
    EXPECT_NE(sc, SDL_SCANCODE_UNKNOWN) << engine::KeyName(static_cast<Key>(k));
    EXPECT_EQ(engine::KeyFromScancode(sc), static_cast<Key>(k)) << engine::KeyName(static_cast<Key>(k));
  }
}

TEST(SdlInputMapping, PadStickDeadZoneAndDPad) {
  struct Case {
    float x, y;
    bool up, down, left, right;
    Vector2 expected;
  };
  const Case cases[] = {
      {0.2f, -0.1f, false, false, false, false, {0, 0}},      // inside the dead zone
      {0.625f, 0, false, false, false, false, {0.5f, 0}},     // half of the travel beyond it
      {0.2f, -1, false, false, false, false, {0, 1}},         // drift is dropped per axis
      {-1, 0.625f, false, false, false, false, {-1, -0.5f}},
      {0, -1, false, false, false, false, {0, 1}},            // SDL's y is down
      {1, 0, false, false, true, false, {-1, 0}},             // the d-pad wins over the stick
      {0, 0, true, false, false, true, {1, 1}},               // d-pad diagonal
      {0.625f, 0, false, false, true, true, {0.5f, 0}},       // opposite d-pad directions cancel
  };
  for (const Case& c : cases) {
    const Vector2 v = engine::PadStickFrom(c.x, c.y, c.up, c.down, c.left, c.right);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5) << c.x << "," << c.y;
    EXPECT_NEAR(v.y, c.expected.y, 1e-5) << c.x << "," << c.y;
  }
}

}  // namespace

namespace {

// An 8 x 8 frame, clear but for a red 2 x 3 block with a green pixel at
// (3, 2): once as a whole picture, once cut down to that block in an atlas page.
void WriteWholeAndCutFrame(const fs::path& dir) {
  auto save = [&](int w, int h, int bx, int by, const fs::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const SDL_Rect block{bx, by, 2, 3}, corner{bx, by, 1, 1};
    SDL_FillRect(s, &block, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
  };
  save(8, 8, 3, 2, dir / "whole.png");
  save(6, 5, 2, 1, dir / "cut-0.png");  // the block with a clear pixel around, at (1, 0) of the page
  std::ofstream(dir / "cut.atlas") << "frame 0 1 0 4 5 2 1 8 8 0.5 0.5\n";
}

}  // namespace

// A frame cut down to its visible part draws the same pixels where the whole
// frame would, plain, mirrored or upside down (copied as rectangles); tilted
// (rasterised as triangles) an edge may move by a pixel, no more.
TEST_F(WindowFixture, ACutFrameDrawsAsTheWholeFrame) {
  WriteWholeAndCutFrame(dir);
  struct Case {
    const char* what;
    engine::Vector3 scale;
    float angle;
    bool exact;
  };
  const Case cases[] = {{"plain", {4, 4, 1}, 0, true},
                        {"mirrored", {-4, 4, 1}, 0, true},
                        {"upside down", {4, 4, 1}, 180, true},
                        {"tilted", {4, 4, 1}, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> shots;
    for (const char* sprite : {"whole", "cut/frame"}) {
      engine->scenes.Register(0, {"T", [&](engine::Scene& s) {
                                    s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
                                    auto* o = s.CreateObject("Frame");
                                    o->transform().SetLocalScale(c.scale);
                                    o->transform().SetLocalEulerAngles({0, 0, c.angle});
                                    o->AddComponent<engine::SpriteRenderer>()->sprite =
                                        engine->resources.LoadSprite(sprite);
                                  }, {}});
      engine->scenes.LoadNow(0);
      engine->Frame(1 / 60.f);
      shots.push_back((dir / (std::string(c.what) + (sprite[0] == 'w' ? "-whole.png" : "-cut.png"))).string());
      ASSERT_TRUE(window->Screenshot(shots.back()));
    }
    SDL_Surface* a = IMG_Load(shots[0].c_str());
    SDL_Surface* b = IMG_Load(shots[1].c_str());
    ASSERT_TRUE(a && b);
    int differ = 0, moved = 0, lit = 0;
    for (int y = 1; y + 1 < a->h; ++y)
      for (int x = 1; x + 1 < a->w; ++x) {
        lit += PixelAt(a, x, y).r > 0 || PixelAt(a, x, y).g > 0;
        if (PixelAt(a, x, y) == PixelAt(b, x, y)) continue;
        ++differ;
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            near = near || PixelAt(a, x, y) == PixelAt(b, x + dx, y + dy) || PixelAt(b, x, y) == PixelAt(a, x + dx, y + dy);
        moved += near;
      }
    EXPECT_GT(lit, 0);
    if (c.exact) {
      EXPECT_EQ(lit, 8 * 12) << "the 2 x 3 block at 4 screen pixels a picture pixel";
      EXPECT_EQ(differ, 0);
    } else {
      EXPECT_EQ(moved, differ) << "a pixel that differs has its match a pixel away";
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
  }
}

// Pictures a new scene does not ask for are let go at its first draw (kept
// ones stay), and come back when a later scene draws them; a loading
// scene's read-ahead is kept for the scene it loads.
TEST_F(WindowFixture, ANewSceneLetsGoOfPicturesItDoesNotUse) {
  fs::create_directories(dir / "ahead");
  fs::copy_file(dir / "white.png", dir / "ahead" / "w.png");
  engine->resources.KeepAcrossScenes({"halves"});
  auto draws = [&](std::vector<std::string> sprites) {
    return [this, sprites](engine::Scene& s) {
      s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
      for (const auto& name : sprites)
        s.CreateObject(name)->AddComponent<engine::SpriteRenderer>()->sprite = engine->resources.LoadSprite(name);
    };
  };
  engine->scenes.Register(0, {"Both", draws({"white", "halves"}), {}});
  engine->scenes.Register(1, {"None", draws({}), {}});
  engine->scenes.Register(2, {"Ahead", draws({}), {"ahead"}});
  engine->scenes.LoadNow(0);
  engine->Frame(1 / 60.f);
  EXPECT_EQ(window->painter().pictureCount(), 2u);
  engine->scenes.LoadNow(1);
  engine->Frame(1 / 60.f);
  EXPECT_EQ(window->painter().pictureCount(), 1u) << "only the kept picture stays";
  engine->scenes.LoadNow(0);
  engine->Frame(1 / 60.f);
  EXPECT_EQ(window->painter().pictureCount(), 2u) << "loaded again when drawn";

  engine->scenes.LoadNow(1);
  auto op = engine->scenes.LoadSceneAsync(2);
  for (int i = 0; i < 10 && !op->isDone(); ++i) engine->Frame(1 / 60.f);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(engine->scenes.currentIndex(), 2);
  engine->Frame(1 / 60.f);  // the new scene's first frame on the screen
  EXPECT_EQ(window->painter().pictureCount(), 2u) << "the kept picture and the one read ahead";
}

// GL drawn by the CPU is told from a GPU's by the renderer's name alone.
TEST(RendererChoice, KnowsTheRasterisersThatRunOnTheCpu) {
  struct Case {
    const char* glRenderer;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"Mesa X11 Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::CpuRasteriser(c.glRenderer), c.cpu) << c.glRenderer;
}

// Pictures read ahead become textures in the frames' draws, a few a frame,
// and draw like any other; a block at alpha 0 draws nothing.
TEST_F(WindowFixture, PreloadedPicturesBecomeTexturesAndDrawAsLoadedOnes) {
  WriteHalves(dir / "wide.png", 64, 8);
  const engine::Sprite* halves = engine->resources.LoadSprite("halves");
  const engine::Sprite* wide = engine->resources.LoadSprite("wide");
  engine->scenes.Register(0, {"T", [&](engine::Scene& s) {
                                auto* cam = s.CreateObject("Main Camera");
                                cam->tag = "MainCamera";
                                cam->transform().SetLocalPosition({0, 0, -10});
                                cam->AddComponent<engine::Camera>();
                                Block(s, {0, 0, 0}, {1, 1, 1, 1}, 1)->sprite = halves;
                                Block(s, {0, 0, 0}, {0, 0, 1, 0}, 2);  // clear: the halves show through
                              }, {}});
  engine->scenes.LoadNow(0);
  window->Preload({halves, wide, halves});
  EXPECT_GE(window->preloadsPending(), 1u);
  for (int i = 0; i < 200 && window->preloadsPending() > 0; ++i) {
    engine->Frame(1 / 60.f);
    SDL_Delay(1);
  }
  EXPECT_EQ(window->preloadsPending(), 0u);
  EXPECT_EQ(window->painter().pictureCount(), 2u) << "each file once";
  window->Preload({wide});
  EXPECT_EQ(window->preloadsPending(), 0u) << "a picture with a texture is not read again";
  const std::string file = (dir / "shot.png").string();
  ASSERT_TRUE(window->Screenshot(file));
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr);
  // The two-pixel picture spans screen x 327..527: white on its left half, green on its right.
  EXPECT_EQ(PixelAt(shot, 400, 240), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(shot, 460, 240), (Rgb{0, 255, 0}));
  SDL_FreeSurface(shot);
}

// An opaque picture stretched across the window's edges is drawn straight
// onto the window by the painter; every pixel must be the one SDL's own copy
// (through its temporary surface) gives.
TEST_F(WindowFixture, AnOpaquePictureAcrossTheEdgesMatchesSdlsOwnCopyPixelForPixel) {
  // A picture without alpha (as the backgrounds are) and one with all of it full.
  for (Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32}) {
    SDL_Surface* ramp = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, format);
    for (int y = 0; y < ramp->h; ++y)
      for (int x = 0; x < ramp->w; ++x) {
        const Uint32 p = SDL_MapRGBA(ramp->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 11),
                                     static_cast<Uint8>((x * y) % 251), 255);
        std::memcpy(static_cast<Uint8*>(ramp->pixels) + y * ramp->pitch + x * ramp->format->BytesPerPixel, &p,
                    ramp->format->BytesPerPixel);
      }
    IMG_SavePNG(ramp, (dir / (format == SDL_PIXELFORMAT_RGB24 ? "ramp24.png" : "ramp32.png")).c_str());
    SDL_FreeSurface(ramp);
  }
  SDL_Renderer* r = window->renderer();
  engine::SdlPainter& painter = window->painter();
  struct Case {
    const char* what;
    float x, y, w, h;  // screen rectangle, top-left origin
  } cases[] = {
      {"over the left and top", -13.3f, -7.6f, 400.2f, 250.9f},
      {"over the right and bottom", 611.7f, 301.2f, 511.0f, 333.3f},
      {"over all four", -40.5f, -19.25f, 940.7f, 530.1f},
      {"mostly off the right", 840.2f, 10.0f, 300.0f, 200.0f},
  };
  auto read = [&](std::vector<Uint32>& out) {
    out.assign(854 * 480, 0);
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), 854 * 4), 0);
  };
  for (const char* picture : {"ramp24", "ramp32"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(picture) + ", " + c.what);
      const engine::Sprite* sprite = engine->resources.LoadSprite(picture);
      painter.BeginFrame();
      const engine::Vector2 corners[4] = {
          {c.x, 480 - (c.y + c.h)}, {c.x + c.w, 480 - (c.y + c.h)}, {c.x + c.w, 480 - c.y}, {c.x, 480 - c.y}};
      painter.DrawQuad(sprite, corners, engine::Color::white());
      std::vector<Uint32> ours, sdls;
      read(ours);
      int w = 0, h = 0;
      SDL_Texture* texture = painter.Picture(sprite->file, w, h);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      // The rectangle SDL gets from the painter's corners (y flipped there and back).
      const float top = 480 - corners[3].y, bottom = 480 - corners[0].y;
      const SDL_FRect dst{corners[0].x, top, corners[1].x - corners[0].x, bottom - top};
      SDL_RenderCopyF(r, texture, nullptr, &dst);
      read(sdls);
      int differ = 0;
      for (size_t i = 0; i < ours.size(); ++i) differ += ours[i] != sdls[i];
      EXPECT_EQ(differ, 0);
    }
  }
}
