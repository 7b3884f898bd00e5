#pragma once
// The command line of bandbrawl.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bandbrawl {

struct Options {
  bool headless = false;
  int scene = 0;
  std::optional<int> level;
  std::string dataDir;     // empty: the platform's per-user folder
  std::string resourceDir; // empty: the build's resource folder
  uint64_t seed = 1;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string inputFile;
  std::string dumpFile;
  std::string screenshotFile;
  bool fullscreen = false;
  /// --renderer NAME: the SDL render driver; empty or "auto" to let the window choose.
  std::string renderer;
  /// Window size in pixels (also the screen of a headless run).
  int width = 1280, height = 720;
  bool sized = false;
  bool verbose = false;
  /// --dev: the development keys answer.
  bool dev = false;
  bool help = false;
  bool version = false;
  std::string hostEventsFile;  // one JSON line per host event and answer
  std::string hostAnswer = "grant";
  std::string recordFile;  // write the session as an input script
  std::string replayFile;  // play a recorded session back
  /// --autoplay [skill]: the built-in player drives the hero (skill 0..1).
  std::optional<double> autoplay;
  /// --campaign (with --autoplay): from the menu through every level.
  bool campaign = false;
};

/// Parses argv. On a bad command line returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace bandbrawl
