#include "battle/QuitGuard.h"

#include "battle/FightClock.h"
#include "battle/GameManager2D.h"
#include "core/GameSetting.h"
#include "engine/core/Time.h"

void QuitGuard::Requires(engine::Requirements& r) {
  r("pausePanel", &QuitGuard::pausePanel)("GameManager2D::share", &GameManager2D::share);
}

// One commit, as the pause menu's way out: the coins never land without the pack.
void QuitGuard::SaveWhatLeavingSaves() {
  GameManager2D::share->SaveProgress();
}

void QuitGuard::OnApplicationPause(bool paused) {
  if (!paused) return;
  SaveWhatLeavingSaves();
  // Only a running fight pauses: not the results, the revive window or the pause itself.
  if (!GameSetting::isGame || FightClock::Stopped(time())) return;
  if (pausePanel) {
    pausePanel->SetActive(true);
    pausePanel->transform().SetAsLastSibling();
  }
  GameManager2D::share->OnPauseClick();
}

void QuitGuard::OnApplicationQuit() { SaveWhatLeavingSaves(); }
