/*
 * Projects the target's world position to the screen every frame and moves the bar there.
 */
#include "hero/BarFollow.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

void BarFollow::Update() {
  engine::RectTransform* rect = recTransform.get();
  engine::GameObject* t = target.get();
  engine::Camera* cam = engine::Camera::main(scene());
  // With the bar, the target or the main camera missing, the bar keeps its last place and
  // visibility.
  if (!rect || !t || !cam) return;
  const engine::Vector3 p = cam->WorldToScreenPoint(t->transform().position());
  rect->transform().SetPosition({p.x, p.y, 0});
  const engine::Vector2 screen = engine().screenSize();
  rect->gameObject().SetActive(p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y);
}
