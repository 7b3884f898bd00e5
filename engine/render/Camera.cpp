/*
 * Converts between world units and screen pixels for an orthographic view whose scale follows the
 * screen height alone. The conversions share pixelsPerUnit and viewCentre, so drawing, pointer
 * mapping and the view rectangle agree. Awake and OnDestroy keep the scene's CameraList current,
 * which main searches first before it falls back to scanning the scene.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Camera* Camera::main(const Scene& scene) {
  if (const CameraList* list = scene.findSystem<CameraList>()) {
    Camera* first = nullptr;
    for (Camera* c : list->cameras) {
      if (!c->isActiveAndEnabled()) continue;
      if (c->CompareTag("MainCamera")) return c;
      if (!first) first = c;
    }
    if (first) return first;
  }
  // A component awoken before the camera in the same build asks here.
  for (GameObject* o : scene.FindGameObjectsWithTag("MainCamera"))
    if (Camera* c = o->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  Camera* c = scene.FindObjectOfType<Camera>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

void Camera::Awake() {
  auto& list = scene().system<CameraList>().cameras;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDestroy() {
  if (auto* list = scene().findSystem<CameraList>()) std::erase(list->cameras, this);
}

Vector3 Camera::viewCentre() const {
  const Vector3 p = transform().position();
  return {p.x + lensShift.x, p.y + lensShift.y, p.z};
}

Vector2 Camera::screenSize() const { return engine().screenSize(); }

float Camera::pixelsPerUnit() const {
  // The floor keeps a zero or negative size from dividing by zero or mirroring the view. With 2.4
  // on a screen 480 pixels high the scale is 480 / 4.8 = 100.
  const float half = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return screenSize().y / (2 * half);
}

Affine Camera::worldToScreen() const {
  const float ppu = pixelsPerUnit();
  const Vector3 eye = viewCentre();
  const Vector2 size = screenSize();
  Affine a;
  a.m[0][0] = ppu;
  a.m[1][1] = ppu;
  // Puts the eye at the middle of the screen. At 100 pixels per unit on 800 by 480, an eye at (1,
  // 0) gives the offset (300, 240), so world x 1 lands on 100 + 300 = 400.
  a.t = {size.x / 2 - eye.x * ppu, size.y / 2 - eye.y * ppu, -eye.z};
  return a;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return worldToScreen().Apply(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float ppu = pixelsPerUnit();
  const Vector3 eye = viewCentre();
  const Vector2 size = screenSize();
  return {eye.x + (screen.x - size.x / 2) / ppu, eye.y + (screen.y - size.y / 2) / ppu, eye.z + screen.z};
}

Rect Camera::viewRect() const {
  const Vector2 size = screenSize();
  const float ppu = pixelsPerUnit();
  const Vector3 eye = viewCentre();
  const float w = size.x / ppu, h = size.y / ppu;
  return {eye.x - w / 2, eye.y - h / 2, w, h};
}

}  // namespace engine
