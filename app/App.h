#pragma once
// The bandbrawl program: parses the command line, sets up the engine and the
// game, runs frames (windowed, or headless as fast as it goes), and writes
// the requested dump and screenshot.
#include <functional>

namespace engine {
class Engine;
}

namespace bandbrawl {

struct Options;

/// Something that feeds input each frame besides the window: the built-in
/// player of --autoplay, which lives outside the game and is handed in by
/// main(). It may stop the run with engine.Quit().
using FrameDriver = std::function<void(engine::Engine&)>;
using FrameDriverMaker = std::function<FrameDriver(const Options&)>;

/// Exit codes: 0 done, 2 bad command line or unreadable file, 1 failure at run time.
int RunApp(int argc, char** argv, const FrameDriverMaker& autoplay = {});

}  // namespace bandbrawl
