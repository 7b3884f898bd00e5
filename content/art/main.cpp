// bb_artgen --out DIR [--contact-sheet FILE.png] [--catalog FILE.md]
// Draws every picture the game shows into DIR. Output is the same on every run.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "content/art/Art.h"

namespace art {
void writeContactSheet(const std::string& root, const std::string& file);
void writeCatalog(const std::vector<Entry>& entries, const std::string& file);
}  // namespace art

int main(int argc, char** argv) {
  std::string out, sheet, catalog;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Captures i by reference, so taking a value also moves the loop past it. For "--out art", i
    // goes from 1 to 2 and the loop's own ++i lands on 3. The next argument is taken as it stands,
    // even if it starts with "--".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "bb_artgen: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--out")
      out = value();
    else if (a == "--contact-sheet")
      sheet = value();
    else if (a == "--catalog")
      catalog = value();
    else {
      std::fprintf(stderr, "usage: bb_artgen --out DIR [--contact-sheet FILE.png] [--catalog FILE.md]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: bb_artgen --out DIR [--contact-sheet FILE.png] [--catalog FILE.md]\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();

  // The list must be complete before the threads start, since they read it and its size without a
  // lock.
  std::vector<art::Job> jobs;
  art::addCharacterJobs(jobs);
  art::addEffectJobs(jobs);
  art::addBackgroundJobs(jobs);
  art::addUiJobs(jobs);

  art::Output output(out);
  std::atomic<size_t> next{0};
  // hardware_concurrency() may return 0 when the count is unknown, and max lifts that to 1. So 0
  // gives 1 thread, 4 gives 4 and 32 gives 8.
  unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < n; ++t) {
    pool.emplace_back([&] {
      // The atomic next++ hands each index to one thread only, so a slow job doesn't hold up the
      // others. Jobs overlap and finish in no fixed order, all sharing output.
      for (size_t i = next++; i < jobs.size(); i = next++) jobs[i].run(output);
    });
  }
  // Joining first means every job has finished before the atlases are written.
  for (auto& t : pool) t.join();
  output.writeAtlases();

  auto errors = output.errors();
  for (const auto& e : errors) std::fprintf(stderr, "bb_artgen: %s\n", e.c_str());
  // Any error ends the run with status 1 before the catalog or contact sheet is started; bad
  // arguments give 2.
  if (!errors.empty()) return 1;
  if (!catalog.empty()) art::writeCatalog(output.entries(), catalog);
  if (!sheet.empty()) art::writeContactSheet(out, sheet);
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("bb_artgen: %zu jobs, %zu entries in %.1f s with %u threads\n", jobs.size(), output.entries().size(),
              secs, n);
  return 0;
}
