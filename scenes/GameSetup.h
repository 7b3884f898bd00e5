#pragma once
// Everything an editor's project would hold: physics layer names, the
// templates by path and the four scenes by build index.
namespace engine {
class Engine;
}

namespace bandbrawl {

/// Registers layers, templates and scenes on a fresh engine.
void SetUpGame(engine::Engine& engine);

}  // namespace bandbrawl
