// One frame of 40 world sprites, 30 screen images and 10 lines of text on the
// software renderer: through our DrawList and SdlPainter, against a bare SDL2
// loop copying the same textures to the same rectangles. Run under a virtual
// display: xvfb-run -a -s "-screen 0 1280x720x24" bench_render
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/DesignScreen.h"
#include "engine/Engine.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSprites = 40, kImages = 30, kTexts = 10;
constexpr int kTextSize = 20;

// A soft disc of `w` x `h` pixels, so alpha blending has work to do.
void WritePicture(const fs::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel centres map to -0.5..0.5 on both axes and 0.25 is the radius 0.5 squared, so the
      // disc touches the four sides. The corner pixel of a 96 x 96 picture gives about 0.245 +
      // 0.245 = 0.49 and stays transparent.
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      const Uint8 a = dx * dx + dy * dy < 0.25f ? 255 : 0;
      // The pitch counts bytes and may include padding, so the row step in 32-bit pixels is pitch
      // / 4, not w.
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, a);
    }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

// Both renderings take their text from here, so they draw the same strings: Line(3) is "Combo x13
// Score 3123".
std::string Line(int i) { return "Combo x" + std::to_string(10 + i) + "  Score " + std::to_string(1000 * i + 123); }

// Draws in screen coordinates with y counted up from the bottom edge. Build must have filled the
// icons and the font first: an empty list would divide by zero in the modulo, and the font is
// dereferenced unchecked.
struct ImagesLayer : engine::ScreenLayer {
  std::vector<const engine::Sprite*> icons;
  const engine::Font* font = nullptr;
  void DrawScreen(engine::Painter& p) override {
    for (int i = 0; i < kImages; ++i) {
      // Images 64 wide stand 40 apart, so neighbours overlap by 24 pixels and blend over each
      // other; the last starts at 1180 and ends at 1244.
      const float x = 20.0f + 40.0f * static_cast<float>(i), y = 20.0f + 10.0f * static_cast<float>(i % 3);
      const engine::Vector2 c[4] = {{x, y}, {x + 64, y}, {x + 64, y + 64}, {x, y + 64}};
      p.DrawQuad(icons[static_cast<size_t>(i) % icons.size()], c, engine::Color::white());
    }
    for (int i = 0; i < kTexts; ++i)
      p.DrawText(*font, kTextSize, Line(i), {30, 700 - 30.0f * static_cast<float>(i)}, engine::Color::white());
  }
};

// Holds one frame in two forms: a scene the engine draws, and a flat list of copies for plain SDL.
// A change to the layout in Build or ImagesLayer has to be repeated in BuildBare, or the two
// timings no longer compare the same picture.
struct World {
  fs::path dir = fs::temp_directory_path() / ("bandbrawl-bench-render-" + std::to_string(::getpid()));
  std::unique_ptr<engine::Engine> engine;
  // Borrowed: the engine owns the window once SetWindow has taken it.
  engine::SdlWindow* window = nullptr;
  ImagesLayer layer;
  // Empty means the benchmarks may run; Ready skips them otherwise.
  std::string error;

  // The bare loop's view of the same frame.
  struct Copy {
    SDL_Texture* texture;
    SDL_FRect dst;
    bool flip;
  };
  // In drawing order, back to front; the textures are owned by the list below.
  std::vector<Copy> copies;
  std::vector<SDL_Texture*> own;

  World() {
    fs::create_directories(dir / "art");
    const Uint8 tint[4][3] = {{240, 80, 60}, {60, 200, 90}, {70, 110, 240}, {230, 210, 60}};
    for (int i = 0; i < 4; ++i) {
      WritePicture(dir / "art" / ("fighter" + std::to_string(i) + ".png"), 96, 96, tint[i][0], tint[i][1], tint[i][2]);
      WritePicture(dir / "art" / ("icon" + std::to_string(i) + ".png"), 64, 64, tint[i][2], tint[i][1], tint[i][0]);
    }
    engine::EngineOptions o;
    o.headless = false;
    o.designSize = {DesignScreen::width, DesignScreen::height};
    o.resourceDir = dir.string();
    o.dataDir = (dir / "data").string();
    engine = std::make_unique<engine::Engine>(o);
    // SDL reads this hint when it creates a renderer, so it has to be set before the window is
    // opened.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    auto w = engine::SdlWindow::Open(*engine, {.title = "bench", .width = 1280, .height = 720}, error);
    if (!w) return;
    window = w.get();
    engine->SetWindow(std::move(w));
    if (!window->software()) error = "not the software renderer";

    // LoadNow runs Build, which sets layer.font; BuildBare reads that font's file, so it has to
    // come second.
    engine->scenes.Register(0, {"Bench", [this](engine::Scene& s) { Build(s); }, {}});
    engine->scenes.LoadNow(0);
    BuildBare();
  }
  ~World() {
    // These textures belong to the renderer of the window the engine owns, so they go before the
    // engine does. The folder goes last because the engine's data directory lies inside it.
    for (SDL_Texture* t : own) SDL_DestroyTexture(t);
    engine.reset();
    fs::remove_all(dir);
  }

