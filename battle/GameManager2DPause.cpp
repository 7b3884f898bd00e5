// Pause, the knapsack button and the audio switches of the battle director.
#include "battle/CourseSteps.h"
#include "battle/FightClock.h"
#include "battle/GameManager2D.h"
#include "battle/MessageToJava.h"
#include "core/GameSetting.h"
#include "data/XmlManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

// Begin and the End in OnPauseCloseClick name the same request, Pause, so the two must stay
// paired.
void GameManager2D::OnPauseClick() {
  FightClock::Begin(time(), FightClock::Pause);
  SetJoystickEnabled(false);
  MessageToJava::PauseToJava();
}

void GameManager2D::OnPauseCloseClick() {
  FightClock::End(time(), FightClock::Pause);
  SetJoystickEnabled(true);
  MessageToJava::ResumeToJava();
}

// EndAll drops whatever requests are held on the fight's clock, not just Pause, so an open
// knapsack or a hit-stop does not outlast the restart. SaveProgress then writes coins, hero and
// pack in one transaction.
void GameManager2D::OnPasueRestartClick() {
  engine().scenes.LoadScene(GameSetting::level_play);
  FightClock::EndAll(time());
  SaveProgress();
  MessageToJava::RestartToJava();
}

void GameManager2D::OnPauseMenuClick() {
  engine().scenes.LoadScene(GameSetting::level_mainMenu);
  FightClock::EndAll(time());
  SaveProgress();
}

void GameManager2D::OnOpenKnapsackClick() {
  if (HeroDown()) return;  // a dying hero drinks nothing and buys nothing
  CourseSteps::Report(CourseStep::OpenKnapsack);
  FightClock::Begin(time(), FightClock::Knapsack);
  SetJoystickEnabled(false);
  // During the course the knapsack opens without the shop message.
  if (!isCourse) MessageToJava::ShopToJava();
}

void GameManager2D::OnCloseKnapsackClick() {
  // Points raised and neither confirmed nor cancelled: closing cancels them.
  if (PendingPoints* points = attrPoints.get()) points->CancelClick();
  FightClock::End(time(), FightClock::Knapsack);
  SetJoystickEnabled(true);
  // Closing the knapsack ends the course: the flag is written as "0", the fight is set running,
  // and the course window and its background are destroyed if present.
  if (isCourse) {
    XmlManager::SetXml("MapInfo", "/Infos/Info", "course", "0");
    GameSetting::isGame = true;
    if (courseWindow) Destroy(courseWindow.get());
    if (courseBg) Destroy(courseBg.get());
  }
}

void GameManager2D::PlayBGM(const engine::AudioClip* clip, bool isLoop) {
  // With music off this returns before touching the source, so its clip and loop flag stay as they
  // were.
  if (!GameSetting::isMusic || !_bgmSource) return;
  _bgmSource->clip = clip;
  _bgmSource->Play();
  _bgmSource->loop = isLoop;
}

void GameManager2D::PlaySound(const engine::AudioClip* sound) {
  if (!GameSetting::isSound || !share || !share->_soundSource || !sound) return;
  share->_soundSource->PlayOneShot(sound);
}

void GameManager2D::UpdateMusicState() {
  if (GameSetting::isMusic) {
    if (_bgmSource) _bgmSource->Play();
    if (musicToggle) musicToggle->sprite = toggle_open;
  } else {
    if (_bgmSource) _bgmSource->Stop();
    if (musicToggle) musicToggle->sprite = toggle_close;
  }
}

// The sound button's own picture wins; without one it borrows the music button's. With on true and
// soundToggle_open null, the result is toggle_open.
const engine::Sprite* GameManager2D::SoundPicture(bool on) const {
  const engine::Sprite* own = on ? soundToggle_open : soundToggle_close;
  return own ? own : (on ? toggle_open : toggle_close);
}

void GameManager2D::UpdateSoundState() {
  if (soundToggle) soundToggle->sprite = SoundPicture(GameSetting::isSound);
}

void GameManager2D::OnToggleMusicClick() {
  // The flag flips first, because the picture and UpdateMusicState both read it.
  GameSetting::isMusic = !GameSetting::isMusic;
  musicToggle->sprite = GameSetting::isMusic ? toggle_open : toggle_close;
  musicToggle->SetNativeSize();
  UpdateMusicState();
}

// No source is started or stopped here: PlaySound reads the flag on each call, so the change
// applies from the next sound.
void GameManager2D::OnToggleSoundClick() {
  GameSetting::isSound = !GameSetting::isSound;
  soundToggle->sprite = SoundPicture(GameSetting::isSound);
  soundToggle->SetNativeSize();
}
