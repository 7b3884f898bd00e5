// Combo, coins and the end of a fight.
#include <climits>

#include "battle/Dialogue.h"
#include "battle/GameManager2D.h"
#include "battle/MessageToJava.h"
#include "core/GameSetting.h"
#include "data/HeroInfoManager2D.h"
#include "data/LevelLock.h"
#include "data/XmlManager.h"
#include "data/XmlTransaction.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

void GameManager2D::AddHitCount() {
  isHit = true;
  hitTimer = 0;
  hitCount += 1;
  // Back then forward again: the counter pops up on every hit.
  hitTween->ResetToBeginning();
  hitTween->PlayForward();
  _countText->text = std::to_string(hitCount);
}

namespace {
// Hand-edited coins near the int limits saturate instead of wrapping round.
int SaturatingAdd(int a, long long b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}
}  // namespace

void GameManager2D::AddMoney(int value) {
  myMoney = SaturatingAdd(myMoney, value);
  UpdateMoney();
}

void GameManager2D::EarnMoney(int value) {
  earnedMoney_ += value;
  AddMoney(value);
}

void GameManager2D::CostMoney(int value) {
  myMoney = SaturatingAdd(myMoney, -static_cast<long long>(value));
  UpdateMoney();
}

void GameManager2D::UpdateMoney() {
  myMoney_text->text = std::to_string(myMoney);
  myMoney_UI_text->text = myMoney_text->text;
}

void GameManager2D::SaveMyMoneyToXml() {
  XmlTransaction t;
  SaveMyMoneyToXml(t);
  if (!t.Commit()) ShowUnsavedNotice();
}

void GameManager2D::SaveMyMoneyToXml(XmlTransaction& t) {
  // Coins paid for attribute points not yet confirmed are saved as unspent:
  // a fight that ends with them pending gives them back.
  const int pending = attrPoints ? attrPoints->PendingCoins() : 0;
  HeroInfoManager2D::share->SetMoneyToXML(t, SaturatingAdd(myMoney, pending));
}

void GameManager2D::SaveProgress(XmlTransaction& t) {
  SaveMyMoneyToXml(t);
  HeroInfoManager2D::share->SaveHeroInfoToXml(t);
  if (FightPack* p = pack.get()) p->SaveOnLeaving(t);
}

void GameManager2D::SaveProgress() {
  XmlTransaction t;
  SaveProgress(t);
  if (!t.Commit()) ShowUnsavedNotice();
}

void GameManager2D::SetLevelState(int levelId, bool isLock) {
  XmlTransaction t;
  SetLevelState(t, levelId, isLock);
  t.Commit();
}

void GameManager2D::SetLevelState(XmlTransaction& t, int levelId, bool isLock) {
  LevelLock::Repair();  // a copy that lost its rows would drop the unlock
  t.SetXml(LevelLock::kDoc, LevelLock::kPath, levelId, "lock", isLock ? "1" : "0");
}

// One commit for everything the end of a fight saves, so a crash keeps all of
// it or none. A folder that cannot be written keeps it in memory, and the
// player hears about it instead of the fight hanging on.
void GameManager2D::SaveFightResult(bool won) {
  XmlTransaction t;
  if (won && curLevelId < INT_MAX) SetLevelState(t, curLevelId + 1, true);
  SaveProgress(t);
  if (!t.Commit()) ShowUnsavedNotice();
}

void GameManager2D::ShowUnsavedNotice() {
  if (Dialogue::share) Dialogue::share->Show(engine::Color{1, 0.25f, 0.25f, 1}, kUnsavedNotice);
}

// The panel stays inactive until now: shrunk to nothing it still drew a speck.
void GameManager2D::ShowResults(const engine::Sprite* title) {
  mTween->gameObject().SetActive(true);
  mTween->transform().SetAsLastSibling();
  mTween->PlayForward();
  // The boss's bar goes with the rest of the fight screen, not half under the title.
  if (engine::GameObject* bar = scene().Find("BossBar"))
    if (bar->transform().localScale().x > 0)
      if (auto* pop = bar->GetComponent<engine::tween::TweenComponent>()) pop->PlayReverse();
  GameResultTitle->sprite = title;
  // A lost fight leads back, not on.
  if (continueImage) continueImage->sprite = title == loseTitleSprite && backSprite ? backSprite : nextSprite;
}

// The coins held, as the purse shows them; under them what this fight's kills paid.
void GameManager2D::ShowResultCounts() {
  comboCount->text = std::to_string(hitCount_max);
  timeCount->text = std::to_string(static_cast<int>(timerTime));
  coinCount->text = std::to_string(myMoney);
  // Appended: "+" + std::to_string(...) trips GCC 12's false -Wrestrict at -O3.
  if (coinEarned) coinEarned->text = earnedMoney_ > 0 ? std::string("+").append(std::to_string(earnedMoney_)) : "";
}

void GameManager2D::OnGameWin() {
  fightStopped_ = true;
  GameSetting::isGame = false;
  ShowResults(winTitleSprite);
  ShowResultCounts();
  SaveFightResult(true);
  PlayBGM(_gameWin, false);
  SetJoystickEnabled(false);
  GameUI->PlayForward();
  MessageToJava::GamePassToJava();
}

void GameManager2D::OnGameLose() {
  fightStopped_ = true;
  ShowResults(loseTitleSprite);
  ShowResultCounts();
  GameSetting::isGame = false;
  SaveFightResult(false);
  PlayBGM(_gameLose, false);
  SetJoystickEnabled(false);
  GameUI->PlayForward();
  MessageToJava::GameOverToJava();
}

void GameManager2D::OnGaemResultContinueClick() {
  engine().scenes.LoadScene(GameSetting::level_loading);
  GameSetting::NextSceneId = GameSetting::level_select;
  SaveFightResult(false);
}

void GameManager2D::OnRelive(std::string key) { (void)(key == "true"); }
