// Recipes for every sound effect. Each recipe has its own seed so that
// changing one clip never changes another.
#include "content/sound/Effects.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>

#include "content/sound/Voices.h"
#include "content/sound/Wav.h"
#include "enemies/BossKinds.h"
#include "enemies/EnemyKinds.h"

namespace sound {

namespace {

// Synthesises the effect clips from code and writes them under a root folder. writeEffects builds
// one Emit and passes it through a row of recipe functions. A recipe seeds its own Rng where it
// needs noise, makes a Buffer with the local generators or with whoosh, impact, bell and voice,
// layers further parts on it with mixAt, and hands the result to Emit. Emit finishes, writes and
// records the clip, so it is the single way out to disk. No generator state passes from one recipe
// to the next, so their order sets the order of the returned paths but not how a clip sounds.
constexpr float kPeak = 0.79f;  // about -2 dBFS: loud enough, never clipped

Buffer silence(float dur) { return Buffer(samplesFor(dur, kFxRate), 0.0f); }

// Brass-like stab: saw whose low-pass opens with the envelope, as a horn does.
Buffer brass(float hz, float dur, float bright, float attack = 0.02f) {
  // dur is the time the note is held. The buffer runs 0.25 s longer because the envelope needs
  // 0.22 s of release; a shorter tail would cut the note off before it reaches zero.
  const float sr = kFxRate;
  Buffer out(samplesFor(dur + 0.25f, sr));
  Osc a, b;
  Biquad lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sr;
    const float env = adsr(t, dur, attack, 0.12f, 0.7f, 0.22f);
    // Setting a biquad costs a sine and a cosine, so the cutoff is refreshed once every 16
    // samples. With bright = 0.5 it climbs from 300 Hz to 1900 Hz at the top of the attack, then
    // settles at 1420 Hz on the 0.7 sustain level.
    if ((i & 15) == 0) lp.set(Biquad::Kind::Low, 300.0f + bright * 3200.0f * env, 0.9f, sr);
    // The second saw runs 0.4% sharp, so the pair beats slowly and sounds thicker: at 440 Hz the
    // partner is at 441.76 Hz, which gives about 1.8 beats a second.
    const float s = a.saw(hz, sr) + 0.6f * b.saw(hz * 1.004f, sr);
    out[i] = lp(s) * env;
  }
  return out;
}

// Bell tone with slightly inharmonic upper partials. The decay times scale with dur, which is why
// d cannot be static like r and a: for dur = 0.2 they are 0.09, 0.05, 0.024 and 0.016 s. The count
// of 4 must match the length of all three arrays.
Buffer chime(float hz, float dur) {
  static const float r[] = {1.0f, 2.0f, 3.01f, 4.2f};
  static const float a[] = {1.0f, 0.35f, 0.15f, 0.06f};
  const float d[] = {dur * 0.45f, dur * 0.25f, dur * 0.12f, dur * 0.08f};
  return bell(dur, hz, r, a, d, 4, 0.003f);
}

// High-passed noise under a fast attack and a decay of 0.3 * dur, which leaves about 4% of the
// level at the last sample. It draws one random number per sample from the caller's Rng, so
// changing dur also changes the noise of whatever the caller makes next with it.
Buffer cymbal(float dur, Rng& rng) {
  Buffer out(samplesFor(dur, kFxRate));
  Biquad hp;
  hp.set(Biquad::Kind::High, 5000, 0.7f, kFxRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kFxRate;
    out[i] = hp(rng.bip()) * adEnv(t, 0.003f, dur * 0.3f);
  }
  soften(out, 10000);
  return out;
}

// Noise whose band circles up and down: the sound of a spinning blade.
Buffer whirl(float dur, float rateHz, float centre, Rng& rng) {
  // dur must be above zero, since k divides by it.
  Buffer out(samplesFor(dur, kFxRate));
  Biquad bp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kFxRate;
    const float k = t / dur;
    // The factor on t speeds the spin up as the clip runs. The phase grows with t + 0.4 * t * t /
    // dur, so the momentary rate is rateHz * (1 + 0.8 * k): a 7 Hz whirl ends near 12.6 Hz.
    const float lfo = std::sin(kTwoPi * rateHz * t * (1.0f + 0.4f * k));
    // The band swings 55% either side of centre, so 1400 Hz moves between 630 and 2170 Hz. The
    // filter is refreshed every 8 samples, twice as often as in brass, because this sweep is
    // quicker.
    if ((i & 7) == 0) bp.set(Biquad::Kind::Band, centre * (1.0f + 0.55f * lfo), 2.0f, kFxRate);
    // The half sine brings the clip to zero at both ends. The second factor ties loudness to the
    // same lfo, from 0.5 to 1.0, so each pass is loudest when its band is highest.
    const float env = std::sin(std::numbers::pi_v<float> * k) * (0.75f + 0.25f * lfo);
    out[i] = bp(rng.bip()) * env;
  }
  return out;
}

