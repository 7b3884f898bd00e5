/*
 * Runs the main menu: Awake silences the music and reports the start to the host, and Start then
 * plays it if the setting allows. Pressing start plays a sound and leaves the scene change to a
 * coroutine, while exit is either left to the host or done here. GameSetting::isMusic is the one
 * state behind both the music and its button's picture.
 */
#include "frontend/StartScene.h"

#include "battle/MessageToJava.h"
#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

// Calls by name, such as the host's ExitFromJava and HideIOSMore, depend on these exact strings.
void StartScene::BindMethods(engine::MethodTable<StartScene>& m) {
  m.Add("OnStartClick", &StartScene::OnStartClick);
  m.Add("OnMusicClick", &StartScene::OnMusicClick);
  m.Add("OnExitClick", &StartScene::OnExitClick);
  m.Add("ExitFromJava", &StartScene::ExitFromJava);
  m.Add("OnMoreClick", &StartScene::OnMoreClick);
  m.Add("HideIOSMore", &StartScene::HideIOSMore);
}

void StartScene::Awake() {
  bgMusic = GetComponent<engine::AudioSource>();
  if (bgMusic) bgMusic->Stop();
  // Handed over before test mode is cleared: the first launch's "start" stays unsent.
  MessageToJava::StartToJava();
  GameSetting::isTest = false;
}

void StartScene::Start() {
  if (engine::GameObject* t = scene().Find("title")) {
    title = t->GetComponent<engine::Image>();
    if (title) title->SetEnabled(true);
  }
  if (GameSetting::isMusic)
    bgMusic->Play();
  else
    bgMusic->Stop();
  ShowMusic();
  time().EndAllRequests();  // time scale 1, whatever a fight left held
  GameSetting::isTest = false;
}

void StartScene::OnStartClick() {
  // A second press while the first is under way would only load the same scene again.
  if (starting_) return;
  // Not set back, since the coroutine ends by leaving this scene.
  starting_ = true;
  engine::PlayClipAtPoint(engine(), swordSound, transform().position());
  StartCoroutine(LoadSelect());
}

engine::Routine StartScene::LoadSelect() {
  // The wait gives the sword sound time to be heard before the scene goes.
  co_await engine::WaitForSeconds{startDelay};
  engine().scenes.LoadScene(GameSetting::level_select);
}

void StartScene::OnMusicClick() {
  GameSetting::isMusic = !GameSetting::isMusic;
  if (GameSetting::isMusic)
    bgMusic->Play();
  else
    bgMusic->Stop();
  ShowMusic();
}

void StartScene::ShowMusic() {
  musicButton->sprite = GameSetting::isMusic ? musicOpen : musicClose;
  // Fits the button to the picture just set, as the two sprites may differ in size.
  musicButton->SetNativeSize();
}

void StartScene::OnExitClick() {
  // Read before the call, so that nothing the host does during it can change the decision. With a
  // host and test mode off, quitting waits for ExitFromJava.
  const bool heard = MessageToJava::host() && !GameSetting::isTest;
  MessageToJava::ExitToJava();
  if (!heard) engine().Quit();
}

void StartScene::ExitFromJava(std::string key) {
  // Any answer but exactly "true" keeps the game running.
  if (key == "true") engine().Quit();
}

void StartScene::OnMoreClick() { MessageToJava::MoreGameToJava(); }

void StartScene::HideIOSMore() {
  // Checked because iosMore is not among the fields Requires names, so a scene may leave it unset.
  if (iosMore) iosMore->SetActive(false);
}

void StartScene::DumpFields(engine::FieldWriter& f) const {
  f("bgMusic", bgMusic);
  f("title", title);
  f("musicButton", musicButton);
  f("musicSprite", musicButton && musicButton->sprite ? musicButton->sprite->path : std::string());
}
