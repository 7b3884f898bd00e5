/*
 * Eases a value toward a target like a critically damped spring, one closed-form step per call,
 * with the caller's velocity as the only carried state.
 */
#include "engine/math/Vector.h"

#include <algorithm>
#include <limits>

namespace engine::math {

float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Rational approximation of e^-x, the decay over this step.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  if (maxSpeed > 0) {
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
  }
  // From 0 to 10 with maxSpeed 2 and smoothTime 1, change clamps to -2, so this step aims at 2.
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the original target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    // The numerator is 0 here, so the spring stops; the test avoids 0/0.
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

}  // namespace engine::math
