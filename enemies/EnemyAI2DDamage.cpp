// Blows taken, the knock-back flight, getting up, death and the coins it pays.
#include <string>

#include "battle/GameManager2D.h"
#include "core/TweenType.h"
#include "enemies/EnemyAI2D.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "hero/ItemManager.h"
#include "hero/Tips.h"

namespace {
// Percent chances of the little and middle drop by level; big takes the rest.
struct DropSizes {
  int little, middle;
};
DropSizes DropSizesFor(int levelId) {
  if (levelId <= 2) return {50, 30};
  if (levelId <= 5) return {30, 50};
  return {20, 30};
}
}  // namespace

void EnemyAI2D::TakeDamage(int value) {
  if (isDamage || isDie) return;
  isDamage = true;
  CheckHP(value);
}

void EnemyAI2D::TakeBigDamage(int value) {
  if (isDie || isBigDamage) return;
  isBigDamage = true;
  CheckHP(value);
}

void EnemyAI2D::CheckHP(int value) {
  if (mHP > 0) {
    mHP -= static_cast<float>(value);
    if (GameManager2D::share) GameManager2D::share->AddHitCount();
    const engine::Vector3 p = transform().position();
    Tips::DrawText(scene(), std::string(1, '-').append(std::to_string(value)), {p.x, p.y + 0.5f}, TweenType::ToJump);
    if (mBar)
      if (engine::Transform* fill = mBar->transform().Find("enemyBar"))
        if (auto* image = fill->gameObject().GetComponent<engine::Image>())
          image->SetFillAmount(mStartHP > 0 ? mHP / mStartHP : 0);
  }
  if (mHP <= 0) {
    isDie = true;
    if (GameManager2D::share) {
      GameManager2D::share->AddMoney(mAddMoney);  // adds and shows, saturating
    }
    // The roll is drawn even without an item spawner, so a level plays the
    // same random sequence with or without drops.
    if (random().Range(0, 10) == 5) {
      const DropSizes sizes = DropSizesFor(GameManager2D::share ? GameManager2D::share->curLevelId : 0);
      const int item = RandItem(sizes.little, sizes.middle, 100 - sizes.little - sizes.middle);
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
    const SpriteArray& die = Frames(&AnimaSprites::anima_die);
    if (animator) {
      animator->Play(die, 10);
      if (animator->index == static_cast<int>(die.size()) - 1) animator->Stop();
    }
    Fly();
    return;
  }
  const SpriteArray& frames = Frames(&AnimaSprites::anima_damage);
  if (animator) animator->Play(frames, 10);
  const float x = transform().position().x;
  const float heroX = target ? target->position().x : x;
  if (x < heroX) {
    SetDrict(1);
    transform().localPosition.x -= 0.03f;
  } else {
    SetDrict(-1);
    transform().localPosition.x += 0.03f;
  }
  // Without reaction frames the reel is over at once.
  if (!animator || frames.empty() || animator->index == static_cast<int>(frames.size()) - 1) {
    isDamage = false;
    state = EnemyAIState::IDLE;
  }
}

void EnemyAI2D::Fly() {
  canMove = false;
  if (isFly) {
    if (_rigidbody2D) _rigidbody2D->SetVelocity(_rigidbody2D->velocity());
    return;
  }
  const engine::Vector3 local = transform().localPosition;
  originalPos = {local.x, local.y};
  if (mShadow) mShadowOriginalPos = mShadow->position();
  isFly = true;
  // Thrown backwards, away from the way it faces, and up.
  if (_rigidbody2D) _rigidbody2D->SetVelocity(transform().localScale.x == -1 ? engine::Vector2{5, 15} : engine::Vector2{-5, 15});
}

void EnemyAI2D::GetUp() {
  state = EnemyAIState::IDLE;
  if (animator) animator->Start();
  isDamage = false;
  isFly = false;
  isBigDamage = false;
  canMove = true;
}

void EnemyAI2D::OnDie() {
  Fly();
  if (!animator) return;
  const SpriteArray& die = Frames(&AnimaSprites::anima_die);
  animator->Play(die, 10);
  if (animator->index == 1 && !isSound) {
    GameManager2D::PlaySound(dieSound);
    isSound = true;
  } else if (animator->index == static_cast<int>(die.size()) - 1) {
    animator->Stop();
  }
}

void EnemyAI2D::GoDie() {
  if (!body) {
    DestroyForDie();
    return;
  }
  engine::Ref<EnemyAI2D> self(this);
  engine::tween::DOFade(*body, 0.5f, 0.2f)
      .SetDelay(1)
      .SetLoops(3, engine::tween::LoopType::Restart)
      .OnComplete([self] {
        if (EnemyAI2D* e = self.get()) e->DestroyForDie();
      });
}

void EnemyAI2D::DestroyForDie() {
  if (mBar) Destroy(&mBar->gameObject());
  Destroy(&gameObject());
}
