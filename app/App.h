#pragma once
// The bandbrawl program: parses the command line, sets up the engine and the
// game, runs frames (windowed, or headless as fast as it goes), and writes
// the requested dump and screenshot.
namespace bandbrawl {

/// Exit codes: 0 done, 2 bad command line or unreadable file, 1 failure at run time.
int RunApp(int argc, char** argv);

}  // namespace bandbrawl
