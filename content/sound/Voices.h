// Building blocks shared by the effect recipes: a formant "voice" for shouts
// and cries, filtered-noise whooshes, impacts and bell-like tones.
#pragma once

#include "content/sound/Dsp.h"

namespace sound {

inline constexpr float kFxRate = 44100.0f;

struct VoiceParams {
  float dur = 0.3f;
  float f0Start = 180, f0Peak = 200, f0End = 140;  // pitch contour (Hz)
  float peakAt = 0.2f;                             // share of dur where f0Peak sits
  float formant[3] = {750, 1150, 2500};            // vowel "ah"
  float formantEnd[3] = {0, 0, 0};                 // glide target; 0 = no glide
  float gain[3] = {1.0f, 0.6f, 0.25f};
  float breath = 0.15f;    // aspiration noise mixed into the source
  float attack = 0.015f;
  float releaseShare = 0.35f;
  float vibratoHz = 5.5f, vibratoDepth = 0.0f;  // depth in semitones
  float growl = 0.0f;      // sub-harmonic roughness for monsters
};

Buffer voice(const VoiceParams& v, Rng& rng);

struct WhooshParams {
  float dur = 0.25f;
  float fStart = 600, fPeak = 2600, fEnd = 900;
  float peakAt = 0.4f;
  float q = 1.4f;
  float body = 0.0f;  // low tonal swish under the noise
};

Buffer whoosh(const WhooshParams& w, Rng& rng);

struct ImpactParams {
  float dur = 0.22f;
  float thumpHz = 110, thumpEndHz = 45, thumpDecay = 0.07f;
  float crack = 0.5f, crackDecay = 0.018f, crackCut = 3500;
  float body = 0.4f, bodyHz = 260, bodyDecay = 0.05f;
};

Buffer impact(const ImpactParams& s, Rng& rng);

// Sum of decaying partials; ratios that are not whole numbers sound metallic.
Buffer bell(float dur, float baseHz, const float* ratios, const float* amps, const float* decays, int n,
            float attack = 0.002f);

// Mixes `src` into `dst` starting at `at` seconds, growing dst as needed.
void mixAt(Buffer& dst, const Buffer& src, float at, float gain = 1.0f);

// Gentle low-pass to take the edge off bright clips.
void soften(Buffer& buf, float cutoff);

}  // namespace sound
