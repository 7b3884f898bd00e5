/*
 * Answers pointer tests by asking the scene's EventSystem, through an instance that is created on
 * demand.
 */
#include "hero/IPointerOverUI.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

IPointerOverUI& IPointerOverUI::Instance(engine::Scene& scene) {
  // The static pointer can still name another scene's instance, whose EventSystem would be the
  // wrong one to ask, so a new one replaces it.
  if (!instance || &instance->scene() != &scene)
    instance = scene.CreateObject("IPointerOverUI")->AddComponent<IPointerOverUI>();
  return *instance;
}

void IPointerOverUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool IPointerOverUI::IsPointerOverUIObject(const engine::Canvas& canvas, engine::Vector2 screenPosition) {
  // Looks through all hits, so the canvas counts even when another lies over it.
  for (const engine::RaycastResult& r : scene().system<engine::EventSystem>().RaycastAll(screenPosition))
    if (r.canvas == &canvas) return true;
  return false;
}

bool IPointerOverUI::IsPointerOverUIObject() { return IsPointerOverUIObject(input().pointerPosition().x, input().pointerPosition().y); }

bool IPointerOverUI::IsPointerOverUIObject(float x, float y) {
  return scene().system<engine::EventSystem>().IsPointerOverGameObject(engine::Vector2{x, y});
}
