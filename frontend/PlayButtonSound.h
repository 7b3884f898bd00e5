#pragma once
// A random click from "Sound/button" when the control is pressed, while sound
// is on. Every button of a scene plays through one "_sound" object under the
// main camera, made by the first button that starts.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

class PlayButtonSound : public engine::Behaviour<PlayButtonSound>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
 public:
  std::vector<const engine::AudioClip*> sound;
  engine::AudioSource* _soundSource = nullptr;
  /// Set only on the button that made the sound object.
  engine::Transform* _Sound = nullptr;

  void Start() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData&) override {}
  void OnPointerExit(engine::PointerEventData&) override {}
};