// Falling tone with a noisy tail: an energy bolt leaving the hand.
Buffer bolt(float dur, float fStart, float fEnd, float noise, Rng& rng) {
  Buffer out(samplesFor(dur, kFxRate));
  Osc o, o2;
  Biquad lp;
  lp.set(Biquad::Kind::Low, 4000, 0.7f, kFxRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kFxRate;
    // Equal times give equal pitch ratios, so the glide falls evenly to the ear. From 700 to 110
    // Hz it passes about 277 Hz at half time, not 405. Both ends must be above zero, or the ratio
    // and its power break down.
    const float f = fStart * std::pow(fEnd / fStart, t / dur);
    const float env = adEnv(t, 0.01f, dur * 0.35f);
    const float tone = o.square(f, kFxRate, 0.3f) * 0.5f + o2.sine(f * 0.5f, kFxRate);
    // The noise is gated by a 37 Hz sine scaled to 0..1, which makes it crackle instead of hiss.
    // Tone and noise go through one low-pass so they blend, and the envelope comes after the
    // filter so that it alone shapes the fade.
    out[i] = lp(tone * 0.6f + noise * rng.bip() * (0.5f + 0.5f * std::sin(kTwoPi * 37.0f * t))) * env;
  }
  return out;
}

// Low-passed noise over a sine at hz. The noise is cut at three times hz, so a 50 Hz rumble keeps
// mostly what lies below 150 Hz; the gain of 2.5 makes up for the energy the filter removes.
Buffer rumble(float dur, float hz, Rng& rng) {
  Buffer out(samplesFor(dur, kFxRate));
  Biquad lp;
  lp.set(Biquad::Kind::Low, hz * 3.0f, 0.8f, kFxRate);
  Osc o;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kFxRate;
    const float k = t / dur;
    // A squared sine rises until k = 0.625 while (1 - k) squared is already falling. Their product
    // swells to about 0.26 near 39% of the clip and reaches zero at its end, so there is no hard
    // edge at either side.
    const float env = std::pow(std::sin(std::numbers::pi_v<float> * std::min(1.0f, k * 1.6f) * 0.5f), 2.0f) *
                      (1.0f - k) * (1.0f - k);
    out[i] = (lp(rng.bip()) * 2.5f + 0.5f * o.sine(hz, kFxRate)) * env;
  }
  return out;
}

// Holds references to the caller's root and list, so it must not outlive them. buf is taken by
// value because finishing changes the samples: a recipe's own buffer stays as it was.
struct Emit {
  const std::filesystem::path& root;
  std::vector<std::string>& written;
  void operator()(const std::string& path, Buffer buf) {
    finishOneShot(buf, kFxRate, kPeak);
    writeWav(root, path, buf, static_cast<int>(kFxRate));
    // Recorded after the write, so a path is not listed if writeWav throws.
    written.push_back(path);
  }
};

// ---- menu and interface ---------------------------------------------------

void buttons(Emit& emit) {
  const float pitches[] = {1250.0f, 1480.0f, 1050.0f};
  for (int n = 0; n < 3; ++n) {
    // Each click has a seed of its own, 100 to 102, so one can be altered without touching the
    // noise of the other two.
    Rng rng(100 + n);
    Buffer b(samplesFor(0.09f, kFxRate));
    Osc o;
    OnePole lp;
    lp.setLow(2500, kFxRate);
    for (std::size_t i = 0; i < b.size(); ++i) {
      const float t = static_cast<float>(i) / kFxRate;
      // The pitch drops by 30% with a 12 ms time constant, which reads as a tap and not a beep:
      // 1250 Hz has fallen to about 1013 Hz after 12 ms and heads for 875 Hz.
      const float f = pitches[n] * (0.7f + 0.3f * std::exp(-t / 0.012f));
      // The noise part fades three times as fast as the tone, 6 ms against 18 ms, so it marks the
      // contact and leaves the pitch to ring.
      b[i] = o.sine(f, kFxRate) * adEnv(t, 0.002f, 0.018f) + 0.25f * lp(rng.bip()) * adEnv(t, 0.001f, 0.006f);
    }
    char name[64];
    std::snprintf(name, sizeof name, "Sound/button/click_%02d", n + 1);
    emit(name, b);
  }
}

