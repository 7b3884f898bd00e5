#include "engine/render/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Adding a half rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

}  // namespace

namespace {

std::vector<uint32_t> TextureFormats(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return {};
  return {info.texture_formats, info.texture_formats + info.num_texture_formats};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : renderer_(renderer), formats_(TextureFormats(renderer)), decoder_(std::make_unique<PictureDecoder>(formats_)) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  RefreshSize();
}

void SdlPainter::RefreshSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  output_ = {static_cast<float>(w), static_cast<float>(h)};
  SDL_Rect box{0, 0, w, h};
  // A phone held upright: the landscape game in a box rather than squeezed.
  if (h > w) {
    // An output of 1080 by 1920 gives a box 607 high at y 656.
    box.h = w * 9 / 16;
    box.y = (h - box.h) / 2;
  }
  // SDL offsets later draws by the viewport's origin, so the other draw methods need only size_
  // and not offset_.
  SDL_RenderSetViewport(renderer_, &box);
  offset_ = {static_cast<float>(box.x), static_cast<float>(box.y)};
  size_ = {static_cast<float>(box.w), static_cast<float>(box.h)};
}

void SdlPainter::DrawUnderBox(const Font& font, std::string_view text, Color color) {
  if (!letterboxed() || text.empty()) return;
  // A box 607 high gives 43 pixel text; 12 is the floor for small windows.
  const int pixelSize = std::max(12, static_cast<int>(size_.y / 14));
  const Line* line = LineFor(font, pixelSize, text, color);
  if (!line) return;
  // The band lies outside the game box, so the whole output becomes the viewport while the hint is
  // drawn.
  SDL_RenderSetViewport(renderer_, nullptr);
  // Centres the hint in the band, or in its top part as high as the box when the band is taller,
  // which keeps it near the game.
  const float bandTop = offset_.y + size_.y, band = output_.y - bandTop;
  const SDL_FRect dst{(output_.x - static_cast<float>(line->image.width)) / 2,
                      bandTop + (std::min(band, size_.y) - static_cast<float>(line->image.height)) / 2,
                      static_cast<float>(line->image.width), static_cast<float>(line->image.height)};
  SDL_SetTextureAlphaMod(line->image.texture, Channel(color.a));
  SDL_RenderCopyF(renderer_, line->image.texture, nullptr, &dst);
  const SDL_Rect box{static_cast<int>(offset_.x), static_cast<int>(offset_.y), static_cast<int>(size_.x),
                     static_cast<int>(size_.y)};
  // Without this, whatever is drawn next would be placed from the output's corner instead of the
  // box's.
  SDL_RenderSetViewport(renderer_, &box);
}

SdlPainter::~SdlPainter() {
  for (auto& [file, t] : pictures_) Forget(t);
  for (auto& [key, l] : lines_) SDL_DestroyTexture(l.image.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

void SdlPainter::BeginFrame() {
  ++frame_;
  // Read anew at the start of a frame, so a resized window takes effect without an event reaching
  // the painter.
  RefreshSize();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // SDL clears the whole target regardless of the viewport, so the letterbox bands turn black as
  // well.
  SDL_RenderClear(renderer_);
}

SdlPainter::Texture SdlPainter::MakeTexture(const std::string& file, DecodedPicture picture) {
  Texture t;
  t.opaque = picture.opaque;
  if (SDL_Surface* s = picture.surface) {
    // An opaque picture on the software renderer is made a streaming texture
    // (the same pixels; there, a lock hands out the very pixels it draws
    // from), so that StretchOnto can read it without a copy of its own.
    const Uint32 format = s->format->format;
    if (software_ && t.opaque && !s->format->palette && !SDL_HasColorKey(s) &&
        std::find(formats_.begin(), formats_.end(), format) != formats_.end()) {
      t.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
      if (t.texture && SDL_UpdateTexture(t.texture, nullptr, s->pixels, s->pitch) == 0) {
        t.streaming = true;
      } else if (t.texture) {
        SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
      }
    }
    if (!t.texture) t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t.texture) picture.error = SDL_GetError();
    SDL_FreeSurface(s);
  }
  if (picture.fromWorker) decoder_->Release();
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_QueryTexture(t.texture, nullptr, nullptr, &t.width, &t.height);
  } else {
    Log::Error(Log::Str("cannot load picture ", file, ": ", picture.error));
  }
  return t;
}

