#pragma once
// The browser build's look into a running game, for the page's console and
// the browser tests (the desktop has --dump and --host-events instead). The
// page reaches it as Module.bbInspect (web/page.js):
//   dump()        the state as --dump writes it (JSON text)
//   centre(path)  "x y": where a UI object's middle is, in drawing-buffer pixels
//   frames()      the game's own time of each recent frame, in milliseconds
namespace engine {
class Engine;
}

namespace bandbrawl {

/// The running game to look into (null when it has ended).
void AttachWebInspect(engine::Engine* engine);
/// Notes how long one frame of the game took on the main thread.
void NoteFrameTime(double milliseconds);

}  // namespace bandbrawl