void menuSword(Emit& emit) {
  Rng rng(200);
  // Inharmonic partials give the blade its ring; the top ones die fast so it shines without piercing.
  static const float r[] = {1.0f, 1.51f, 2.42f, 3.37f, 4.61f};
  static const float a[] = {1.0f, 0.65f, 0.4f, 0.22f, 0.12f};
  static const float d[] = {0.5f, 0.34f, 0.22f, 0.12f, 0.07f};
  Buffer out = whoosh({.dur = 0.22f, .fStart = 800, .fPeak = 3600, .fEnd = 2500, .peakAt = 0.75f, .q = 1.4f}, rng);
  Buffer ring = bell(1.1f, 1320.0f, r, a, d, 5, 0.004f);
  // The ring enters at 0.16 s, inside the 0.22 s whoosh, so the two overlap and no gap opens
  // between the swing and the steel.
  mixAt(out, ring, 0.16f, 0.55f);
  soften(out, 7000);
  emit("Sound/ui/sword", out);
}

void bossWarn(Emit& emit) {
  Rng rng(210);
  Buffer out = silence(1.6f);
  // "dun, dun, DUN": two short horn hits, then a longer low chord.
  mixAt(out, brass(midiToHz(50), 0.14f, 0.5f), 0.0f, 0.8f);
  // Note 57 is seven semitones above 50, an open fifth with no third, so the hits sound neither
  // major nor minor.
  mixAt(out, brass(midiToHz(57), 0.14f, 0.5f), 0.0f, 0.5f);
  mixAt(out, brass(midiToHz(50), 0.14f, 0.5f), 0.32f, 0.8f);
  mixAt(out, brass(midiToHz(57), 0.14f, 0.5f), 0.32f, 0.5f);
  // Starts at 0.64 s, twice the 0.32 s spacing of the short hits, to keep the beat. Each note
  // takes 0.7 s plus brass's 0.25 s tail and ends at 1.59 s, just inside the 1.6 s canvas.
  // Lengthen the canvas along with the chord.
  for (int m : {46, 53, 58}) mixAt(out, brass(midiToHz(static_cast<float>(m)), 0.7f, 0.6f, 0.03f), 0.64f, 0.6f);
  mixAt(out, impact({.dur = 0.9f, .thumpHz = 90, .thumpEndHz = 40, .thumpDecay = 0.3f, .crack = 0.1f,
                     .crackDecay = 0.03f, .crackCut = 2000, .body = 0.2f, .bodyHz = 120, .bodyDecay = 0.2f},
                    rng),
        0.64f, 0.9f);
  soften(out, 6000);
  emit("Sound/ui/boss_warn", out);
}

void readyGo(Emit& emit) {
  Rng rng(220);
  Buffer out = silence(2.0f);
  // "Ready": two clipped mid notes over a soft snare roll.
  for (float at : {0.0f, 0.36f}) {
    mixAt(out, brass(midiToHz(67), 0.16f, 0.45f), at, 0.7f);
    mixAt(out, brass(midiToHz(62), 0.16f, 0.45f), at, 0.45f);
  }
  // Fourteen taps 40 ms apart run from 0.30 to 0.82 s while their gain climbs from 0.08 to 0.47.
  // The roll therefore swells and stops just short of the "Go!" at 0.9 s.
  for (int k = 0; k < 14; ++k) {
    Buffer tap = impact({.dur = 0.06f, .thumpHz = 220, .thumpEndHz = 180, .thumpDecay = 0.01f, .crack = 0.9f,
                         .crackDecay = 0.02f, .crackCut = 6000, .body = 0.0f},
                        rng);
    mixAt(out, tap, 0.3f + 0.04f * static_cast<float>(k), 0.08f + 0.03f * static_cast<float>(k));
  }
  // "Go!": a bright major chord an octave up, with kick and cymbal.
  const float go = 0.9f;
  for (int m : {72, 76, 79, 84}) mixAt(out, brass(midiToHz(static_cast<float>(m)), 0.5f, 0.9f, 0.012f), go, 0.45f);
  mixAt(out, impact({.dur = 0.4f, .thumpHz = 130, .thumpEndHz = 50, .thumpDecay = 0.12f}, rng), go, 0.9f);
  // The cymbal is the longest layer: it ends at 1.8 s, within the 2 s canvas.
  mixAt(out, cymbal(0.9f, rng), go, 0.35f);
  soften(out, 8000);
  emit("Sound/ui/ready_go", out);
}

