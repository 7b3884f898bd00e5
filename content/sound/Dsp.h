// Small synthesis toolkit for the sound generator: oscillators, filters,
// envelopes and a seeded noise source. Everything is mono float in [-1, 1].
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace sound {

using Buffer = std::vector<float>;

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// xorshift32: tiny, fast and identical on every platform, so output is reproducible.
struct Rng {
  std::uint32_t s;
  explicit Rng(std::uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  float uni() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
  float bip() { return uni() * 2.0f - 1.0f; }                                     // [-1, 1)
  int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo)); }
};

inline float midiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// RBJ biquad. Coefficients may be recomputed per sample for sweeps.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float z1 = 0, z2 = 0;

  enum class Kind { Low, High, Band };

  void set(Kind kind, float freq, float q, float sr) {
    freq = std::fmin(std::fmax(freq, 10.0f), sr * 0.45f);
    const float w = kTwoPi * freq / sr;
    const float cw = std::cos(w), sw = std::sin(w);
    const float alpha = sw / (2.0f * q);
    const float a0 = 1.0f + alpha;
    switch (kind) {
      case Kind::Low:
        b0 = (1 - cw) * 0.5f; b1 = 1 - cw; b2 = (1 - cw) * 0.5f;
        break;
      case Kind::High:
        b0 = (1 + cw) * 0.5f; b1 = -(1 + cw); b2 = (1 + cw) * 0.5f;
        break;
      case Kind::Band:  // constant 0 dB peak gain
        b0 = alpha; b1 = 0; b2 = -alpha;
        break;
    }
    b0 /= a0; b1 /= a0; b2 /= a0;
    a1 = -2 * cw / a0;
    a2 = (1 - alpha) / a0;
  }
  float operator()(float x) {
    // Transposed direct form II keeps sweeps stable.
    const float y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

struct OnePole {
  float a = 0, z = 0;
  void setLow(float freq, float sr) { a = std::exp(-kTwoPi * freq / sr); }
  float operator()(float x) { return z = x + a * (z - x); }
};

// Band-limited saw/square via polyBLEP so bright notes don't alias into hiss.
inline float polyBlep(float t, float dt) {
  if (t < dt) { t /= dt; return t + t - t * t - 1.0f; }
  if (t > 1.0f - dt) { t = (t - 1.0f) / dt; return t * t + t + t + 1.0f; }
  return 0.0f;
}

struct Osc {
  float phase = 0;
  float saw(float hz, float sr) {
    const float dt = hz / sr;
    float v = 2.0f * phase - 1.0f - polyBlep(phase, dt);
    advance(dt);
    return v;
  }
  float square(float hz, float sr, float width = 0.5f) {
    const float dt = hz / sr;
    float v = phase < width ? 1.0f : -1.0f;
    v += polyBlep(phase, dt);
    float p2 = phase + (1.0f - width);
    if (p2 >= 1.0f) p2 -= 1.0f;
    v -= polyBlep(p2, dt);
    advance(dt);
    return v;
  }
  float sine(float hz, float sr) {
    const float v = std::sin(kTwoPi * phase);
    advance(hz / sr);
    return v;
  }
  float triangle(float hz, float sr) {
    const float v = 1.0f - 4.0f * std::fabs(phase - 0.5f);
    advance(hz / sr);
    return v;
  }
  void advance(float dt) {
    phase += dt;
    phase -= std::floor(phase);
  }
};

// Attack/decay envelope with a smooth (raised-cosine) attack: no clicks at onset.
inline float adEnv(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / attack);
  return std::exp(-(t - attack) / decay);
}

// ADSR for sustained notes; `len` is the time the key is held.
inline float adsr(float t, float len, float a, float d, float s, float r) {
  if (t < 0) return 0;
  float level;
  if (t < a) level = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / a);
  else if (t < a + d) level = 1.0f - (1.0f - s) * (t - a) / d;
  else level = s;
  if (t > len) {
    const float held = len < a ? 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * len / a)
                               : (len < a + d ? 1.0f - (1.0f - s) * (len - a) / d : s);
    const float k = (t - len) / r;
    level = k >= 1.0f ? 0.0f : held * (1.0f - k) * (1.0f - k);
  }
  return level;
}

inline std::size_t samplesFor(float seconds, float sr) {
  return static_cast<std::size_t>(std::lround(seconds * sr));
}

}  // namespace sound
