#pragma once
// The signals that ask a program to end politely (SIGTERM, SIGINT, SIGHUP
// when the terminal closes, SIGQUIT) ask the game to quit the way the
// window's close button does: the frame ends, the scene's quitting saves
// run, the program exits. A second signal ends the program at once (the
// documents on disk are whole, the store writes them by rename).
namespace bandbrawl {

void InstallQuitSignals();
/// A quit signal arrived and has not been taken yet; taking it returns true once.
bool TakeQuitSignal();

}  // namespace bandbrawl
