/*
 * Finishes sample buffers and stores them as WAV files. finishOneShot filters, fades and then
 * calls normalise; writeWav only clamps and converts, so levels must be settled before it runs.
 */
#include "content/sound/Wav.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace sound {

void normalise(Buffer& buf, float peak) {
  float m = 0;
  for (float v : buf) m = std::max(m, std::fabs(v));
  // A silent or empty clip has no peak to divide by and stays as it is.
  if (m <= 0) return;
  const float g = peak / m;
  for (float& v : buf) v *= g;
}

void finishOneShot(Buffer& buf, float sr, float peak) {
  // A 20 Hz high-pass takes out offset from asymmetric envelopes.
  Biquad hp;
  hp.set(Biquad::Kind::High, 20.0f, 0.707f, sr);
  for (float& v : buf) v = hp(v);
  // Clips shorter than 8 ms fade over their whole length. Counting back from the end gives the
  // last sample a factor of 0.
  const std::size_t fade = std::min(buf.size(), samplesFor(0.008f, sr));
  for (std::size_t i = 0; i < fade; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(fade);
    buf[buf.size() - 1 - i] *= k;
  }
  // Every clip starts at exact silence so the first sample never pops.
  if (!buf.empty()) buf[0] = 0.0f;
  // Scaling comes last because the filter and fades above can change the peak.
  normalise(buf, peak);
}

namespace {
void put16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

void writeWav(const std::filesystem::path& root, const std::string& path, const Buffer& buf, int sampleRate) {
  const std::filesystem::path file = root / (path + ".wav");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + file.string());
  const auto dataBytes = static_cast<std::uint32_t>(buf.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes, a size of 236
  // and a 244-byte file.
  put32(f, 36 + dataBytes);
  f.write("WAVE", 4);
  f.write("fmt ", 4);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, static_cast<std::uint32_t>(sampleRate));
  put32(f, static_cast<std::uint32_t>(sampleRate) * 2);
  put16(f, 2);
  put16(f, 16);
  f.write("data", 4);
  put32(f, dataBytes);
  for (float v : buf) {
    // Clamping first keeps the product within 16 bits, so an overshoot flattens instead of
    // wrapping round.
    const float c = std::clamp(v, -1.0f, 1.0f);
    put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
  }
  if (!f) throw std::runtime_error("short write " + file.string());
}

}  // namespace sound
