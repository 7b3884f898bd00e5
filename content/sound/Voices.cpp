/*
 * Synthesises raw effect clips at kFxRate. Each generator sizes a buffer from its duration, works
 * out samples from the time in seconds and returns the buffer. voice and whoosh take their moving
 * pitch from contour, while voice, impact and bell shape loudness with adEnv. Nothing here scales
 * the result to a fixed peak; mixAt layers clips and soften filters one in place.
 */
#include "content/sound/Voices.h"

#include <algorithm>

namespace sound {

namespace {
float lerp(float a, float b, float k) { return a + (b - a) * k; }

// Piecewise exponential glide start -> peak -> end, so pitch moves like a voice.
float contour(float t, float dur, float a, float peak, float b, float peakAt) {
  // Frequencies must be above zero, since they are divided and raised to powers, and peakAt must
  // stay below 1. With 180, 200, 140 and peakAt 0.2, k = 0.1 gives about 190 Hz and k = 0.6 about
  // 167 Hz.
  const float k = t / dur;
  if (k < peakAt) return a * std::pow(peak / a, k / peakAt);
  return peak * std::pow(b / peak, (k - peakAt) / (1.0f - peakAt));
}
}  // namespace

Buffer voice(const VoiceParams& v, Rng& rng) {
  const float sr = kFxRate;
  Buffer out(samplesFor(v.dur, sr));
  Osc osc, sub;
  Biquad bands[3];
  OnePole breathLp;
  breathLp.setLow(3000, sr);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sr;
    const float k = t / v.dur;
    float f0 = contour(t, v.dur, v.f0Start, v.f0Peak, v.f0End, v.peakAt);
    // Dividing by 12 turns semitones into octaves: a depth of 1 swings the pitch by about 6% each
    // way, and 0 leaves it alone.
    f0 *= std::pow(2.0f, v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t) / 12.0f);
    float src = osc.saw(f0, sr) * 0.7f + breathLp(rng.bip()) * v.breath * 2.0f;
    if (v.growl > 0) src += sub.square(f0 * 0.5f, sr) * v.growl * (0.5f + 0.5f * rng.uni());
    // Formants glide slowly, so retuning every 16 samples (about 0.36 ms) is enough. Sample 0
    // counts, so the bands are tuned before first use.
    if ((i & 15) == 0) {
      for (int b = 0; b < 3; ++b) {
        const float f = v.formantEnd[b] > 0 ? lerp(v.formant[b], v.formantEnd[b], k) : v.formant[b];
        // The divisor is the bandwidth in Hz, which widens with frequency: 750 Hz gets 90 Hz, a Q
        // of about 8.3.
        bands[b].set(Biquad::Kind::Band, f, f / (60.0f + 0.04f * f), sr);
      }
    }
    float y = 0;
    for (int b = 0; b < 3; ++b) y += bands[b](src) * v.gain[b];
    const float relStart = 1.0f - v.releaseShare;
    float env = adEnv(t, v.attack, 10.0f);
    // Squared fade over the last releaseShare of the clip: with 0.35 it starts at k = 0.65, and
    // halfway through the level is a quarter.
    if (k > relStart) {
      const float r = (k - relStart) / v.releaseShare;
      env *= (1.0f - r) * (1.0f - r);
    }
    out[i] = y * env;
  }
  // Breath noise above the formants only adds hiss.
  soften(out, 6500);
  return out;
}

Buffer whoosh(const WhooshParams& w, Rng& rng) {
  const float sr = kFxRate;
  Buffer out(samplesFor(w.dur, sr));
  Biquad bp, bp2;
  Osc tone;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sr;
    const float k = t / w.dur;
    const float f = contour(t, w.dur, w.fStart, w.fPeak, w.fEnd, w.peakAt);
    if ((i & 7) == 0) {
      bp.set(Biquad::Kind::Band, f, w.q, sr);
      bp2.set(Biquad::Kind::Band, f * 0.5f, w.q, sr);
    }
    // Bell-shaped swell that peaks where the blade passes closest.
    const float env = k < w.peakAt ? std::pow(std::sin(0.5f * std::numbers::pi_v<float> * k / w.peakAt), 2.0f)
                                   : std::pow(1.0f - (k - w.peakAt) / (1.0f - w.peakAt), 2.2f);
    const float n = rng.bip();
    float y = bp(n) + 0.5f * bp2(n);
    if (w.body > 0) y += w.body * tone.triangle(f * 0.12f, sr) * 0.3f;
    out[i] = y * env;
  }
  return out;
}

Buffer impact(const ImpactParams& s, Rng& rng) {
  const float sr = kFxRate;
  Buffer out(samplesFor(s.dur, sr));
  Osc thump, body;
  OnePole crackLp;
  crackLp.setLow(s.crackCut, sr);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sr;
    // The pitch drop has a 30 ms time constant: from 110 towards 45 Hz, it is near 69 Hz after 30
    // ms.
    const float f = s.thumpEndHz + (s.thumpHz - s.thumpEndHz) * std::exp(-t / 0.03f);
    float y = thump.sine(f, sr) * adEnv(t, 0.002f, s.thumpDecay);
    y += s.crack * crackLp(rng.bip()) * adEnv(t, 0.001f, s.crackDecay);
    y += s.body * body.triangle(s.bodyHz * (1.0f - 0.3f * t / s.dur), sr) * adEnv(t, 0.002f, s.bodyDecay);
    out[i] = y;
  }
  return out;
}

Buffer bell(float dur, float baseHz, const float* ratios, const float* amps, const float* decays, int n,
            float attack) {
  const float sr = kFxRate;
  Buffer out(samplesFor(dur, sr));
  for (int p = 0; p < n; ++p) {
    Osc o;
    const float hz = baseHz * ratios[p];
    // Partials above 19845 Hz are dropped, as they come too close to the 22050 Hz limit beyond
    // which they would fold back as false tones.
    if (hz > sr * 0.45f) continue;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const float t = static_cast<float>(i) / sr;
      out[i] += amps[p] * o.sine(hz, sr) * adEnv(t, attack, decays[p]);
    }
  }
  return out;
}

void mixAt(Buffer& dst, const Buffer& src, float at, float gain) {
  const std::size_t off = samplesFor(at, kFxRate);
  // Grows dst only when src would run past its end, so a longer dst keeps its tail. The two must
  // be different buffers.
  if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

void soften(Buffer& buf, float cutoff) {
  Biquad lp;
  lp.set(Biquad::Kind::Low, cutoff, 0.707f, kFxRate);
  for (float& v : buf) v = lp(v);
}

}  // namespace sound
