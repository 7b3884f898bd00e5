// Writes mono 16-bit PCM WAV files and the final clean-up every clip gets.
#pragma once

#include <filesystem>
#include <string>

#include "content/sound/Dsp.h"

namespace sound {

// Removes DC, fades the last few milliseconds (one-shots only) and scales the
// clip so its peak sits at `peak`, which keeps every clip clear of clipping.
void finishOneShot(Buffer& buf, float sr, float peak);
void normalise(Buffer& buf, float peak);

// Writes `<root>/<path>.wav`, creating folders on the way.
void writeWav(const std::filesystem::path& root, const std::string& path, const Buffer& buf, int sampleRate);

}  // namespace sound
