#pragma once
// Writes a session as an input script that --replay plays back: first the
// session (seed, scene, level, screen, host answer, the game's documents in
// the data folder as they were at the start), then every platform event the
// game saw with its frame, each frame's real length where it is not the fixed
// 1/60 s, and at the end the number of frames run.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/input/PlatformEvent.h"

namespace engine {
class Engine;
}

namespace bandbrawl {

class SessionRecorder {
 public:
  struct Session {
    uint64_t seed = 1;
    int scene = 0;
    std::optional<int> level;
    engine::Vector2 screen;
    std::string hostAnswer;
    std::string dataDir;
    bool dev = false;
  };
  SessionRecorder() = default;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;
  ~SessionRecorder();
  /// Opens `path` and writes the session; false and `error` (naming the file
  /// and the reason) if it cannot.
  bool Open(const std::string& path, const Session& session, std::string& error);
  /// Hooks the engine: its platform events go to the file.
  void Attach(engine::Engine& engine);
  /// Before frame `frame` runs with real length `dt`.
  void FrameLength(long frame, float dt);
  /// The run is over after `frames` frames. False and `error` when some of
  /// the recording could not be written.
  bool Close(long frames, std::string& error);

 private:
  void Write(const std::string& line);
  std::string Problem() const;
  std::FILE* out_ = nullptr;
  std::string path_;
  int error_ = 0;  // the first failed write's errno
};

}  // namespace bandbrawl
