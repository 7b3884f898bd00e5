#include "engine/resources/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <system_error>

namespace engine {

bool SurfaceOpaque(SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (!f->Amask) return true;
  if (f->BytesPerPixel == 4 && f->Ashift % 8 == 0 && (f->Amask >> f->Ashift) == 0xff) {
    // The alpha byte of each pixel, where it lies in memory on this machine.
    const int at = SDL_BYTEORDER == SDL_LIL_ENDIAN ? f->Ashift / 8 : 3 - f->Ashift / 8;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
      const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + at;
      for (int x = 0; x < s->w; ++x, p += 4)
        if (*p != 255) {
          opaque = false;
          break;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
  }
  // Other layouts (16-bit, 10-bit channels): read through a 32-bit copy.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  const bool opaque = SurfaceOpaque(rgba);
  SDL_FreeSurface(rgba);
  return opaque;
}

namespace {

// The texture format SDL_CreateTextureFromSurface picks for a surface without
// a palette or colour key: the surface's own when the renderer takes it, else
// the first plain one with (or without) alpha as the surface has.
Uint32 TextureFormatFor(const SDL_Surface* s, const std::vector<uint32_t>& formats) {
  if (formats.empty()) return s->format->format;
  if (std::find(formats.begin(), formats.end(), s->format->format) != formats.end()) return s->format->format;
  const bool alpha = s->format->Amask != 0;
  for (uint32_t f : formats)
    if (!SDL_ISPIXELFORMAT_FOURCC(f) && static_cast<bool>(SDL_ISPIXELFORMAT_ALPHA(f)) == alpha) return f;
  return formats.front();
}

}  // namespace

DecodedPicture PictureDecoder::Decode(const std::string& file, const std::vector<uint32_t>& formats) {
  DecodedPicture d;
  d.surface = IMG_Load(file.c_str());
  if (!d.surface) {
    d.error = IMG_GetError();
    return d;
  }
  // Paletted or colour-keyed pictures are left for SDL to convert as it does.
  if (!d.surface->format->palette && !SDL_HasColorKey(d.surface)) {
    const Uint32 want = TextureFormatFor(d.surface, formats);
    if (want != d.surface->format->format)
      if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(d.surface, want, 0)) {
        SDL_FreeSurface(d.surface);
        d.surface = converted;
      }
  }
  d.opaque = SurfaceOpaque(d.surface);
  return d;
}

PictureDecoder::PictureDecoder(std::vector<uint32_t> textureFormats) : formats_(std::move(textureFormats)) {}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  for (Job& j : jobs_)
    if (j.picture.surface) SDL_FreeSurface(j.picture.surface);
}

void PictureDecoder::Request(const std::string& file) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.file == file; })) return;
    jobs_.emplace_back().file = file;
    if (!worker_.joinable() && !noWorker_) {
#ifdef __GLIBC__
      // One heap for every thread: a page decoded here and freed on the main
      // thread then goes back where the main thread's trim (after each scene)
      // returns it to the system, not to an arena of this thread's that
      // keeps it.
      mallopt(M_ARENA_MAX, 1);
#endif
      try {
        worker_ = std::thread([this] { Work(); });
      } catch (const std::system_error&) {
        noWorker_ = true;  // a platform without threads: TakeReady decodes in its turn
      }
    }
  }
  wake_.notify_one();
}

bool PictureDecoder::Requested(const std::string& file) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.file == file; });
}

size_t PictureDecoder::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.size();
}

DecodedPicture PictureDecoder::Take(const std::string& file) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.file == file; });
    if (it != jobs_.end()) {
      if (!it->started) {
        // Not begun: quicker to decode it here than to wait behind the others.
        jobs_.erase(it);
      } else {
        finished_.wait(lock, [&] { return it->done; });
        DecodedPicture d = it->picture;
        jobs_.erase(it);
        d.fromWorker = true;
        ++inHand_;
        return d;
      }
    }
  }
  return Decode(file, formats_);
}

bool PictureDecoder::TakeReady(std::string& file, DecodedPicture& picture) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.done; });
  if (it == jobs_.end() && noWorker_ && !jobs_.empty()) {
    it = jobs_.begin();
    it->picture = Decode(it->file, formats_);
    it->done = true;
  }
  if (it == jobs_.end()) return false;
  file = it->file;
  picture = it->picture;
  jobs_.erase(it);
  if (!noWorker_) {
    picture.fromWorker = true;
    ++inHand_;
  }
  return true;
}

void PictureDecoder::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (inHand_ > 0) --inHand_;
  }
  wake_.notify_one();  // room for the next one
}

void PictureDecoder::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    auto next = jobs_.end();
    // At most kAhead pictures decoded and not yet released: each can hold tens
    // of megabytes until the painter has made its texture.
    wake_.wait(lock, [&] {
      next = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return !j.started; });
      const auto waiting = std::count_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.done; });
      return stop_ || (next != jobs_.end() && waiting + inHand_ < kAhead);
    });
    if (stop_) return;
    next->started = true;
    const std::string file = next->file;
    lock.unlock();
    DecodedPicture d = Decode(file, formats_);
    lock.lock();
    next->picture = d;  // the job stays listed while started: only Take and TakeReady erase, once done
    next->done = true;
    finished_.notify_all();
  }
}

}  // namespace engine