void intermission(Emit& emit) {
  Rng rng(230);
  Buffer out = silence(5.0f);
  // A little stage-band vamp: I - vi - IV - V, one chord a bar, a ride and kick under it.
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const float bar = 1.1f;
  for (int c = 0; c < 4; ++c) {
    // Bars start at 0.05, 1.15, 2.25 and 3.35 s. A fifth would start at 4.45 s, which is where the
    // closing chord is placed; that number is written out below, so change it together with bar.
    const float at = 0.05f + bar * static_cast<float>(c);
    for (int m : chords[c]) mixAt(out, brass(midiToHz(static_cast<float>(m)), bar * 0.9f, 0.5f, 0.03f), at, 0.3f);
    // The bass is the first note of the chord row moved down an octave, 60 to 48 in the first bar,
    // so a row must list its root first. It is held for under half the bar to leave space.
    mixAt(out, brass(midiToHz(static_cast<float>(chords[c][0] - 12)), bar * 0.45f, 0.3f), at, 0.45f);
    for (int beat = 0; beat < 4; ++beat) {
      const float t = at + bar / 4 * static_cast<float>(beat);
      if (beat % 2 == 0) mixAt(out, impact({.dur = 0.3f, .thumpHz = 120, .thumpEndHz = 50, .thumpDecay = 0.1f}, rng), t, 0.5f);
      // The ride sounds on all four beats, 0.275 s apart, and is two semitones higher on the last
      // one to lead into the next bar.
      mixAt(out, chime(midiToHz(84 + (beat == 3 ? 2 : 0)), 0.2f), t, 0.12f);
    }
  }
  // The last chord rings out with a cymbal.
  for (int m : {60, 64, 67, 72}) mixAt(out, brass(midiToHz(static_cast<float>(m)), 0.5f, 0.8f, 0.01f), 4.45f, 0.35f);
  mixAt(out, cymbal(0.55f, rng), 4.45f, 0.3f);
  soften(out, 8000);
  emit("Sound/ui/intermission", out);
}

// Needs no Rng, as it is made of two chimes alone. The second is a fifth above the first, 88 to
// 95, and ends at 0.53 s within the 0.55 s canvas.
void pickup(Emit& emit) {
  Buffer out = silence(0.55f);
  mixAt(out, chime(midiToHz(88), 0.35f), 0.0f, 0.8f);
  mixAt(out, chime(midiToHz(95), 0.45f), 0.08f, 0.7f);
  soften(out, 9000);
  emit("Sound/item/pickup", out);
}

// ---- hero -----------------------------------------------------------------

void heroVoice(Emit& emit) {
  // One generator serves the four clips of this recipe in the order they are written, so treat
  // that order as part of the result.
  Rng rng(300);
  // Short "hah!" on every combo blow.
  emit("Sound/hero/he_01", voice({.dur = 0.24f, .f0Start = 190, .f0Peak = 235, .f0End = 150, .peakAt = 0.25f,
                                  .breath = 0.25f, .attack = 0.01f, .releaseShare = 0.5f},
                                 rng));
  // Longer "haaa!" for skills 2 and 3, gliding from "o" to "a".
  emit("Sound/hero/he_02", voice({.dur = 0.55f, .f0Start = 170, .f0Peak = 250, .f0End = 190, .peakAt = 0.4f,
                                  .formant = {500, 850, 2400}, .formantEnd = {780, 1200, 2550}, .breath = 0.2f,
                                  .attack = 0.02f, .releaseShare = 0.4f, .vibratoDepth = 0.25f},
                                 rng));
  {
    // The starting pitch is already the highest of the three, 210 then 200 then 130 Hz, so the cry
    // drops from the outset. The blow is mixed in at time zero to make cry and impact one event.
    Buffer hurt = voice({.dur = 0.28f, .f0Start = 210, .f0Peak = 200, .f0End = 130, .peakAt = 0.1f,
                         .formant = {600, 1000, 2400}, .breath = 0.35f, .attack = 0.008f, .releaseShare = 0.5f},
                        rng);
    mixAt(hurt, impact({.dur = 0.2f}, rng), 0.0f, 0.6f);
    emit("Sound/hero/hurt", hurt);
  }
  emit("Sound/hero/die", voice({.dur = 1.2f, .f0Start = 220, .f0Peak = 235, .f0End = 95, .peakAt = 0.15f,
                                .formant = {780, 1200, 2500}, .formantEnd = {520, 850, 2300}, .breath = 0.3f,
                                .attack = 0.02f, .releaseShare = 0.55f, .vibratoDepth = 0.35f},
                               rng));
}

