/*
 * Small builders the scenes call while they are being built; each hands back a pointer so that the
 * caller can adjust the result.
 */
#include "scenes/SceneParts.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace bandbrawl {

engine::GameObject* AddMainCamera(engine::Scene& s) {
  engine::GameObject* cam = s.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetLocalPosition({0, 0, -10});
  // Half the visible height: 480 design pixels over 4.8 units makes 100 pixels a unit.
  cam->AddComponent<engine::Camera>()->orthographicSize = 2.4f;
  return cam;
}

engine::AudioSource* AddMusic(engine::GameObject& owner, const std::string& clipPath) {
  auto* music = owner.AddComponent<engine::AudioSource>();
  // The source sits on the caller's object, where its other components can find it.
  music->clip = owner.scene().engine().resources.LoadClip(clipPath);
  music->loop = true;
  music->group = engine::AudioGroup::Music;
  return music;
}

engine::FocusNavigator* AddFocusNavigator(engine::Scene& s) {
  return s.CreateObject("Focus")->AddComponent<engine::FocusNavigator>();
}

}  // namespace bandbrawl
