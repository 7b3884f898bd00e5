// The browser build's music is Ogg Vorbis: a clip's length decides when a
// voice that plays once ends, so it must come out as the WAV's did.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"

namespace {

// The low n bytes of v, lowest first: Le(22050, 4) gives 22 56 00 00 in hex. Bytes past the eighth
// are written as zero, because shifting a 64-bit value by 64 or more is undefined; VorbisId asks
// for 12.
std::string Le(uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(i < 8 ? (v >> (8 * i)) & 0xff : 0);
  return s;
}

// An Ogg page: the capture pattern, granule position, one segment of `body`.
std::string Page(uint64_t granule, const std::string& body) {
  // The header is 28 bytes with its single length byte, so body must stay under 255 bytes; in Ogg
  // a length of 255 means the packet goes on. The checksum is left at zero.
  return "OggS" + std::string(1, '\0') + std::string(1, '\2') + Le(granule, 8) + Le(1, 4) + Le(0, 4) + Le(0, 4) +
         std::string(1, '\1') + std::string(1, static_cast<char>(body.size())) + body;
}

std::string VorbisId(int channels, int rate) {
  return std::string(1, '\1') + "vorbis" + Le(0, 4) + std::string(1, static_cast<char>(channels)) + Le(rate, 4) +
         Le(0, 12) + std::string(1, '\1');
}

std::string Wav(int channels, int rate, uint32_t samples) {
  // samples counts per channel at two bytes each: one stereo sample gives 4 data bytes and a RIFF
  // size of 40.
  const uint32_t data = samples * static_cast<uint32_t>(channels) * 2;
  return "RIFF" + Le(36 + data, 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(channels, 2) + Le(rate, 4) +
         Le(rate * channels * 2, 4) + Le(channels * 2, 2) + Le(16, 2) + "data" + Le(data, 4) + std::string(data, '\0');
}

std::string Write(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() / ("bb_ogg_info_" + name);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a reader opens it. A repeated name overwrites the earlier file.
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

TEST(OggInfo, LengthAndFormatMatchTheWavTheSamplesCameFrom) {
  struct Case {
    int channels, rate;
    uint32_t samples;
  };
  for (const Case c : {Case{1, 22050, 756000}, Case{2, 44100, 1}, Case{1, 22050, 801818}, Case{2, 48000, 333333}}) {
    // The first audio page holds half the count, so a reader that stopped there would report
    // 378000 samples instead of 756000.
    const std::string ogg = Write("a.ogg", Page(0, VorbisId(c.channels, c.rate)) + Page(0, "comments") +
                                               Page(c.samples / 2, "audio") + Page(c.samples, "audio"));
    const std::string wav = Write("a.wav", Wav(c.channels, c.rate, c.samples));
    // The two start values differ, so lengths left unset could not compare equal.
    float oggSeconds = -1, wavSeconds = -2;
    int oggRate = 0, oggChannels = 0, wavRate = 0, wavChannels = 0;
    ASSERT_TRUE(engine::ReadOggInfo(ogg, oggSeconds, oggRate, oggChannels));
    ASSERT_TRUE(engine::ReadWavInfo(wav, wavSeconds, wavRate, wavChannels));
    EXPECT_EQ(oggSeconds, wavSeconds) << c.samples;
    EXPECT_EQ(oggRate, c.rate);
    EXPECT_EQ(oggChannels, c.channels);
  }
}

TEST(OggInfo, RefusesWhatIsNotOggVorbis) {
  // The last case keeps the 28 header bytes and only two of the body.
  const std::string cases[] = {
      "",                                          // empty
      Wav(1, 22050, 10),                           // another format
      Page(0, "\1opus-ish-header-here-x"),         // an Ogg stream of another codec
      Page(0, VorbisId(0, 22050)),                 // no channels
      Page(0, VorbisId(1, 0)),                     // no rate
      Page(0, VorbisId(1, 22050)).substr(0, 30),  // cut short
  };
  for (const std::string& bytes : cases) {
    float s = 0;
    int r = 0, ch = 0;
    EXPECT_FALSE(engine::ReadOggInfo(Write("bad.ogg", bytes), s, r, ch)) << bytes.size();
  }
}

}  // namespace
