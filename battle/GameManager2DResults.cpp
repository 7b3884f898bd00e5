// Combo, coins and the end of a fight.
#include "battle/GameManager2D.h"
#include "battle/MessageToJava.h"
#include "core/GameSetting.h"
#include "data/HeroInfoManager2D.h"
#include "data/XmlManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "knapsack/AttrWindow2D.h"

void GameManager2D::AddHitCount() {
  isHit = true;
  hitTimer = 0;
  hitCount += 1;
  // Back then forward again: the counter pops up on every hit.
  hitTween->ResetToBeginning();
  hitTween->PlayForward();
  _countText->text = std::to_string(hitCount);
}

void GameManager2D::AddMoney(int value) {
  myMoney += value;
  UpdateMoney();
}

void GameManager2D::CostMoney(int value) {
  myMoney -= value;
  UpdateMoney();
}

void GameManager2D::UpdateMoney() {
  myMoney_text->text = std::to_string(myMoney);
  myMoney_UI_text->text = myMoney_text->text;
}

void GameManager2D::SaveMyMoneyToXml() {
  // Coins paid for attribute points not yet confirmed are saved as unspent:
  // a fight that ends with them pending gives them back.
  const int pending = AttrWindow2D::share ? AttrWindow2D::share->costedMoney : 0;
  if (HeroInfoManager2D::share) HeroInfoManager2D::share->SetMoneyToXML(myMoney + pending);
}

void GameManager2D::SetLevelState(int levelId, bool isLock) {
  XmlManager::SetXml("levelLock", "/Infos/Info", levelId, "lock", isLock ? "1" : "0");
}

void GameManager2D::ShowResults(const engine::Sprite* title) {
  mTween->PlayForward();
  GameResultTitle->sprite = title;
}

void GameManager2D::OnGameWin() {
  fightStopped_ = true;
  ShowResults(winTitleSprite);
  SetLevelState(curLevelId + 1, true);
  comboCount->text = std::to_string(hitCount_max);
  timeCount->text = std::to_string(static_cast<int>(timerTime));
  coinCount->text = std::to_string(myMoney);
  SaveMyMoneyToXml();
  if (HeroInfoManager2D::share) HeroInfoManager2D::share->SaveHeroInfoToXml();
  GameSetting::isGame = false;
  PlayBGM(_gameWin, false);
  SetJoystickEnabled(false);
  GameUI->PlayForward();
  MessageToJava::GamePassToJava();
}

void GameManager2D::OnGameLose() {
  fightStopped_ = true;
  ShowResults(loseTitleSprite);
  comboCount->text = std::to_string(hitCount_max);
  timeCount->text = std::to_string(static_cast<int>(timerTime));
  coinCount->text = std::to_string(myMoney);
  SaveMyMoneyToXml();
  GameSetting::isGame = false;
  PlayBGM(_gameLose, false);
  if (HeroInfoManager2D::share) HeroInfoManager2D::share->SaveHeroInfoToXml();
  SetJoystickEnabled(false);
  GameUI->PlayForward();
  MessageToJava::GameOverToJava();
}

void GameManager2D::OnGaemResultContinueClick() {
  engine().scenes.LoadScene(GameSetting::level_loading);
  GameSetting::NextSceneId = GameSetting::level_select;
  SaveMyMoneyToXml();
  if (HeroInfoManager2D::share) HeroInfoManager2D::share->SaveHeroInfoToXml();
}

void GameManager2D::OnRelive(std::string key) { (void)(key == "true"); }