void SdlPainter::Forget(Texture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  t = {};
}

SDL_Texture* SdlPainter::Picture(const std::string& file, int& width, int& height) {
  if (file != lastFile_) {
    auto it = pictures_.find(file);
    if (it == pictures_.end()) it = pictures_.emplace(file, MakeTexture(file, decoder_->Take(file))).first;
    lastFile_ = file;
    lastPicture_ = it->second;
  }
  width = lastPicture_.width;
  height = lastPicture_.height;
  return lastPicture_.texture;
}

void SdlPainter::Prefetch(const std::string& file) {
  if (!pictures_.count(file)) decoder_->Request(file);
}

int SdlPainter::AdoptDecoded(double budgetSeconds) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  int made = 0;
  std::string file;
  DecodedPicture picture;
  while (static_cast<double>(SDL_GetPerformanceCounter() - start) / freq < budgetSeconds &&
         decoder_->TakeReady(file, picture)) {
    if (!pictures_.count(file)) {
      pictures_.emplace(file, MakeTexture(file, picture));
      ++made;
    } else if (picture.surface) {
      SDL_FreeSurface(picture.surface);
    }
  }
  return made;
}

void SdlPainter::FinishPrefetches() {
  std::string file;
  DecodedPicture picture;
  while (decoder_->pending() > 0) {
    if (!decoder_->TakeReady(file, picture)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    if (!pictures_.count(file)) pictures_.emplace(file, MakeTexture(file, picture));
    else if (picture.surface) SDL_FreeSurface(picture.surface);
  }
}

size_t SdlPainter::picturesPending() const { return decoder_->pending(); }

void SdlPainter::ReleasePictures(const std::function<bool(const std::string&)>& unused) {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (unused(it->first)) {
      Forget(it->second);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  lastFile_.clear();
  lastPicture_ = {};
}

size_t SdlPainter::pictureCount() const {
  return static_cast<size_t>(
      std::count_if(pictures_.begin(), pictures_.end(), [](const auto& p) { return p.second.texture != nullptr; }));
}

void SdlPainter::DrawTriangles(const Sprite* sprite, const Vertex* vertices, int count) {
  if (count <= 0) return;
  // Blending at alpha 0 leaves every pixel as it was (a closed dim over the
  // whole screen cost a third of a frame on the software renderer).
  bool seen = false;
  for (int i = 0; i < count && !seen; ++i) seen = Channel(vertices[i].color.a) > 0;
  if (!seen) return;
  if (sprite && sprite->frameSize.x > 0) {  // an atlas frame: only its kept part is in the picture
    cropped_.clear();
    CropToKept(*sprite, vertices, count, cropped_);
    vertices = cropped_.data();
    count = static_cast<int>(cropped_.size());
    if (count == 0) return;
  }
  SDL_Texture* texture = nullptr;
  float u0 = 0, v0 = 0, du = 1, dv = 1;
  if (sprite && !sprite->file.empty()) {
    int w = 0, h = 0;
    texture = Picture(sprite->file, w, h);
    if (!texture) return;
    // Vertex uvs span the sprite's own rectangle; the texture holds the whole file.
    const bool whole = sprite->rect.width <= 0 || sprite->rect.height <= 0;
    u0 = whole ? 0 : sprite->rect.x / static_cast<float>(w);
    v0 = whole ? 0 : sprite->rect.y / static_cast<float>(h);
    du = whole ? 1 : sprite->rect.width / static_cast<float>(w);
    dv = whole ? 1 : sprite->rect.height / static_cast<float>(h);
  }
  // Quads come as (a b c, a c d); given as four indexed corners, SDL's software
  // renderer recognises an axis-aligned one and copies it as a rectangle
  // instead of rasterising two triangles (several times faster).
  scratch_.clear();
  indices_.clear();
  if (texture && lastPicture_.streaming && count == 6 && StretchOnto(vertices, u0, v0, du, dv)) return;
  auto add = [&](const Vertex& v) {
    SDL_Vertex o;
    o.position = {v.position.x, size_.y - v.position.y};
    o.color = ToSdl(v.color);
    // SDL refuses the whole call for a uv a rounding error outside 0..1.
    o.tex_coord = {u0 + std::clamp(v.uv.x, 0.0f, 1.0f) * du, v0 + std::clamp(v.uv.y, 0.0f, 1.0f) * dv};
    scratch_.push_back(o);
    return static_cast<int>(scratch_.size() - 1);
  };
  auto same = [](const Vertex& a, const Vertex& b) { return a.position == b.position && a.uv == b.uv && a.color == b.color; };
  // The copy keeps the picture upright: a quad turned a quarter (its first
  // edge runs across the picture but up the screen) must be rasterised.
  auto upright = [](const Vertex* q) { return (q[0].position.y == q[1].position.y) == (q[0].uv.y == q[1].uv.y); };
  const int usable = count - count % 3;  // a stray vertex or two is no triangle
  int i = 0;
  for (; i + 6 <= usable; i += 6) {
    const Vertex* q = vertices + i;
    if (same(q[0], q[3]) && same(q[2], q[4]) && upright(q)) {
      const int k[4] = {add(q[0]), add(q[1]), add(q[2]), add(q[5])};
      // SDL only takes the shortcut when the shared diagonal runs from the
      // top-left to the bottom-right corner on screen (mirrored sprites flip it).
      const SDL_FPoint p0 = scratch_[k[0]].position, p2 = scratch_[k[2]].position;
      const int s = (p2.x - p0.x) * (p2.y - p0.y) > 0 ? 0 : 1;
      indices_.insert(indices_.end(), {k[s], k[s + 1], k[s + 2], k[s], k[s + 2], k[(s + 3) % 4]});
    } else {
      for (int k = 0; k < 6; ++k) indices_.push_back(add(q[k]));
    }
  }
  for (; i < usable; ++i) indices_.push_back(add(vertices[i]));
  if (indices_.empty()) return;
  if (!texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (texture) {
    bool solid = lastPicture_.opaque;
    for (const SDL_Vertex& v : scratch_) solid = solid && v.color.a == 255;
    const SDL_BlendMode want = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_BlendMode have = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &have);
    if (have != want) SDL_SetTextureBlendMode(texture, want);
  }
  SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

// SDL's software renderer copies a scaled rectangle that crosses the edge of
// the window by stretching all of it into a temporary surface and blitting
// the part that shows: a background tile mostly off screen cost as much as a
// whole one. Here the part that shows is stretched straight onto the window's
// surface, sampling the very texels SDL's nearest stretch would (its 16.16
// steps from the middle of the first pixel), so no pixel changes; only for an
// opaque picture drawn upright, unmirrored and untinted, where SDL would copy
// it without blending.
bool SdlPainter::StretchOnto(const Vertex* q, float u0, float v0, float du, float dv) {
  auto same = [](const Vertex& a, const Vertex& b) { return a.position == b.position && a.uv == b.uv && a.color == b.color; };
  if (!same(q[0], q[3]) || !same(q[2], q[4])) return false;
  const Vertex* corners[4] = {&q[0], &q[1], &q[2], &q[5]};
  for (const Vertex* v : corners)
    if (ToSdl(v->color).r != 255 || ToSdl(v->color).g != 255 || ToSdl(v->color).b != 255 || ToSdl(v->color).a != 255)
      return false;
  // The corners as SDL gets them (the same sums as in DrawTriangles).
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  SDL_FPoint uvA{}, uvB{};
  for (const Vertex* v : corners) {
    const float x = v->position.x, y = size_.y - v->position.y;
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  int found = 0;
  for (const Vertex* v : corners) {
    const float x = v->position.x, y = size_.y - v->position.y;
    const SDL_FPoint uv{u0 + std::clamp(v->uv.x, 0.0f, 1.0f) * du, v0 + std::clamp(v->uv.y, 0.0f, 1.0f) * dv};
    if (x == x0 && y == y0) uvA = uv, found |= 1;
    if (x == x1 && y == y1) uvB = uv, found |= 2;
  }
  // An axis-aligned rectangle (two corners on each side), drawn upright.
  int onSides = 0;
  for (const Vertex* v : corners) {
    const float x = v->position.x, y = size_.y - v->position.y;
    onSides += (x == x0 || x == x1) && (y == y0 || y == y1);
  }
  if (found != 3 || onSides != 4) return false;
  const Texture& t = lastPicture_;
  // SDL_SW_RenderGeometryRaw's source rectangle, and SDL_RenderCopyF's checks.
  SDL_Rect src;
  src.x = static_cast<int>(uvA.x * static_cast<float>(t.width));
  src.y = static_cast<int>(uvA.y * static_cast<float>(t.height));
  src.w = static_cast<int>(uvB.x * static_cast<float>(t.width) - static_cast<float>(src.x));
  src.h = static_cast<int>(uvB.y * static_cast<float>(t.height) - static_cast<float>(src.y));
  if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > t.width || src.y + src.h > t.height)
    return false;  // mirrored, or cut by the texture's edge: SDL's own way
  const float fw = x1 - x0, fh = y1 - y0;
  if (x0 + fw <= 0 || y0 + fh <= 0 || x0 >= size_.x || y0 >= size_.y) return true;  // SDL draws nothing either
  // SW_QueueCopy's whole pixels, then the viewport's offset.
  SDL_Rect dst{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(fw), static_cast<int>(fh)};
  dst.x += static_cast<int>(offset_.x);
  dst.y += static_cast<int>(offset_.y);
  if (dst.w <= 0 || dst.h <= 0 || (dst.w == src.w && dst.h == src.h)) return false;
  if (SDL_GetRenderTarget(renderer_)) return false;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  // What has been queued lands first; then the surface is the one SDL draws into.
  SDL_RenderFlush(renderer_);
  SDL_Surface* out = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!out || SDL_MUSTLOCK(out) || out->format->BytesPerPixel != 4) return false;
  // Inside the window SDL stretches straight onto it already.
  if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= out->w && dst.y + dst.h <= out->h) return false;
  // What SDL's blit makes of a pixel: the same, the alpha byte dropped, or
  // red and blue swapped too.
  Uint32 from = 0;
  SDL_QueryTexture(t.texture, &from, nullptr, nullptr, nullptr);
  const Uint32 to = out->format->format;
  const bool swap = from == SDL_PIXELFORMAT_ABGR8888 && to == SDL_PIXELFORMAT_RGB888;
  const Uint32 keep = from == to ? 0xffffffffu : 0x00ffffffu;
  if (from != to && !swap && !(from == SDL_PIXELFORMAT_ARGB8888 && to == SDL_PIXELFORMAT_RGB888)) return false;
  // The part that shows: the destination cut by the viewport (the clip SDL's blit uses).
  const int cx0 = std::max(dst.x, static_cast<int>(offset_.x)), cy0 = std::max(dst.y, static_cast<int>(offset_.y));
  const int cx1 = std::min({dst.x + dst.w, static_cast<int>(offset_.x + size_.x), out->w});
  const int cy1 = std::min({dst.y + dst.h, static_cast<int>(offset_.y + size_.y), out->h});
  if (cx0 >= cx1 || cy0 >= cy1) return true;
  const Uint32 incx = (static_cast<Uint32>(src.w) << 16) / static_cast<Uint32>(dst.w);
  const Uint32 incy = (static_cast<Uint32>(src.h) << 16) / static_cast<Uint32>(dst.h);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t.texture, nullptr, &pixels, &pitch) != 0) return false;
  columns_.resize(static_cast<size_t>(cx1 - cx0));
  for (int x = cx0; x < cx1; ++x)
    columns_[static_cast<size_t>(x - cx0)] = src.x + static_cast<int>((incx / 2 + static_cast<Uint32>(x - dst.x) * incx) >> 16);
  for (int y = cy0; y < cy1; ++y) {
    const int row = src.y + static_cast<int>((incy / 2 + static_cast<Uint32>(y - dst.y) * incy) >> 16);
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + row * pitch);
    auto* o = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch) + cx0;
    if (swap)
      for (int c : columns_) {
        const Uint32 p = in[c];
        *o++ = ((p & 0xffu) << 16) | (p & 0xff00u) | ((p >> 16) & 0xffu);
      }
    else
      for (int c : columns_) *o++ = in[c] & keep;
  }
  SDL_UnlockTexture(t.texture);
  return true;
}

