#pragma once
// The main menu: its music and music switch, the start button that leads to
// level select, and the exit and more-games buttons handed to the host.
//
// Exit: the host decides, and quits the game through ExitFromJava("true").
// Without a host that would hear "exit" (a desktop build, or test mode) the
// menu quits at once instead, so the button still works there.
//
// More games: a host with no page of other games to show hides the button
// (HideIOSMore), as it may the level select's.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

class StartScene : public engine::Behaviour<StartScene> {
 public:
  static void BindMethods(engine::MethodTable<StartScene>& m);
  /// bgMusic is the object's own audio source, taken at creation.
  static void Requires(engine::Requirements& r) {
    r("bgMusic", &StartScene::bgMusic)("musicButton", &StartScene::musicButton)("musicOpen", &StartScene::musicOpen)
        ("musicClose", &StartScene::musicClose)("swordSound", &StartScene::swordSound);
  }

  engine::AudioSource* bgMusic = nullptr;
  const engine::AudioClip* swordSound = nullptr;
  engine::Image* title = nullptr;
  engine::Image* musicButton = nullptr;
  const engine::Sprite* musicClose = nullptr;
  const engine::Sprite* musicOpen = nullptr;
  /// The more-games button, which HideIOSMore hides.
  engine::GameObject* iosMore = nullptr;
  /// Seconds between the start press and level select (the sword sound plays meanwhile).
  float startDelay = 0.5f;

  void Awake() override;
  void Start() override;

  void OnStartClick();
  void OnMusicClick();
  void OnExitClick();
  /// The host's answer to "exit": "true" quits.
  void ExitFromJava(std::string key);
  void OnMoreClick();
  /// Called by the host, by name: hides `iosMore`.
  void HideIOSMore();

  void DumpFields(engine::FieldWriter& f) const override;

 private:
  engine::Routine LoadSelect();
  void ShowMusic();
  bool starting_ = false;
};
