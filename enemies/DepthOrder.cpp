#include "enemies/DepthOrder.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace depthorder {

engine::SpriteRenderer* RendererOf(engine::GameObject& o) {
  if (engine::Transform* b = o.transform().Find("body"))
    if (auto* sr = b->gameObject().GetComponent<engine::SpriteRenderer>()) return sr;
  return o.GetComponent<engine::SpriteRenderer>();
}

void SortAgainstNeighbours(engine::Scene& scene, engine::SpriteRenderer& body, engine::Vector3 me, unsigned mask) {
  // Of all neighbours in creation order the last one standing higher or lower
  // decides (each overwrites the one before): look for it from the end.
  scene.system<engine::PhysicsWorld2D>().LastOverlapCircle({me.x, me.y}, 2, mask, [&](engine::Collider2D& c) {
    engine::SpriteRenderer* other = RendererOf(c.gameObject());
    if (!other || other == &body) return false;
    const float y = c.gameObject().transform().position().y;
    if (y < me.y)
      body.sortingOrder = other->sortingOrder - 1;
    else if (y > me.y)
      body.sortingOrder = other->sortingOrder + 1;
    else
      return false;
    return true;
  });
}

}  // namespace depthorder
