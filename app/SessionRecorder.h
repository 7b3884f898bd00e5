#pragma once
// Writes a session as an input script that --replay plays back: first the
// session (seed, scene, level, screen, host answer, the data folder's
// documents as they were at the start), then every platform event the game
// saw with its frame, each frame's real length where it is not the fixed
// 1/60 s, and at the end the number of frames run.
#include <cstdint>
#include <fstream>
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
  /// Opens `path` and writes the session; false (and `error`) if it cannot.
  bool Open(const std::string& path, const Session& session, std::string& error);
  /// Hooks the engine: its platform events go to the file.
  void Attach(engine::Engine& engine);
  /// Before frame `frame` runs with real length `dt`.
  void FrameLength(long frame, float dt);
  /// The run is over after `frames` frames.
  bool Close(long frames);

 private:
  void Write(const std::string& line);
  std::ofstream out_;
};

}  // namespace bandbrawl
