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
  for (engine::Collider2D* c : scene.system<engine::PhysicsWorld2D>().OverlapCircleAll({me.x, me.y}, 2, mask)) {
    engine::SpriteRenderer* other = RendererOf(c->gameObject());
    if (!other || other == &body) continue;
    const float y = c->gameObject().transform().position().y;
    if (y < me.y)
      body.sortingOrder = other->sortingOrder - 1;
    else if (y > me.y)
      body.sortingOrder = other->sortingOrder + 1;
  }
}

}  // namespace depthorder