void heroBlade(Emit& emit) {
  const float peaks[] = {2600.0f, 3100.0f, 2200.0f};
  for (int n = 0; n < 3; ++n) {
    Rng rng(400 + n);
    // The three swings differ in more than noise: lengths of 0.24, 0.27 and 0.30 s, a different
    // peak pitch and a later peak each time, so a combo does not repeat itself.
    Buffer w = whoosh({.dur = 0.24f + 0.03f * static_cast<float>(n), .fStart = 500, .fPeak = peaks[n], .fEnd = 800,
                       .peakAt = 0.35f + 0.05f * static_cast<float>(n), .q = 1.5f},
                      rng);
    soften(w, 8000);
    char name[64];
    std::snprintf(name, sizeof name, "Sound/hero/huijian_%02d", n + 1);
    emit(name, w);
  }
  Rng rng(410);
  Buffer heavy = whoosh({.dur = 0.42f, .fStart = 300, .fPeak = 1900, .fEnd = 500, .peakAt = 0.35f, .q = 1.1f,
                         .body = 1.0f},
                        rng);
  // The blow starts 0.13 s into the 0.42 s swing, so the weapon is heard moving before it lands.
  mixAt(heavy, impact({.dur = 0.35f, .thumpHz = 95, .thumpEndHz = 38, .thumpDecay = 0.12f, .crack = 0.5f,
                       .crackDecay = 0.03f, .body = 0.5f, .bodyHz = 180, .bodyDecay = 0.08f},
                      rng),
        0.13f, 0.9f);
  soften(heavy, 7000);
  emit("Sound/hero/huijian_zhongji", heavy);
}