  engine::Vector3 SpriteAt(int i) const {
    // Ten columns from x = -3.8 to 3.8 and four rows from y = -1.8 up to 1.5; sprite 27 is in
    // column 7, row 2, at about (2.11, 0.4).
    return {-3.8f + 7.6f * static_cast<float>(i % 10) / 9.0f, -1.8f + 1.1f * static_cast<float>(i / 10), 0};
  }

  void Build(engine::Scene& s) {
    auto* cam = s.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    for (int i = 0; i < kSprites; ++i) {
      auto* o = s.CreateObject("Fighter" + std::to_string(i));
      o->transform().SetLocalPosition(SpriteAt(i));
      auto* r = o->AddComponent<engine::SpriteRenderer>();
      r->sprite = engine->resources.LoadSprite("art/fighter" + std::to_string(i % 4));
      // Five orders against four pictures make neighbours in the drawing order differ in texture:
      // order 0 draws sprites 0, 5, 10, 15 with pictures 0, 1, 2, 3.
      r->sortingOrder = i % 5;
      r->flipX = i % 4 == 1;
    }
    for (int i = 0; i < 4; ++i) layer.icons.push_back(engine->resources.LoadSprite("art/icon" + std::to_string(i)));
    layer.font = engine->resources.LoadFont("DejaVuSans");
    s.system<engine::DrawList>().AddLayer(&layer);
  }

  void BuildBare() {
    SDL_Renderer* r = window->renderer();
    const engine::Vector2 size = window->screenSize();
    // The view is taken as 4.8 world units high, which makes 150 pixels a unit on a screen 720
    // high. At 100 picture pixels a unit, a 96-pixel fighter then comes out 144 pixels wide.
    const float ppu = size.y / 4.8f;
    // Same order as the draw list: by sorting order, then creation.
    for (int order = 0; order < 5; ++order)
      for (int i = 0; i < kSprites; ++i) {
        if (i % 5 != order) continue;
        SDL_Texture* t = IMG_LoadTexture(r, (dir / "art" / ("fighter" + std::to_string(i % 4) + ".png")).c_str());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        own.push_back(t);
        const float w = 96 * ppu / 100;
        const engine::Vector3 p = SpriteAt(i);
        // World y points up and SDL's down, hence the minus; half the width turns the centre into
        // the top left corner. Sprite 0 on a 1280 x 720 screen lands at (-2, 558).
        copies.push_back({t, {size.x / 2 + p.x * ppu - w / 2, size.y / 2 - p.y * ppu - w / 2, w, w}, i % 4 == 1});
      }
    for (int i = 0; i < kImages; ++i) {
      SDL_Texture* t = IMG_LoadTexture(r, (dir / "art" / ("icon" + std::to_string(i % 4) + ".png")).c_str());
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      own.push_back(t);
      const float x = 20.0f + 40.0f * static_cast<float>(i), y = 20.0f + 10.0f * static_cast<float>(i % 3);
      // Turns the layer's bottom edge into SDL's top edge: y = 20 on a screen 720 high becomes
      // 636.
      copies.push_back({t, {x, size.y - y - 64, 64, 64}, false});
    }
    TTF_Font* f = TTF_OpenFont(layer.font->file.c_str(), kTextSize);
    for (int i = 0; i < kTexts; ++i) {
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, Line(i).c_str(), {255, 255, 255, 255});
      SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      own.push_back(t);
      copies.push_back({t, {30, size.y - (700 - 30.0f * static_cast<float>(i)), static_cast<float>(s->w),
                            static_cast<float>(s->h)}, false});
      SDL_FreeSurface(s);
    }
    TTF_CloseFont(f);
  }
};

// Built on the first call and shared by both benchmarks, so the set-up happens once and outside
// the timed loops.
World& TheWorld() {
  static World w;
  return w;
}

bool Ready(benchmark::State& state, World& w) {
  if (w.error.empty()) return true;
  state.SkipWithError(w.error.c_str());
  return false;
}

// Arg 0: draw and flush only; arg 1: with the present to the X server.
void BM_DrawListFrame(benchmark::State& state) {
  World& w = TheWorld();
  if (!Ready(state, w)) return;
  auto& list = w.engine->scene()->system<engine::DrawList>();
  for (auto _ : state) {
    if (state.range(0)) {
      w.window->Render(*w.engine);
    } else {
      w.window->painter().BeginFrame();
      list.Draw(w.window->painter());
      // SDL may only queue the draw calls; the flush makes it carry them out inside the timed
      // iteration.
      SDL_RenderFlush(w.window->renderer());
    }
  }
}
BENCHMARK(BM_DrawListFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Replays the prepared copies with no sorting or layout work; the argument has the same meaning as
// for BM_DrawListFrame.
void BM_BareSdlFrame(benchmark::State& state) {
  World& w = TheWorld();
  if (!Ready(state, w)) return;
  SDL_Renderer* r = w.window->renderer();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const auto& c : w.copies)
      if (c.flip)
        SDL_RenderCopyExF(r, c.texture, nullptr, &c.dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
      else
        SDL_RenderCopyF(r, c.texture, nullptr, &c.dst);
    if (state.range(0))
      SDL_RenderPresent(r);
    else
      SDL_RenderFlush(r);
  }
}
BENCHMARK(BM_BareSdlFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
