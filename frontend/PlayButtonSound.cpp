/*
 * Loads the clips and finds or makes the shared sound object at start, then plays one random clip
 * per press.
 */
#include "frontend/PlayButtonSound.h"

#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

void PlayButtonSound::Start() {
  sound = engine().resources.LoadAllClips("Sound/button");
  if (!scene().Find("_sound")) {
    engine::GameObject* go = scene().CreateObject("_sound");
    _Sound = &go->transform();
    // A scene without a camera keeps the sound object at the root.
    if (engine::GameObject* cam = scene().Find("Main Camera")) _Sound->SetParent(&cam->transform(), false);
    go->AddComponent<engine::AudioSource>();
  }
  // Looked up by name again, so the button that made the object and those that found it get their
  // source the same way.
  if (engine::GameObject* go = scene().Find("_sound")) _soundSource = go->GetComponent<engine::AudioSource>();
}

void PlayButtonSound::OnPointerDown(engine::PointerEventData&) {
  // The sound setting is read at each press, so a change applies at once. An empty clip list must
  // stop here, as there is no index to pick.
  if (!GameSetting::isSound || !_soundSource || sound.empty()) return;
  _soundSource->PlayOneShot(sound[static_cast<size_t>(random().Range(0, static_cast<int>(sound.size())))]);
}