void heroSkills(Emit& emit) {
  {
    Rng rng(500);  // skill 1: spinning strike all round the hero
    Buffer s = whirl(0.7f, 7.0f, 1400.0f, rng);
    soften(s, 7000);
    emit("Sound/hero/skill_01", s);
  }
  {
    Rng rng(510);  // a rising charge
    Buffer s(samplesFor(0.8f, kFxRate));
    Osc a, b;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kFxRate;
      // Rises two octaves over the clip, since 4 to the power of one is 4: 220 Hz at the start,
      // 440 Hz at 0.4 s, 880 Hz at the end. The 0.8 here and in the envelope must match the buffer
      // length above.
      const float f = 220.0f * std::pow(4.0f, t / 0.8f);
      const float env = std::sin(std::numbers::pi_v<float> * t / 0.8f);
      // The sine sits a fifth above the triangle at 1.5 times its pitch. The half-sine envelope
      // covers the noise as well, so everything starts and ends at zero.
      s[i] = (a.triangle(f, kFxRate) + 0.4f * b.sine(f * 1.5f, kFxRate)) * env + 0.08f * rng.bip() * env;
    }
    soften(s, 6000);
    emit("Sound/hero/skill_02", s);
  }
  {
    Rng rng(520);  // a long bright slash
    Buffer s = whoosh({.dur = 0.5f, .fStart = 700, .fPeak = 3600, .fEnd = 1200, .peakAt = 0.3f, .q = 2.2f}, rng);
    soften(s, 8000);
    emit("Sound/hero/skill_03", s);
  }
  {
    Rng rng(530);  // skill 2: an energy wave rolls out in front of the hero
    Buffer s = bolt(0.9f, 700.0f, 110.0f, 0.35f, rng);
    mixAt(s, impact({.dur = 0.6f, .thumpHz = 100, .thumpEndHz = 35, .thumpDecay = 0.2f, .crack = 0.3f}, rng), 0.0f,
          0.8f);
    mixAt(s, whoosh({.dur = 0.6f, .fStart = 400, .fPeak = 1800, .fEnd = 300, .peakAt = 0.3f}, rng), 0.05f, 0.6f);
    soften(s, 6500);
    emit("Sound/hero/skill_04", s);
  }
  {
    Rng rng(540);  // skill 3: fireballs thrown to both sides
    // Half the length of the wave above and pitched higher, falling from 1300 to 260 Hz, so a
    // thrown fireball stays distinct from the rolling wave.
    Buffer s = bolt(0.45f, 1300.0f, 260.0f, 0.5f, rng);
    mixAt(s, whoosh({.dur = 0.4f, .fStart = 800, .fPeak = 2400, .fEnd = 600, .peakAt = 0.2f}, rng), 0.0f, 0.7f);
    soften(s, 7000);
    emit("Sound/hero/skill_05", s);
  }
  {
    Rng rng(550);  // skill 3 power burst before the leap
    Buffer s = rumble(1.0f, 55.0f, rng);
    Buffer swell = whoosh({.dur = 0.45f, .fStart = 200, .fPeak = 2200, .fEnd = 2000, .peakAt = 0.95f, .q = 1.0f},
                          rng);
    mixAt(s, swell, 0.0f, 0.8f);
    // Burst and cymbal share the 0.42 s start, shortly before the 0.45 s swell is over, so the
    // swell runs straight into them.
    mixAt(s, impact({.dur = 0.6f, .thumpHz = 120, .thumpEndHz = 40, .thumpDecay = 0.18f, .crack = 0.6f}, rng),
          0.42f, 1.0f);
    mixAt(s, cymbal(0.6f, rng), 0.42f, 0.25f);
    soften(s, 7000);
    emit("Sound/hero/baoqi", s);
  }
}

void hits(Emit& emit) {
  for (int n = 0; n < 3; ++n) {
    Rng rng(600 + n);
    const float k = static_cast<float>(n);
    // Each variant is a little higher and brighter than the last: the thump starts at 120, 135 and
    // 150 Hz and the crack cutoff is 3000, 3600 and 4200 Hz.
    Buffer h = impact({.dur = 0.2f, .thumpHz = 120 + 15 * k, .thumpEndHz = 50, .thumpDecay = 0.05f + 0.01f * k,
                       .crack = 0.55f, .crackDecay = 0.015f, .crackCut = 3000 + 600 * k, .body = 0.4f,
                       .bodyHz = 240 + 40 * k, .bodyDecay = 0.04f},
                      rng);
    char name[64];
    std::snprintf(name, sizeof name, "Sound/hit/hit_%02d", n + 1);
    emit(name, h);
  }
  for (int n = 0; n < 2; ++n) {
    // Seeds 620 and 621 stay clear of the 600 to 602 used by the light hits; keep room between the
    // two ranges when adding variants.
    Rng rng(620 + n);
    Buffer h = impact({.dur = 0.5f, .thumpHz = 100 - 10.0f * static_cast<float>(n), .thumpEndHz = 35,
                       .thumpDecay = 0.15f, .crack = 0.7f, .crackDecay = 0.03f, .crackCut = 2500, .body = 0.6f,
                       .bodyHz = 160, .bodyDecay = 0.1f},
                      rng);
    mixAt(h, rumble(0.45f, 45.0f, rng), 0.02f, 0.5f);
    char name[64];
    std::snprintf(name, sizeof name, "Sound/hit/heavy_%02d", n + 1);
    emit(name, h);
  }
}

// ---- enemies and bosses ---------------------------------------------------

struct Throat {
  // Base pitch in Hz. The recipes derive the start, peak and end of a cry from it by ratios, so
  // changing this one number moves the whole cry.
  float f0;
  float formant[3];
  float growl;
};

