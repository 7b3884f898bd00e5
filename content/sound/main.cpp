// bb_soundgen --out <resource-dir>: synthesises every effect and music clip.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <future>

#include "content/sound/Effects.h"
#include "content/sound/Music.h"

int main(int argc, char** argv) {
  const char* out = nullptr;
  // Stops one short so that argv[i + 1] is a real argument; a trailing --out without a value ends
  // in the usage message. If --out is repeated, the last one wins.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
  if (!out) {
    std::fprintf(stderr, "usage: bb_soundgen --out <resource-dir>\n");
    return 2;
  }
  try {
    const auto t0 = std::chrono::steady_clock::now();
    const std::filesystem::path root(out);
    // Music dominates the work; effects run beside it on the second core.
    auto music = std::async(std::launch::async, sound::writeMusic, root);
    // If this throws, the future's destructor still waits for the music thread before the handler
    // below runs.
    const auto effects = sound::writeEffects(root);
    // get() rethrows an exception from the music thread here, so both halves fail through the same
    // handler.
    const auto tracks = music.get();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("bb_soundgen: %zu effects, %zu music clips in %.2f s\n", effects.size(), tracks.size(), secs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bb_soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
