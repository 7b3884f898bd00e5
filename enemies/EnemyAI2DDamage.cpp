// Blows taken, the knock-back flight, getting up, death and the coins it pays.
#include <algorithm>
#include <string>

#include "battle/GameManager2D.h"
#include "data/LevelStages.h"
#include "enemies/EnemyAI2D.h"
#include "hero/ItemManager.h"

void EnemyAI2D::TakeDamage(int value) {
  if (isDamage || isDie) return;
  isDamage = true;
  reelSteps_ = 0;
  CheckHP(value);
}

void EnemyAI2D::TakeBigDamage(int value) {
  if (isDie || isBigDamage) return;
  isBigDamage = true;
  CheckHP(value);
}

void EnemyAI2D::CheckHP(int value) {
  if (mHP > 0) LoseHP(mHP, value, isBigDamage);
  if (mHP <= 0) {
    isDie = true;
    GameManager2D::share->EarnMoney(mAddMoney);  // adds and shows, saturating
    // The roll is drawn even without an item spawner, so a level plays the
    // same random sequence with or without drops.
    if (random().Range(0, 10) == 5) {
      // The chances of the little and middle drop are the stage's; big takes the rest.
      const LevelStage& stage = kLevelStages[StageOfLevel(GameManager2D::share->curLevelId)];
      const int item = RandItem(stage.dropSmall, stage.dropMiddle, 100 - stage.dropSmall - stage.dropMiddle);
      if (ItemManager::share) ItemManager::share->SpwanItem(transform().position(), item);
    }
  }
}

int EnemyAI2D::RandItem(int little, int middle, int /*big*/) {
  const int a = random().Range(0, 100);
  const bool first = random().Range(0, 2) == 1;
  if (a < little) return first ? 0 : 3;
  if (a < little + middle) return first ? 1 : 4;
  return first ? 2 : 5;
}

void EnemyAI2D::OnDamage() {
  if (isBigDamage) {
    Knocked();
    return;
  }
  const float shove = hitShove / static_cast<float>(1 << std::min(reelSteps_++, 16));
  if (Reel(0.03f + shove)) {
    isDamage = false;
    state = EnemyAIState::IDLE;
  }
}

void EnemyAI2D::GetUp() {
  state = EnemyAIState::IDLE;
  Recover();
}

void EnemyAI2D::OnDie() {
  Fly();
  const int index = PlayFrames(&AnimaSprites::anima_die);
  if (index == 1 && !isSound) {
    GameManager2D::PlaySound(dieSound);
    isSound = true;
  } else if (index >= 0 && index == LastFrame(&AnimaSprites::anima_die)) {
    animator->Stop();
  }
}

void EnemyAI2D::GoDie() { BlinkOut(1); }