// One death cry for every ordinary kind; a kind without one stops the build.
void enemyCries(Emit& emit) {
  // The seed is stored with the id, so reordering the table leaves the sound of each cry
  // unchanged.
  struct Cry {
    int id;
    std::uint32_t seed;
    Throat throat;
  };
  const Cry cries[] = {
      {1001, 700, {120, {550, 900, 2300}, 0.0f}},   // gruff "oh"
      {1002, 701, {200, {750, 1150, 2500}, 0.0f}},  // higher "ah"
      {1003, 702, {95, {500, 800, 2200}, 0.45f}},   // growling brute
      {1004, 703, {300, {350, 2100, 2900}, 0.0f}},  // squeaky "ee"
  };
  for (const OrdinaryEnemyKind& kind : kOrdinaryEnemyKinds) {
    // Matched by id and not by position. With a duplicate id the first entry wins, and an entry
    // whose id is not in kOrdinaryEnemyKinds is simply not used.
    const Cry* cry = std::find_if(std::begin(cries), std::end(cries), [&](const Cry& c) { return c.id == kind.id; });
    // The exception leaves writeEffects as well: clips emitted earlier are already on disk, but
    // the caller gets no list of them.
    if (cry == std::end(cries)) throw std::runtime_error("no death cry for ordinary enemy " + std::to_string(kind.id));
    Rng rng(cry->seed);
    const Throat& th = cry->throat;
    // The pitch follows the throat: f0 = 120 gives 144 Hz at the start, 162 at the peak and 72 at
    // the end.
    VoiceParams v{.dur = 0.75f, .f0Start = th.f0 * 1.2f, .f0Peak = th.f0 * 1.35f, .f0End = th.f0 * 0.6f,
                .peakAt = 0.15f, .breath = 0.3f, .attack = 0.015f, .releaseShare = 0.55f, .vibratoDepth = 0.3f,
                .growl = th.growl};
    std::copy(th.formant, th.formant + 3, v.formant);
    emit("Sound/enemy/die_" + std::to_string(kind.id), voice(v, rng));
  }
}

