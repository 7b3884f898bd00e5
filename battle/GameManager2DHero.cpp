// The hero's death and revival, as the director sees them.
#include "battle/GameManager2D.h"
#include "core/GameSetting.h"
#include "core/Tilvo.h"

bool GameManager2D::HeroDown() {
  const FightHero* h = share ? share->hero.get() : nullptr;
  return h && h->IsDown();
}

void GameManager2D::OnHeroDie() {
  fightStopped_ = true;
  GameSetting::isGame = false;
  if (isVedio) {
    OnGameLose();
    GameUI->PlayForward();
  } else {
    showVedioWindow->SetActive(true);
    SaveMyMoneyToXml();
  }
  SetJoystickEnabled(false);
}

void GameManager2D::OnReliveClick() {
  if (FightHero* h = hero.get()) h->OnRelive();
  fightStopped_ = false;
  GameSetting::isGame = true;
  SetJoystickEnabled(true);
  GameUI->PlayReverse();
  showVedioWindow->SetActive(false);
  PlayBGM(_gameing, true);
  // Half the level's time back (whole seconds), never above the full time.
  timerTime = Tilvo::ClampMax(timerTime + static_cast<float>(myTime / 2), static_cast<float>(myTime));
  isVedio = true;
}
