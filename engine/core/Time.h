#pragma once
// Game time. One instance lives in the Engine and survives scene changes, so
// the time scale does too.

namespace engine {

struct Time {
  /// Multiplies real time into game time. 0 freezes physics steps, scaled
  /// waits, delayed calls and scaled tweens; per-frame steps still run.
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
};

}  // namespace engine
