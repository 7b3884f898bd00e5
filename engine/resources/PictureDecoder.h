#pragma once
// Decodes picture files (PNG through SDL_image) into surfaces ready to become
// textures, on a worker thread of its own, so that a loading scene can read a
// level's atlas pages ahead (some take 80 ms to decode) while its frames go
// on. A picture is converted on the worker to the texture format the renderer
// would pick for it (what SDL_CreateTextureFromSurface would otherwise do on
// the main thread), and checked for being fully opaque there too.
//
// Threads: the game has one thread and never sees this one. Only the painter
// talks to the decoder, from the main thread; the worker touches nothing but
// the files it reads, the surfaces it makes and its own queue (behind a
// mutex). What it hands back is a finished surface the main thread owns from
// then on. The worker starts with the first request and stops with the
// decoder; where no thread can be started, requests are decoded one a
// TakeReady on the main thread instead. With glibc every thread then shares
// the main thread's heap (M_ARENA_MAX 1), so that freed pages go back to the
// system when the window trims the heap after a scene change.
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

struct DecodedPicture {
  /// nullptr when the file could not be read (see error). Owned by the taker.
  SDL_Surface* surface = nullptr;
  /// Every pixel's alpha is full.
  bool opaque = false;
  std::string error;
  /// Decoded by the worker: give it back with PictureDecoder::Release once done with it.
  bool fromWorker = false;
};

class PictureDecoder {
 public:
  /// `textureFormats`: the renderer's texture formats (SDL_RendererInfo), best first.
  explicit PictureDecoder(std::vector<uint32_t> textureFormats);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  /// Queues `file` for the worker, unless it is queued or decoded already.
  void Request(const std::string& file);
  /// `file` is queued, being decoded or decoded and not yet taken.
  bool Requested(const std::string& file) const;
  /// The picture of `file`: waits for the worker when it was requested,
  /// decodes it here otherwise.
  DecodedPicture Take(const std::string& file);
  /// One decoded picture not yet taken (the first requested), with its file;
  /// false when none is ready.
  bool TakeReady(std::string& file, DecodedPicture& picture);
  /// Requested and not yet taken.
  size_t pending() const;
  /// The taker is done with a picture the worker decoded (its texture made):
  /// the worker may decode the next one.
  void Release();

  /// The worker decodes ahead at most this many pictures not yet taken and
  /// released: a page is tens of megabytes until its texture is made, so one
  /// at a time keeps memory where decoding on the main thread had it.
  static constexpr long kAhead = 1;
  /// The work itself, on any thread: read, convert, check.
  static DecodedPicture Decode(const std::string& file, const std::vector<uint32_t>& textureFormats);

 private:
  struct Job {
    std::string file;
    bool started = false, done = false;
    DecodedPicture picture;
  };
  void Work();

  const std::vector<uint32_t> formats_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::list<Job> jobs_;  // in request order; the worker takes the first not started
  bool stop_ = false;
  bool noWorker_ = false;  // the platform cannot start a thread
  long inHand_ = 0;        // taken from the worker and not yet released
  std::thread worker_;
};

/// True when every pixel of `surface` has full alpha; reads the alpha channel
/// in place for 8-bit channels (no copy of the picture).
bool SurfaceOpaque(SDL_Surface* surface);

}  // namespace engine