// A voice for every boss character of enemies/BossKinds.h, so each boss
// sounds like the one who fights (the monkey's swipe repeats per strike, the
// ice diva's shards ring); a boss without one stops the build.
void bosses(Emit& emit) {
  struct Voice {
    BossCharacter character;
    Throat throat;
  };
  // Order matters here. An entry's index becomes n below, which picks the noise seeds and the
  // switch case for the skill sounds, so add new voices at the end.
  const Voice voices[] = {
      {BossCharacter::HouZi, {330, {400, 2000, 2800}, 0.05f}},    // quick, high chatter
      {BossCharacter::HeShang, {100, {520, 850, 2300}, 0.25f}},   // deep chant
      {BossCharacter::BinNv, {250, {800, 1250, 2700}, 0.0f}},     // clear high voice
      {BossCharacter::PanZi, {80, {480, 780, 2100}, 0.55f}},      // heavy growl
  };
  for (const BossKind& kind : kBossKinds) {
    const Voice* own = std::find_if(std::begin(voices), std::end(voices),
                                    [&](const Voice& v) { return v.character == kind.character; });
    if (own == std::end(voices)) throw std::runtime_error("no voice for boss " + std::to_string(kind.id));
    // The voice's place picks its seeds and skill sounds.
    const int n = static_cast<int>(own - std::begin(voices));
    const Throat& th = own->throat;
    // The id goes into the folder and nowhere else. Two bosses with the same character therefore
    // get identical clips in separate folders.
    const std::string dir = "Sound/boss/" + std::to_string(kind.id) + "/";
    // up and down are multiples of the base pitch. For f0 = 330, the third hurt cry (h = 2) peaks
    // at 1.31 * 330 = 432 Hz, ends at 247.5 Hz and lasts 0.34 s.
    auto params = [&](float dur, float up, float down, float release) {
      VoiceParams v{.dur = dur, .f0Start = th.f0, .f0Peak = th.f0 * up, .f0End = th.f0 * down, .peakAt = 0.2f,
                  .breath = 0.25f, .attack = 0.012f, .releaseShare = release, .vibratoDepth = 0.2f,
                  .growl = th.growl};
      std::copy(th.formant, th.formant + 3, v.formant);
      return v;
    };
    for (int h = 0; h < 3; ++h) {
      // Ten seeds are set aside per voice: n = 2, h = 1 gives 821. The range meets the 850 of the
      // death cries at n = 5, so a sixth voice needs new offsets.
      Rng rng(800 + 10 * n + h);
      const float k = static_cast<float>(h);
      Buffer cry = voice(params(0.26f + 0.04f * k, 1.15f + 0.08f * k, 0.75f, 0.5f), rng);
      mixAt(cry, impact({.dur = 0.2f}, rng), 0.0f, 0.5f);
      char name[16];
      std::snprintf(name, sizeof name, "hurt_%02d", h + 1);
      emit(dir + name, cry);
    }
    {
      Rng rng(850 + n);
      emit(dir + "die", voice(params(1.6f, 1.25f, 0.45f, 0.6f), rng));
    }
    {
      Rng rng(860 + n);
      emit(dir + "he", voice(params(0.42f, 1.3f, 1.0f, 0.45f), rng));
    }
    Rng rng(870 + n);
    Buffer s1, s2;
    // s1 and s2 draw on the same rng in turn, so altering s1's noise in a case that uses it can
    // alter s2 too.
    switch (n) {
      case 0:  // one quick swipe (a skill may play it on each of several strikes), then a stomp
        s1 = whoosh({.dur = 0.2f, .fStart = 800, .fPeak = 3000, .fEnd = 1200, .peakAt = 0.4f}, rng);
        mixAt(s1, impact({.dur = 0.15f, .thumpHz = 150, .thumpEndHz = 60, .thumpDecay = 0.03f}, rng), 0.08f, 0.5f);
        s2 = impact({.dur = 0.5f, .thumpHz = 110, .thumpEndHz = 40, .thumpDecay = 0.14f}, rng);
        break;
      case 1:  // a spinning dash, then a ground blow
        s1 = whirl(0.9f, 9.0f, 900.0f, rng);
        s2 = impact({.dur = 0.6f, .thumpHz = 90, .thumpEndHz = 35, .thumpDecay = 0.2f, .crack = 0.6f}, rng);
        mixAt(s2, rumble(0.6f, 50.0f, rng), 0.0f, 0.6f);
        break;
      case 2: {  // ice shards, then a freezing blast
        static const float r[] = {1.0f, 1.73f, 2.61f, 3.9f};
        static const float a[] = {1.0f, 0.6f, 0.4f, 0.2f};
        static const float d[] = {0.25f, 0.18f, 0.12f, 0.08f};
        s1 = silence(0.7f);
        // Five shards start 80 ms apart at 1500, 1760, 2020, 1500 and 1760 Hz. The last begins at
        // 0.32 s and lasts 0.35 s, so it fits in the 0.7 s canvas.
        for (int k = 0; k < 5; ++k)
          mixAt(s1, bell(0.35f, 1500.0f + 260.0f * static_cast<float>(k % 3), r, a, d, 4), 0.08f * static_cast<float>(k),
                0.35f);
        mixAt(s1, whoosh({.dur = 0.6f, .fStart = 2000, .fPeak = 5000, .fEnd = 3000, .peakAt = 0.3f, .q = 2.5f}, rng),
              0.0f, 0.5f);
        s2 = bolt(0.8f, 900.0f, 200.0f, 0.6f, rng);
        break;
      }
      // Takes index 3 and anything above it, so a voice added without a case of its own gets these
      // sounds.
      default:  // a body slam and its shock wave
        s1 = impact({.dur = 0.8f, .thumpHz = 80, .thumpEndHz = 30, .thumpDecay = 0.3f, .crack = 0.5f,
                     .crackDecay = 0.04f, .crackCut = 2000, .body = 0.6f, .bodyHz = 110, .bodyDecay = 0.15f},
                    rng);
        mixAt(s1, rumble(0.8f, 40.0f, rng), 0.0f, 0.8f);
        s2 = whoosh({.dur = 0.7f, .fStart = 200, .fPeak = 1200, .fEnd = 250, .peakAt = 0.2f, .q = 0.9f, .body = 1.0f},
                    rng);
        break;
    }
    soften(s1, 7500);
    soften(s2, 7500);
    emit(dir + "skill_01", s1);
    emit(dir + "skill_02", s2);
  }
}

}  // namespace

std::vector<std::string> writeEffects(const std::filesystem::path& root) {
  std::vector<std::string> written;
  // emit refers to root and written, which both live until the return, and the recipes append to
  // written through it.
  Emit emit{root, written};
  buttons(emit);
  menuSword(emit);
  bossWarn(emit);
  readyGo(emit);
  intermission(emit);
  pickup(emit);
  heroVoice(emit);
  heroBlade(emit);
  heroSkills(emit);
  hits(emit);
  enemyCries(emit);
  bosses(emit);
  return written;
}

}  // namespace sound
