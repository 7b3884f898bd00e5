/*
 * Puts a sprite on the screen as one quad. While enabled, the component's embedded drawable sits
 * in the scene's DrawList, and its DrawWorld forwards to Draw, which takes world corners from
 * WorldCorners, projects them and hands them to the painter.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { drawable_.self = this; }

void SpriteRenderer::OnEnable() {
  scene().system<DrawList>().AddWorld(&drawable_);
}

void SpriteRenderer::OnDisable() {
  // Uses findSystem, so disabling does nothing when the scene has no DrawList.
  if (auto* list = scene().findSystem<DrawList>()) list->RemoveWorld(&drawable_);
}

bool SpriteRenderer::WorldCorners(Vector3 out[4]) const {
  if (!sprite) return false;
  const Vector2 size = sprite->worldSize();
  float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
  // Negating both edges mirrors around the pivot: 2 units wide with pivot x 0.25, -0.5 and 1.5
  // become 0.5 and -1.5. The corner order stays, so the picture turns over.
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  const Affine m = transform().localToWorld();
  out[0] = m.Apply({x0, y0, 0});
  out[1] = m.Apply({x1, y0, 0});
  out[2] = m.Apply({x1, y1, 0});
  out[3] = m.Apply({x0, y1, 0});
  return true;
}

void SpriteRenderer::Draw(Painter& painter, const Affine& worldToScreen) const {
  Vector3 world[4];
  if (color.a <= 0 || !WorldCorners(world)) return;
  Vector2 screen[4];
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (int i = 0; i < 4; ++i) {
    screen[i] = worldToScreen.Apply(world[i]);
    minX = std::min(minX, screen[i].x);
    maxX = std::max(maxX, screen[i].x);
    minY = std::min(minY, screen[i].y);
    maxY = std::max(maxY, screen[i].y);
  }
  const Vector2 view = painter.screenSize();
  // Tests the bounding box, so a quad touching the edge is still drawn.
  if (maxX < 0 || maxY < 0 || minX > view.x || minY > view.y) return;
  painter.DrawQuad(sprite, screen, color);
}

void SpriteRenderer::DumpFields(FieldWriter& f) const {
  f("sprite", sprite ? sprite->path : std::string());
  f("sortingOrder", sortingOrder);
  f("flipX", flipX);
  f("color", color);
}

}  // namespace engine
