#pragma once
// Game time. One instance lives in the Engine and survives scene changes, so
// the time scale does too.
#include <array>
#include <optional>

namespace engine {

struct Time {
  /// Multiplies real time into game time. 0 freezes physics steps, scaled
  /// waits, delayed calls and scaled tweens; per-frame steps still run.
  /// Written through the requests below; a direct write lasts until the
  /// next request changes.
  float timeScale = 1.0f;
  /// Frame time of the current loop: the scaled frame time in per-frame steps
  /// (0 at time scale 0), the fixed step's duration inside a physics step.
  float deltaTime = 0.0f;
  /// Real time of this frame, whatever the time scale.
  float unscaledDeltaTime = 0.0f;
  /// Duration of one physics step.
  float fixedDeltaTime = 0.02f;
  /// Scaled game time since the engine started, at this frame.
  double time = 0.0;
  /// Real time since the engine started, at this frame.
  double unscaledTime = 0.0;
  /// Display frames run so far (this frame included).
  long frameCount = 0;
  /// Physics steps run so far.
  long fixedStepCount = 0;
  /// True while physics steps run (component physics steps, world step, contacts).
  bool inFixedStep = false;

  /// Requests on the time scale, one per rank (the game names its ranks).
  /// The highest rank held decides timeScale, 1 while none is; ending one
  /// gives back what the others still hold.
  static constexpr int kRanks = 8;
  void Request(int rank, float scale) {
    requests_.at(static_cast<size_t>(rank)) = scale;
    Apply();
  }
  void EndRequest(int rank) {
    requests_.at(static_cast<size_t>(rank)).reset();
    Apply();
  }
  void EndAllRequests() {
    requests_ = {};
    Apply();
  }
  bool Requested(int rank) const { return requests_.at(static_cast<size_t>(rank)).has_value(); }
  /// The highest rank held, or -1.
  int TopRequest() const {
    for (int r = kRanks - 1; r >= 0; --r)
      if (requests_[static_cast<size_t>(r)]) return r;
    return -1;
  }

 private:
  void Apply() {
    const int top = TopRequest();
    timeScale = top < 0 ? 1.0f : *requests_[static_cast<size_t>(top)];
  }
  std::array<std::optional<float>, kRanks> requests_{};
};

}  // namespace engine
