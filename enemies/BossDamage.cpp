// Blows taken, the boss bar, the knock-back flight, getting up and the death.
#include <string>

#include "battle/GameManager2D.h"
#include "battle/Map.h"
#include "enemies/Boss.h"
#include "enemies/BossIcon.h"
#include "enemies/BossKinds.h"
#include "engine/scene/Scene.h"
#include "hero/ItemManager.h"

// Takes a boss from its spawn values through blows to its death. A blow sets a flag and goes
// through CheckHP, which moves the two half bars, sets off the one-time rage at half health and
// marks the death; OnDamage and OnDie then play the result over the following steps. The isSound
// latch is shared by the reel, the knock-back and the death, so each stage that ends has to clear
// it.
void Boss::SetEnemyInfo(const EnemySpawnData& data) {
  hp = mStartHP = data.hp;
  atkPoint = data.atk;
  thinkTime = data.thinkTime;
  addMoney = data.addMoney;
  if (BossIcon::share)
    if (const BossKind* kind = FindBossKind(data.enemyId)) BossIcon::share->SetBossIcon(kind->icon);
}

void Boss::TakeDamage(int value) {
  // Blows during a skill are dropped, not stored. Each kind of blow tests its own flag, so a big
  // one can still land during a normal reel.
  if (state == BossState::Skill || isDamage || isDie) return;
  isDamage = true;
  CheckHP(value);
}

void Boss::TakeBigDamage(int value) {
  if (state == BossState::Skill || isBigDamage || isDie) return;
  // Set before CheckHP, which passes this flag on to LoseHP.
  isBigDamage = true;
  CheckHP(value);
}

void Boss::CheckHP(int value) {
  if (hp > 0) {
    LoseHP(hp, value, isBigDamage);
    const float share = mStartHP > 0 ? hp / mStartHP : 0;
    if (share > 0.5f) {
      if (BossBar1) {
        // Stretches the upper half of the health over the whole first bar: 75 of 100 gives 0.75 *
        // 2 - 1 = 0.5. The second bar does the same for the lower half, 25 of 100 giving 0.5.
        BossBar1->SetValue(share * 2 - 1);
        if (BossBar1->value() == 0 && BossBar2) BossBar2->SetValue(1);
      }
    } else {
      // Runs once, on the first blow that leaves half or less, even if that blow also kills.
      if (!isAngly) {
        // Both draws happen without a spawner too, so the random sequence stays the same.
        const int first = random().Range(0, 3);
        const int second = random().Range(3, 6);
        if (ItemManager::share) {
          const engine::Vector3 at = transform().position();
          ItemManager::share->SpwanItem(at, first);
          ItemManager::share->SpwanItem({at.x + 1, at.y + 0.5f, at.z}, second);
        }
        isAngly = true;
        if (fireGameObject) fireGameObject->SetActive(true);
        if (BossBar2) BossBar2->gameObject().SetActive(true);
        if (BossBar1) BossBar1->gameObject().SetActive(false);
      }
      if (BossBar2) BossBar2->SetValue(share * 2);
    }
  }
  if (hp <= 0) {
    isDie = true;
    // Paid once, since both ways of taking damage return as soon as isDie is set.
    GameManager2D::share->EarnMoney(addMoney);
  }
}

void Boss::OnDamage() {
  if (!isSound) {
    if (!damageSounds.empty()) Play(damageSounds[static_cast<size_t>(random().Range(0, static_cast<int>(damageSounds.size())))]);
    isSound = true;
  }
  // A big blow leaves its flags standing here; GetUp reopens the sound latch later.
  if (isBigDamage) {
    Knocked();
    return;
  }
  if (Reel(0.3f * time().deltaTime)) {
    isDamage = false;
    isSound = false;
    state = BossState::Idle;
  }
}

void Boss::GetUp() {
  state = BossState::Idle;
  isSound = false;
  Recover();
}

void Boss::OnDie() {
  Fly();
  const int index = PlayFrames(&AnimaSprites::anima_die);
  // Without death frames there is nothing to hold: it goes at once.
  if (index < 0) {
    if (!fadeStarted_) {
      fadeStarted_ = true;
      DestroyForDie();
    }
    return;
  }
  // Until the last death frame shows, each step just flies on and plays the motion.
  if (index != LastFrame(&AnimaSprites::anima_die)) return;
  animator->Stop();
  if (!isSound) {
    Play(dieSound);
    body->sprite = Frames(&AnimaSprites::anima_die).back();
    GameManager2D::share->SetSlowMotion(0.2f);
    Map::share->SetBgColor(Map::kDarkened);
    isSound = true;
  }
  if (fadeStarted_) return;
  fadeStarted_ = true;
  BlinkOut(2);
}
