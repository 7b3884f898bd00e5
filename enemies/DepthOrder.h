#pragma once
// Characters on the ground band draw by depth: of two that overlap, the one
// standing lower (nearer the viewer) is drawn over the other.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace depthorder {

/// The renderer that carries a character's draw order: its child "body", or
/// its own when it has none (the hero draws itself).
engine::SpriteRenderer* RendererOf(engine::GameObject& o);

/// Puts `body` one order above or below every character within 2 units of
/// `me` on the layers of `mask`, by who stands lower.
void SortAgainstNeighbours(engine::Scene& scene, engine::SpriteRenderer& body, engine::Vector3 me, unsigned mask);

}  // namespace depthorder
