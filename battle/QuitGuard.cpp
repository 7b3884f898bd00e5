#include "battle/QuitGuard.h"

#include "battle/GameManager2D.h"
#include "core/GameSetting.h"
#include "data/HeroInfoManager2D.h"
#include "engine/core/Time.h"
#include "knapsack/PackWindow.h"

void QuitGuard::SaveWhatLeavingSaves() {
  if (PackWindow::share()) PackWindow::share()->SaveOnLeaving();
  if (GameManager2D::share) GameManager2D::share->SaveMyMoneyToXml();
  if (HeroInfoManager2D::share) HeroInfoManager2D::share->SaveHeroInfoToXml();
}

void QuitGuard::OnApplicationPause(bool paused) {
  if (!paused) return;
  SaveWhatLeavingSaves();
  // Only a running fight pauses: not the results, the revive window or the pause itself.
  if (!GameSetting::isGame || time().timeScale == 0 || !GameManager2D::share) return;
  if (pausePanel) {
    pausePanel->SetActive(true);
    pausePanel->transform().SetAsLastSibling();
  }
  GameManager2D::share->OnPauseClick();
}

void QuitGuard::OnApplicationQuit() { SaveWhatLeavingSaves(); }
