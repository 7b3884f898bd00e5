// A small composer: each track is a chord progression in a key, a generated
// melody in phrases (A/B sections), bass, pad, arpeggio and drums, rendered
// into a circular buffer so note tails and reverb wrap round the loop point.
#include "content/sound/Music.h"

#include <algorithm>
#include <array>

#include "content/sound/Dsp.h"
#include "content/sound/Wav.h"

namespace sound {

namespace {

// Composes the music tracks and renders them to files. For each row of kTracks, composeLoop lays
// out the form phrase by phrase, asks composePhrase for the melody and adds pad, bass, arpeggio
// and drums as timed Notes in a Score; the two jingles fill a Score by hand. render then plays the
// notes through renderNote onto two Canvas buses, adds echo and reverb by way of processLoop,
// filters, normalises and returns the samples for writeWav. The Score's loop flag steers the whole
// chain: note tails and effects wrap round for tracks, while a jingle is faded out. Fixed seeds
// make the output repeatable.
constexpr float kMusicRate = 22050.0f;
constexpr float kMusicPeak = 0.8f;

// Lead is rendered to a bus of its own so that it alone feeds the echo. Kick, Snare, Hat and Crash
// ignore the note's midi value, which is why the composers pass 0 for it.
enum class Voice { Pad, Bass, Lead, Arp, Kick, Snare, Hat, Crash, Horn };
enum class Wave { Saw, Square, Triangle };

struct Note {
  float time;  // seconds from the start
  // The sound outlasts this by a tail that depends on the voice. For Arp and the drums it sets
  // just how much is rendered, as their envelopes do not look at it.
  float dur;   // seconds held
  float midi;
  float vel;
  Voice voice;
};

// lead and leadCut affect the Lead voice alone. length must be above zero before rendering,
// because a looping Canvas takes positions modulo its buffer size.
struct Score {
  float length = 0;   // loop length or jingle length in seconds
  bool loop = true;
  Wave lead = Wave::Square;
  float leadCut = 3000;
  std::vector<Note> notes;
};

// ---- instruments ----------------------------------------------------------

struct Canvas {
  Buffer buf;
  bool loop;
  // In a loop, a tail that passes the end is added to the start: with 1000 samples, position 1010
  // lands on 10. Without a loop it is dropped.
  void add(std::size_t at, float v) {
    if (loop) {
      buf[at % buf.size()] += v;
    } else if (at < buf.size()) {
      buf[at] += v;
    }
  }
};

float waveSample(Osc& o, Wave w, float hz) {
  switch (w) {
    case Wave::Saw: return o.saw(hz, kMusicRate);
    case Wave::Square: return o.square(hz, kMusicRate, 0.35f);
    case Wave::Triangle: return o.triangle(hz, kMusicRate);
  }
  return 0;
}

// Oscillators and filters are created afresh for each note, so notes do not disturb each other.
// The Rng is shared, so adding or moving a drum hit changes the noise of those that follow. Note
// times must not be negative, since start is unsigned.
void renderNote(Canvas& c, const Note& n, const Score& s, Rng& rng) {
  const float sr = kMusicRate;
  const std::size_t start = samplesFor(n.time, sr);
  const float hz = midiToHz(n.midi);
  Osc a, b, d;
  Biquad lp, hp;
  // Calls sample once per output sample, in order, which matters because the lambdas advance
  // oscillators and filters as they go. The tail given by each voice has to cover its envelope's
  // release, or the note is cut off while still sounding.
  auto render = [&](float tail, auto&& sample) {
    const std::size_t len = samplesFor(n.dur + tail, sr);
    for (std::size_t i = 0; i < len; ++i) c.add(start + i, sample(static_cast<float>(i) / sr) * n.vel);
  };
  switch (n.voice) {
    case Voice::Pad:
      lp.set(Biquad::Kind::Low, 1100, 0.7f, sr);
      render(0.45f, [&](float t) {
        const float env = adsr(t, n.dur, 0.12f, 0.3f, 0.75f, 0.45f);
        // Two saws 0.6% apart give a slow shimmer, and a triangle an octave below adds weight. The
        // 0.22 gain is low because three of these notes sound at once in each chord.
        return lp(a.saw(hz, sr) + b.saw(hz * 1.006f, sr) + 0.5f * d.triangle(hz * 0.5f, sr)) * env * 0.22f;
      });
      break;
    case Voice::Bass:
      lp.set(Biquad::Kind::Low, 520, 0.8f, sr);
      render(0.08f, [&](float t) {
        const float env = adsr(t, n.dur, 0.006f, 0.12f, 0.6f, 0.08f);
        return lp(0.7f * a.triangle(hz, sr) + 0.35f * b.saw(hz, sr) + 0.4f * d.sine(hz * 0.5f, sr)) * env;
      });
      break;
    case Voice::Lead:
      lp.set(Biquad::Kind::Low, s.leadCut, 0.7f, sr);
      render(0.2f, [&](float t) {
        const float env = adsr(t, n.dur, 0.015f, 0.15f, 0.65f, 0.18f);
        // Vibrato comes in late on long notes, like a singer's.
        const float vib = 1.0f + 0.004f * std::min(1.0f, std::max(0.0f, t - 0.25f) * 3.0f) *
                                     std::sin(kTwoPi * 5.2f * t);
        // vib scales the frequency by up to 0.4%, about 7 cents. It is zero for the first 0.25 s,
        // then grows to full depth at about 0.58 s, so short melody notes stay straight.
        return lp(waveSample(a, s.lead, hz * vib) + 0.3f * b.sine(hz * 2.0f, sr)) * env * 0.5f;
      });
      break;
    case Voice::Arp:
      lp.set(Biquad::Kind::Low, 2400, 0.7f, sr);
      render(0.15f, [&](float t) {
        // A plucked sound: the level decays with a 90 ms time constant however long the note is
        // held.
        return lp(a.square(hz, sr, 0.25f)) * adEnv(t, 0.004f, 0.09f) * 0.22f;
      });
      break;
    case Voice::Horn:
      render(0.25f, [&](float t) {
        const float env = adsr(t, n.dur, 0.03f, 0.15f, 0.7f, 0.25f);
        // The brightness follows the loudness, from 400 Hz at silence to 3000 Hz at full level.
        // The test holds at t = 0, so the filter is set before its first sample instead of passing
        // the raw saws through.
        if ((static_cast<int>(t * sr) & 15) == 0) lp.set(Biquad::Kind::Low, 400 + 2600 * env, 0.8f, sr);
        return lp(a.saw(hz, sr) + 0.6f * b.saw(hz * 1.003f, sr)) * env * 0.35f;
      });
      break;
    case Voice::Kick:
      render(0.25f, [&](float t) {
        // A fast drop in pitch makes the beat: 135 Hz at the start, about 78 Hz after 25 ms, then
        // close to 45 Hz.
        const float f = 45.0f + 90.0f * std::exp(-t / 0.025f);
        return a.sine(f, sr) * adEnv(t, 0.002f, 0.11f) * 1.2f;
      });
      break;
    case Voice::Snare: {
      // For the snare, hp holds a band-pass. The drum body is the 190 Hz triangle, whose own 30 ms
      // decay is multiplied by the outer envelope, so it dies well before the noise.
      hp.set(Biquad::Kind::Band, 1800, 0.8f, sr);
      render(0.2f, [&](float t) {
        return (hp(rng.bip()) * 0.9f + 0.4f * a.triangle(190, sr) * adEnv(t, 0.001f, 0.03f)) *
               adEnv(t, 0.002f, 0.07f) * 0.7f;
      });
      break;
    }
    case Voice::Hat:
      hp.set(Biquad::Kind::High, 7000, 0.7f, sr);
      render(0.05f, [&](float t) { return hp(rng.bip()) * adEnv(t, 0.001f, 0.022f) * 0.3f; });
      break;
    case Voice::Crash:
      hp.set(Biquad::Kind::High, 4500, 0.6f, sr);
      lp.set(Biquad::Kind::Low, 9000, 0.7f, sr);
      // High-pass followed by low-pass leaves roughly the 4.5 to 9 kHz band. The long tail is
      // there for the 0.5 s decay: a 1 s note runs 2.4 s, by which time under 1% is left.
      render(1.4f, [&](float t) { return lp(hp(rng.bip())) * adEnv(t, 0.004f, 0.5f) * 0.25f; });
      break;
  }
}

// ---- effects --------------------------------------------------------------

struct Reverb {
  // A delay line that feeds back into itself. damp is a low-pass in the feedback path: low tones
  // return at 0.8 of their level each round, while the highest return at about 0.34, so the reverb
  // darkens as it dies away. fb must stay below 1 or the sound would build up.
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float damp = 0;
    float fb;
    float step(float x) {
      // The old sample has to be read before the slot is overwritten, as its age is the delay.
      const float y = line[pos];
      damp = y * 0.6f + damp * 0.4f;
      line[pos] = x + damp * fb;
      pos = (pos + 1) % line.size();
      return y;
    }
  };
  // Breaks each pulse into a denser train: an input of 1 gives -0.5 at once, then 1, 0.5 and 0.25
  // at successive trips round the line.
  struct Allpass {
    std::vector<float> line;
    std::size_t pos = 0;
    float step(float x) {
      const float d = line[pos];
      const float y = d - 0.5f * x;
      line[pos] = x + 0.5f * d;
      pos = (pos + 1) % line.size();
      return y;
    }
  };
  std::array<Comb, 4> combs;
  std::array<Allpass, 2> allpasses;
  explicit Reverb(float sr) {
    const float combMs[] = {29.7f, 37.1f, 41.1f, 43.7f};
    // Unequal lengths keep the repeats from falling together, which would ring at one pitch. At
    // 22050 Hz they come to 655, 818, 906 and 964 samples.
    for (int i = 0; i < 4; ++i) combs[i] = {std::vector<float>(samplesFor(combMs[i] / 1000.0f, sr)), 0, 0, 0.8f};
    const float apMs[] = {5.0f, 1.7f};
    for (int i = 0; i < 2; ++i) allpasses[i].line.assign(samplesFor(apMs[i] / 1000.0f, sr), 0.0f);
  }
  float step(float x) {
    float y = 0;
    // The combs run side by side on the same input and are summed; the allpasses then work one
    // after the other on that sum. The final 0.25 averages the four combs.
    for (auto& c : combs) y += c.step(x);
    for (auto& a : allpasses) y = a.step(y);
    return y * 0.25f;
  }
};

// Returns the delayed signal without the input, so the mixer decides how much of each to use. The
// low-pass sits in the feedback path: the first repeat is unfiltered, and later ones come back
// duller at about 0.35 and 0.12 of its level.
struct Echo {
  std::vector<float> line;
  std::size_t pos = 0;
  float fb;
  OnePole tone;
  Echo(float seconds, float feedback) : line(samplesFor(seconds, kMusicRate)), fb(feedback) {
    tone.setLow(2500, kMusicRate);
  }
  float step(float x) {
    const float y = line[pos];
    line[pos] = x + tone(y) * fb;
    pos = (pos + 1) % line.size();
    return y;
  }
};

// Runs an effect over the loop twice and keeps the second pass: its state at
// the loop point is what it would be in endless playback, so the seam is clean.
template <typename Fx>
Buffer processLoop(const Buffer& in, Fx& fx, bool loop) {
  // fx keeps its state after the call, so each use needs a new effect object. The input is not
  // modified.
  Buffer out(in.size());
  if (loop) {
    // The results of this pass are thrown away; it is run for the state it leaves in the delay
    // lines and filters.
    for (float v : in) fx.step(v);
  }
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = fx.step(in[i]);
  return out;
}

Buffer render(const Score& s, std::uint32_t seed) {
  Rng rng(seed);
  Canvas dry{Buffer(samplesFor(s.length, kMusicRate), 0.0f), s.loop};
  Canvas leadBus{Buffer(dry.buf.size(), 0.0f), s.loop};
  // Notes are rendered in the order they were added, not by time. That is harmless to the mix,
  // which is a sum, but it fixes which random numbers each drum hit gets.
  for (const Note& n : s.notes) renderNote(n.voice == Voice::Lead ? leadBus : dry, n, s, rng);

  // The melody gets an echo on the dotted eighth; everything gets some room.
  Echo echo(0.33f, 0.35f);
  const Buffer echoed = processLoop(leadBus.buf, echo, s.loop);
  Buffer send(dry.buf.size());
  // Pad, bass and drums go to the reverb at half level and the melody at full level, which sets
  // the lead in a larger space without blurring the rhythm.
  for (std::size_t i = 0; i < send.size(); ++i) send[i] = dry.buf[i] * 0.5f + leadBus.buf[i] + echoed[i] * 0.5f;
  Reverb rev(kMusicRate);
  const Buffer wet = processLoop(send, rev, s.loop);

  Buffer out(dry.buf.size());
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = dry.buf[i] + leadBus.buf[i] + 0.3f * echoed[i] + 0.35f * wet[i];

  // A high-pass in the same two-pass way keeps sub rumble and DC out.
  struct Hp {
    Biquad f;
    // processLoop calls step, which Biquad lacks, so this wrapper provides it.
    float step(float x) { return f(x); }
  } hp;
  hp.f.set(Biquad::Kind::High, 35.0f, 0.707f, kMusicRate);
  out = processLoop(out, hp, s.loop);
  if (!s.loop) {
    // A jingle ends in silence rather than being cut.
    const std::size_t fade = samplesFor(0.6f, kMusicRate);
    // i counts back from the end, so the last sample is multiplied by zero and the gain is 0.25 at
    // 0.3 s before the end. The second condition covers a clip shorter than the fade.
    for (std::size_t i = 0; i < fade && i < out.size(); ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(fade);
      out[out.size() - 1 - i] *= k * k;
    }
  }
  // Comes last because the mix, the filter and the fade all change the peak.
  normalise(out, kMusicPeak);
  return out;
}

// ---- composing ------------------------------------------------------------

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
// Natural minor. Both scales are semitones above the key note, indexed from 0.
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

struct Track {
  const char* path;
  float bpm;
  int root;  // midi of the key note in the melody's octave
  bool minor;
  // Degrees count from 0, so {0, 4, 5, 3} in a major key is I, V, vi, IV.
  std::array<int, 4> progA, progB;  // scale degrees, one chord per bar
  // Letters must be capitals from A to Z, as they index a 26-entry seed table. A uses progA and
  // any other letter uses progB, though each letter has its own melody seed.
  const char* form;                 // one letter per 4-bar phrase
  int energy;                       // 0 calm, 1 steady, 2 driving
  Wave lead;
  float leadCut;
  std::uint32_t seed;
};

struct Key {
  int root;
  // A reference, so the scale has to outlive the Key; composeLoop passes one of the two constants
  // above.
  const std::array<int, 7>& scale;
  // Scale step index (may be negative or above 6) to midi.
  int midi(int step) const {
    // Division that rounds down, where plain / would round towards zero. Step -1 gives oct -1 and
    // idx 6, the seventh just below the root; step 8 gives oct 1 and idx 1. idx thus stays within
    // 0..6.
    const int oct = step >= 0 ? step / 7 : -((-step + 6) / 7);
    const int idx = step - oct * 7;
    return root + 12 * oct + scale[static_cast<std::size_t>(idx)];
  }
};

// Rhythms for one bar in eighths; negative values are rests.
const std::vector<std::vector<int>> kRhythms = {
    {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {1, 1, 2, 1, 1, 2}, {4, 2, 2}, {2, 2, 4}, {2, -1, 1, 2, 2}, {1, 1, 1, 1, 4},
};

// Writes the melody for four bars as a walk over scale steps. The key passed in is rooted an
// octave below the track's root, so step 7 is the track's key note. The same seed, chords and
// cadence give the same notes, merely shifted by startSec, which is how a returning section
// repeats its tune.
std::vector<Note> composePhrase(const Track& tr, const Key& key, const std::array<int, 4>& prog, float startSec,
                                bool cadence, std::uint32_t seed) {
  Rng rng(seed);
  std::vector<Note> notes;
  const float eighth = 30.0f / tr.bpm;
  int step = 7 + prog[0] % 7;  // start near the first chord's root
  for (int bar = 0; bar < 4; ++bar) {
    const int chord = prog[static_cast<std::size_t>(bar)];
    const bool last = bar == 3;
    // Each rhythm row adds up to 8 eighths with rests counted by size; a new row must do so too,
    // or the bar would overlap or fall short of the next. The last bar is fixed so that the phrase
    // closes on a long note.
    std::vector<int> rhythm = last ? std::vector<int>{2, 2, 4} : kRhythms[static_cast<std::size_t>(rng.range(0, static_cast<int>(kRhythms.size())))];
    int pos = 0;
    for (std::size_t k = 0; k < rhythm.size(); ++k) {
      const int len = std::abs(rhythm[k]);
      if (rhythm[k] > 0) {
        if (last && k + 1 == rhythm.size()) {
          // Phrase end: home on the key note, or hang on the fifth to lead on.
          const int target = cadence ? 7 : 11;
          // Steps 7 and 11 are the key note and the fifth above it in this key, whatever the bar's
          // chord is.
          step = target;
        } else if (pos % 4 == 0) {
          // Strong beats land on a chord tone near where the line already is.
          int best = step, bestDist = 99;
          // rel is the distance above the chord root with octaves removed; 0, 2 and 4 are root,
          // third and fifth. For chord 0 and step 8, candidates 7 and 9 are both one step away,
          // and the random draw picks between them. It is drawn on ties alone, so a change here
          // shifts all later choices in the phrase.
          for (int cand = 3; cand <= 17; ++cand) {
            const int rel = ((cand - chord) % 7 + 7) % 7;
            if (rel != 0 && rel != 2 && rel != 4) continue;
            const int dist = std::abs(cand - step);
            if (dist < bestDist || (dist == bestDist && rng.uni() < 0.5f)) { best = cand; bestDist = dist; }
          }
          step = best;
        } else {
          // Neighbouring steps are listed twice, so they come up in 4 of 9 draws and the line
          // moves mostly by small intervals.
          static const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
          step += moves[rng.range(0, 9)];
        }
        // A random move can leave the range. The limits match the candidate range above and keep
        // the tune between 7 semitones below the track's root and 17 above it.
        step = std::clamp(step, 3, 17);
        notes.push_back({startSec + static_cast<float>(bar * 8 + pos) * eighth,
                         static_cast<float>(len) * eighth * 0.9f, static_cast<float>(key.midi(step)),
                         0.8f + 0.2f * rng.uni(), Voice::Lead});
      }
      // Rests advance the position too, so later notes keep their place in the bar.
      pos += len;
    }
  }
  return notes;
}

Score composeLoop(const Track& tr) {
  Score s;
  s.lead = tr.lead;
  s.leadCut = tr.leadCut;
  const Key key{tr.root - 12, tr.minor ? kMinor : kMajor};
  const float beat = 60.0f / tr.bpm;
  const float bar = beat * 4;
  const int phrases = static_cast<int>(std::string_view(tr.form).size());
  // Four bars to each letter of the form. At 96 bpm a bar lasts 2.5 s, so "AABA" makes a 40 s
  // loop.
  s.length = bar * 4.0f * static_cast<float>(phrases);
  Rng rng(tr.seed);

  // One melody per section letter, reused when the letter comes back.
  std::array<std::uint32_t, 26> phraseSeed{};
  // All 26 seeds are drawn whatever the form uses, so adding a section letter leaves the existing
  // melodies alone.
  for (auto& p : phraseSeed) p = rng.next();
  for (int p = 0; p < phrases; ++p) {
    const char letter = tr.form[p];
    const bool isB = letter != 'A';
    const auto& prog = isB ? tr.progB : tr.progA;
    const float t0 = static_cast<float>(p) * 4.0f * bar;
    // A phrase followed by a repeat of itself hangs open; the others come home.
    const bool cadence = p + 1 == phrases || tr.form[p + 1] != letter;
    // An open phrase uses a seed 7 higher and so gets a different tune, not just another ending.
    // In "AABA" the first A hangs open, while the second and the last both close and share one
    // melody.
    auto mel = composePhrase(tr, key, prog, t0, cadence, phraseSeed[static_cast<std::size_t>(letter - 'A')] + (cadence ? 0 : 7));
    s.notes.insert(s.notes.end(), mel.begin(), mel.end());

    for (int b = 0; b < 4; ++b) {
      const int deg = prog[static_cast<std::size_t>(b)];
      const float tb = t0 + static_cast<float>(b) * bar;
      // Pad: the triad held for the bar, in the octave below the melody.
      for (int k : {0, 2, 4}) s.notes.push_back({tb, bar * 0.95f, static_cast<float>(key.midi(deg + k)), 0.6f, Voice::Pad});
      // Bass: root and fifth two octaves down, busier as energy rises.
      const float bassRoot = static_cast<float>(key.midi(deg) - 12);
      // Step 4 above the chord root is its fifth within the scale.
      const float bassFifth = static_cast<float>(key.midi(deg + 4) - 12);
      if (tr.energy == 0) {
        s.notes.push_back({tb, beat * 1.8f, bassRoot, 0.9f, Voice::Bass});
        s.notes.push_back({tb + 2 * beat, beat * 1.8f, bassFifth, 0.8f, Voice::Bass});
      } else {
        for (int e = 0; e < 8; ++e) {
          // At energy 2 the eighths run root, root, root, octave, root, root, fifth, octave. At
          // energy 1 the octaves are plain roots.
          const float m = tr.energy == 2 && (e == 3 || e == 7) ? bassRoot + 12 : (e == 6 ? bassFifth : bassRoot);
          s.notes.push_back({tb + static_cast<float>(e) * beat * 0.5f, beat * 0.42f, m, e % 2 ? 0.7f : 0.9f, Voice::Bass});
        }
      }
      // Arpeggio: sixteenth chord tones up high for the steadier tracks.
      if (tr.energy >= 1) {
        // Offsets in scale steps over the chord root, with 7 as its octave. The further 7 added
        // below lifts the figure out of the pad's register, and the eight entries are played twice
        // a bar.
        static const int pattern[] = {0, 2, 4, 7, 4, 2, 0, 2};
        for (int e = 0; e < 16; ++e)
          s.notes.push_back({tb + static_cast<float>(e) * beat * 0.25f, beat * 0.2f,
                             static_cast<float>(key.midi(deg + pattern[e % 8] + 7)), 0.5f + 0.2f * (e % 4 == 0),
                             Voice::Arp});
      }
      // Drums.
      const bool lastBarOfPhrase = b == 3;
      for (int q = 0; q < 4; ++q) {
        const float tq = tb + static_cast<float>(q) * beat;
        // Calm tracks get a soft kick on the first beat and a hat on each beat; the continue skips
        // the snare and the busier parts.
        if (tr.energy == 0) {
          if (q == 0) s.notes.push_back({tq, 0.1f, 0, 0.5f, Voice::Kick});
          s.notes.push_back({tq, 0.05f, 0, 0.35f, Voice::Hat});
          continue;
        }
        if (q == 0 || q == 2) s.notes.push_back({tq, 0.1f, 0, 0.85f, Voice::Kick});
        // An extra kick half a beat ahead of the third beat pushes the driving tracks forward. As
        // q is 2 here, its time cannot fall before the bar.
        if (tr.energy == 2 && q == 2) s.notes.push_back({tq - beat * 0.5f, 0.1f, 0, 0.6f, Voice::Kick});
        if (q == 1 || q == 3) s.notes.push_back({tq, 0.1f, 0, 0.6f, Voice::Snare});
        const int hats = tr.energy == 2 ? 4 : 2;
        for (int h = 0; h < hats; ++h)
          s.notes.push_back({tq + static_cast<float>(h) * beat / static_cast<float>(hats), 0.04f, 0,
                             h == 0 ? 0.5f : 0.3f, Voice::Hat});
      }
      if (lastBarOfPhrase && tr.energy >= 1) {
        // A short snare fill leads into the next phrase.
        for (int f = 0; f < 4; ++f)
          s.notes.push_back({tb + 3 * beat + static_cast<float>(f) * beat * 0.25f, 0.08f, 0, 0.3f + 0.12f * static_cast<float>(f),
                             Voice::Snare});
      }
      // Marks the start of each phrase. A crash tail that runs past the loop end would wrap to the
      // beginning like any other note.
      if (b == 0 && tr.energy >= 1) s.notes.push_back({tb, 1.0f, 0, 0.7f, Voice::Crash});
    }
  }
  return s;
}

// Seven quick notes climb under a snare that grows from 0.2 to 0.62, and everything lands together
// at 7 * e = 0.875 s. The pad is the last voice to stop, at about 5.3 s, ahead of the fade that
// begins at 5.9 s.
Score winJingle() {
  Score s;
  s.loop = false;
  s.lead = Wave::Square;
  s.length = 6.5f;
  const float e = 0.125f;  // eighth at 120 bpm
  const int run[] = {60, 64, 67, 72, 67, 72, 76};
  for (int i = 0; i < 7; ++i) s.notes.push_back({static_cast<float>(i) * e, e * 0.9f, static_cast<float>(run[i]), 0.9f, Voice::Lead});
  s.notes.push_back({7 * e, 2.2f, 79, 1.0f, Voice::Lead});
  for (int m : {60, 64, 67, 72}) s.notes.push_back({7 * e, 2.6f, static_cast<float>(m), 0.8f, Voice::Horn});
  for (int m : {48, 55}) s.notes.push_back({7 * e, 2.6f, static_cast<float>(m), 0.8f, Voice::Bass});
  for (int i = 0; i < 7; ++i) s.notes.push_back({static_cast<float>(i) * e, 0.05f, 0, 0.2f + 0.07f * static_cast<float>(i), Voice::Snare});
  s.notes.push_back({7 * e, 0.1f, 0, 1.0f, Voice::Kick});
  s.notes.push_back({7 * e, 1.0f, 0, 1.0f, Voice::Crash});
  // A soft tonic chord rings out under the last note.
  for (int m : {60, 64, 67}) s.notes.push_back({7 * e + 0.5f, 3.5f, static_cast<float>(m), 0.6f, Voice::Pad});
  return s;
}

// The melody steps down from 76 to 69 at a slow pace. Three chords share the time of its first
// four notes, one every 0.8 s, so both reach the final A minor chord at 4 * q = 2.4 s. That chord
// is over by 5.85 s, before the fade starts at 6.4 s.
Score loseJingle() {
  Score s;
  s.loop = false;
  s.lead = Wave::Triangle;
  s.leadCut = 2000;
  s.length = 7.0f;
  const float q = 0.6f;  // slow quarter
  const int line[] = {76, 74, 72, 71};
  for (int i = 0; i < 4; ++i) s.notes.push_back({static_cast<float>(i) * q, q * 0.95f, static_cast<float>(line[i]), 0.8f, Voice::Lead});
  s.notes.push_back({4 * q, 2.4f, 69, 0.85f, Voice::Lead});
  const int chords[3][3] = {{57, 60, 64}, {53, 57, 62}, {52, 56, 59}};
  for (int c = 0; c < 3; ++c)
    for (int m : chords[c]) s.notes.push_back({static_cast<float>(c) * q * 1.333f, q * 1.3f, static_cast<float>(m), 0.6f, Voice::Pad});
  for (int m : {57, 60, 64}) s.notes.push_back({4 * q, 3.0f, static_cast<float>(m), 0.6f, Voice::Pad});
  s.notes.push_back({0, q * 3.9f, 45, 0.7f, Voice::Bass});
  s.notes.push_back({4 * q, 2.5f, 45, 0.8f, Voice::Bass});
  return s;
}

// The seed is used twice, for the melodies and for the drum noise, so a new one changes the tune
// as well.
const Track kTracks[] = {
    // path                bpm   root minor  progA         progB         form      energy lead            cut   seed
    {"Music/menu",          96, 74, false, {0, 4, 5, 3}, {3, 4, 2, 5}, "AABA",   1, Wave::Triangle, 3200, 11},
    {"Music/select",       108, 77, false, {0, 5, 3, 4}, {3, 0, 3, 4}, "AABA",   0, Wave::Triangle, 2600, 23},
    {"Music/battle_01",    140, 69, true,  {0, 5, 2, 6}, {3, 4, 0, 6}, "AABAB",  2, Wave::Saw,      2800, 37},
    {"Music/battle_02",    150, 76, true,  {0, 3, 6, 2}, {5, 6, 0, 4}, "AABBA",  2, Wave::Square,   3000, 41},
    {"Music/battle_03",    132, 74, true,  {0, 6, 5, 4}, {2, 6, 0, 4}, "AABAB",  2, Wave::Saw,      2600, 53},
    {"Music/battle_boss",  160, 72, true,  {0, 0, 5, 6}, {3, 3, 4, 4}, "AABABA", 2, Wave::Square,   2800, 67},
    {"Music/revive",       150, 79, false, {0, 4, 5, 3}, {5, 3, 0, 4}, "AABAB",  2, Wave::Square,   3200, 79},
};

}  // namespace

std::vector<std::string> writeMusic(const std::filesystem::path& root) {
  std::vector<std::string> written;
  for (const Track& tr : kTracks) {
    writeWav(root, tr.path, render(composeLoop(tr), tr.seed), static_cast<int>(kMusicRate));
    written.emplace_back(tr.path);
  }
  // The jingles are written out note by note, so their seeds reach just the noise of the drums.
  // The losing one has no drums, and its seed makes no audible difference.
  writeWav(root, "Music/win", render(winJingle(), 91), static_cast<int>(kMusicRate));
  written.emplace_back("Music/win");
  writeWav(root, "Music/lose", render(loseJingle(), 97), static_cast<int>(kMusicRate));
  written.emplace_back("Music/lose");
  return written;
}

}  // namespace sound
