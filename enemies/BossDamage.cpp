// Blows taken, the boss bar, the knock-back flight, getting up and the death.
#include <string>

#include "battle/GameManager2D.h"
#include "battle/Map.h"
#include "core/TweenType.h"
#include "enemies/Boss.h"
#include "enemies/BossIcon.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "hero/ItemManager.h"
#include "hero/Tips.h"

void Boss::SetEnemyInfo(const EnemySpawnData& data) {
  hp = mStartHP = data.hp;
  atkPoint = data.atk;
  thinkTime = data.thinkTime;
  addMoney = data.addMoney;
  if (BossIcon::share) {
    switch (data.enemyId) {
      case 2001: BossIcon::share->SetBossIcon(0); break;
      case 2002: BossIcon::share->SetBossIcon(1); break;
      case 2003: BossIcon::share->SetBossIcon(3); break;
      case 2004: BossIcon::share->SetBossIcon(2); break;
      default: break;
    }
  }
}

void Boss::TakeDamage(int value) {
  if (state == BossState::Skill || isDamage || isDie) return;
  isDamage = true;
  CheckHP(value);
}

void Boss::TakeBigDamage(int value) {
  if (state == BossState::Skill || isBigDamage || isDie) return;
  isBigDamage = true;
  CheckHP(value);
}

void Boss::CheckHP(int value) {
  if (hp > 0) {
    hp -= static_cast<float>(value);
    if (GameManager2D::share) GameManager2D::share->AddHitCount();
    const engine::Vector3 p = transform().position();
    Tips::DrawText(scene(), "-" + std::to_string(value), {p.x, p.y + 0.5f}, TweenType::ToJump);
    const float share = mStartHP > 0 ? hp / mStartHP : 0;
    if (mBar)
      if (engine::Transform* fill = mBar->transform().Find("enemyBar"))
        if (auto* image = fill->gameObject().GetComponent<engine::Image>()) image->SetFillAmount(share);
    if (share > 0.5f) {
      if (BossBar1) {
        BossBar1->SetValue(share * 2 - 1);
        if (BossBar1->value() == 0 && BossBar2) BossBar2->SetValue(1);
      }
    } else {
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
    if (GameManager2D::share) GameManager2D::share->AddMoney(addMoney);
  }
}

void Boss::OnDamage() {
  if (!isSound) {
    if (!damageSounds.empty()) Play(damageSounds[static_cast<size_t>(random().Range(0, static_cast<int>(damageSounds.size())))]);
    isSound = true;
  }
  if (isBigDamage) {
    if (PlayFrames(&AnimaSprites::anima_die) == LastFrame(&AnimaSprites::anima_die)) animator->Stop();
    Fly();
    return;
  }
  const int index = PlayFrames(&AnimaSprites::anima_damage);
  const float x = transform().position().x;
  const float heroX = target ? target->position().x : x;
  const float step = 0.3f * time().deltaTime;
  if (x < heroX) {
    SetDrict(1);
    transform().localPosition.x -= step;
  } else {
    SetDrict(-1);
    transform().localPosition.x += step;
  }
  // Without reaction frames the reel is over at once.
  if (index == LastFrame(&AnimaSprites::anima_damage)) {
    isDamage = false;
    isSound = false;
    state = BossState::Idle;
  }
}

void Boss::Fly() {
  canMove = false;
  if (isFly) return;
  const engine::Vector3 local = transform().localPosition;
  originalPos = {local.x, local.y};
  if (mShadow) {
    const engine::Vector3 s = mShadow->position();
    mShadowOriginalPos = {s.x, s.y};
  }
  // Thrown backwards, away from the way it faces, and up.
  if (_rigidbody2D) _rigidbody2D->SetVelocity(transform().localScale.x == -1 ? engine::Vector2{5, 15} : engine::Vector2{-5, 15});
  isFly = true;
}

void Boss::GetUp() {
  state = BossState::Idle;
  canMove = true;
  isSound = false;
  if (animator) animator->Start();
  isFly = false;
  isBigDamage = false;
  isDamage = false;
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
  if (index != LastFrame(&AnimaSprites::anima_die)) return;
  animator->Stop();
  if (!isSound) {
    Play(dieSound);
    if (body) body->sprite = Frames(&AnimaSprites::anima_die).back();
    if (GameManager2D::share) GameManager2D::share->SetSlowMotion(0.2f);
    if (Map::share) Map::share->SetBgColor(engine::Color::black());
    isSound = true;
  }
  if (fadeStarted_) return;
  fadeStarted_ = true;
  if (!body) {
    DestroyForDie();
    return;
  }
  engine::Ref<Boss> self(this);
  engine::tween::DOFade(*body, 0.5f, 0.2f)
      .SetDelay(2)
      .SetLoops(3, engine::tween::LoopType::Restart)
      .OnComplete([self] {
        if (Boss* b = self.get()) b->DestroyForDie();
      });
}

void Boss::DestroyForDie() {
  if (mBar) Destroy(&mBar->gameObject());
  mBar = nullptr;
  Destroy(&gameObject());
}