TTF_Font* SdlPainter::FontAt(const Font& font, int pixelSize) {
  std::string key = font.file;
  // The separator keeps a name ending in digits apart from the size after it.
  key += '\n';
  key += std::to_string(pixelSize);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    TTF_Font* f = TTF_OpenFont(font.file.c_str(), std::max(1, pixelSize));
    if (!f) Log::Error(Log::Str("cannot open font ", font.file, ": ", TTF_GetError()));
    // A font that fails to open is stored as null, so the error is logged once per file and size.
    it = fonts_.emplace(std::move(key), f).first;
  }
  return it->second;
}

Vector2 SdlPainter::MeasureText(const Font& font, int pixelSize, std::string_view line) {
  TTF_Font* f = FontAt(font, pixelSize);
  if (!f) return {};
  // An empty line still has the font's height, with width 0.
  int w = 0, h = TTF_FontHeight(f);
  if (!line.empty()) TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

const SdlPainter::Line* SdlPainter::LineFor(const Font& font, int pixelSize, std::string_view text, Color color) {
  // Alpha is left out of the key and applied as a modulation, so a fading
  // line does not fill the cache.
  const SDL_Color c = ToSdl(color);
  std::string key = font.file;
  key += '\n';
  key += std::to_string(pixelSize);
  key += '\n';
  // Packs the colour into one number: (255, 128, 0) becomes 16744448.
  key += std::to_string((c.r << 16) | (c.g << 8) | c.b);
  key += '\n';
  key += text;
  if (auto it = lines_.find(key); it != lines_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = FontAt(font, pixelSize);
  if (!f) return nullptr;
  // Rendered at full alpha, since callers set the real alpha on the texture before copying.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f, std::string(text).c_str(), {c.r, c.g, c.b, 255});
  if (!surface) return nullptr;
  Line line;
  line.image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  line.image.width = surface->w;
  line.image.height = surface->h;
  line.lastUsed = frame_;
  SDL_FreeSurface(surface);
  // Not cached, so the next draw of this line tries again.
  if (!line.image.texture) return nullptr;
  SDL_SetTextureBlendMode(line.image.texture, SDL_BLENDMODE_BLEND);
  // Makes room before inserting, so the new line cannot be the one evicted. The scan for the
  // oldest runs only on a miss with a full cache.
  if (lines_.size() >= kTextCacheCapacity) {
    auto oldest = std::min_element(lines_.begin(), lines_.end(),
                                   [](auto& a, auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    SDL_DestroyTexture(oldest->second.image.texture);
    lines_.erase(oldest);
  }
  // Points into the cache; use it before the next LineFor call, which may evict the line.
  return &lines_.emplace(std::move(key), line).first->second;
}

void SdlPainter::DrawText(const Font& font, int pixelSize, std::string_view text, Vector2 topLeft, Color color) {
  if (text.empty() || color.a <= 0) return;
  const Line* line = LineFor(font, pixelSize, text, color);
  if (!line) return;
  // Lines that differ only in alpha share a texture, so the modulation must be set before the
  // copy.
  SDL_SetTextureAlphaMod(line->image.texture, Channel(color.a));
  const SDL_FRect dst{topLeft.x, size_.y - topLeft.y, static_cast<float>(line->image.width),
                      static_cast<float>(line->image.height)};
  SDL_RenderCopyF(renderer_, line->image.texture, nullptr, &dst);
}

}  // namespace engine
