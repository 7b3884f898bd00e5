// The combo: presses pile up in atksList, each blow strikes once on its frame.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/GameSetting.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"
#include "hero/Hero2D.h"

namespace {
// Strike frames of the three blows.
constexpr int kStrike1 = 3, kStrike2 = 4, kStrike3 = 6;
}  // namespace

float Hero2D::BlowRate(int strikeFrame) const {
  const int index = animator ? animator->index : 0;
  const float length = curAnimaRate;
  // Only the combo's first blow hurries: the blows after it keep their own
  // pace, so each lands after the foe's reaction to the one before is over.
  if (curBlow_ != 1) return anima_speed;
  if (windUpSpeed <= anima_speed || length <= static_cast<float>(strikeFrame) + 1) return anima_speed;
  if (index < strikeFrame) return windUpSpeed;
  // What the wind-up saved goes to the follow-through.
  const float rest = length / anima_speed - static_cast<float>(strikeFrame) / windUpSpeed;
  return (length - static_cast<float>(strikeFrame)) / rest;
}

void Hero2D::PressAttack() {
  if (btnAtkPressed) ++morePresses_;
  btnAtkPressed = true;
}

void Hero2D::CountAtkPress() {
  if (!isAtk) {
    // A fresh combo, also after a landing cut the last one short.
    isSound = isEffect = isMakeAtk = false;
    isAtk = true;
    curBlow_ = 0;
    atkIndex = 0;
    atksList.clear();
  } else if (curBlow_ == 3 && isMakeAtk) {
    // The last blow has struck: the press opens the next combo (never as a knock-down).
    nextComboPresses_ = std::min(nextComboPresses_ + 1, 3);
    return;
  }
  // A press during a blow counts for the blow after it, which waits its turn.
  atkIndex += 1;
  atksList.push_back(atkIndex);
}

bool Hero2D::HoldWantsPress() const {
  if (!btnAtkHeld || atkHeldTime < holdRepeatTime) return false;
  if (!isAtk) return true;
  if (curBlow_ == 0 || !isMakeAtk) return false;
  if (curBlow_ == 3) return nextComboPresses_ == 0;
  // One press for each blow: holding plays the three blows, the knock-down takes a tap.
  return static_cast<int>(atksList.size()) <= curBlow_;
}

void Hero2D::StepIn(int strikeFrame) {
  if (!stepTarget_ || animator->index >= strikeFrame) return;
  engine::Transform& t = transform();
  const float dx = stepTarget_->transform().position().x - t.position().x;
  if ((isLeftDrict ? -dx : dx) <= comboKeep) return;  // close enough, or behind
  const float step = std::min(comboStepSpeed * time().deltaTime, std::fabs(dx) - comboKeep);
  engine::Vector3 p = t.localPosition();
  p.x += isLeftDrict ? -step : step;
  t.SetLocalPosition(p);
}

void Hero2D::OnAtk() {
  if (isBossDamage) heroState = HeroState::BOSSDAMAGE;

  if (curBlow_ != 0 && static_cast<float>(animator->index) == curAnimaRate - 1) {
    atkIndex = 0;
    isAtk = false;
    isSound = false;
    heroState = HeroState::IDLE;
    atksList.clear();
    anima_speed = 10;
    curBlow_ = 0;
    // Presses made after the last blow struck go on at once with the next combo.
    for (int n = std::exchange(nextComboPresses_, 0); n > 0; --n) CountAtkPress();
  }

  const SpriteArray& atk1 = Frames(&AnimaSprites::anima_atk1);
  const SpriteArray& atk2 = Frames(&AnimaSprites::anima_atk2);
  const SpriteArray& atk3 = Frames(&AnimaSprites::anima_atk3);
  const size_t n = atksList.size();
  // One blow after the other: a press early in a blow waits until the blow
  // is half played; presses beyond the next blow wait for the one after.
  int blow = curBlow_;
  if (curBlow_ == 0 && n >= 1) blow = 1;
  else if (curBlow_ == 1 && n >= 2 && animator->index >= static_cast<int>(atk1.size()) / 2) blow = 2;
  else if (curBlow_ == 2 && n >= 3 && animator->index >= static_cast<int>(atk2.size()) / 2) blow = 3;
  if (blow != curBlow_) {
    curBlow_ = blow;
    curSprites = blow == 1 ? atk1 : blow == 2 ? atk2 : atk3;
    curAnimaRate = static_cast<float>(curSprites.size());
    animator->curSpriteFrist = nullptr;  // a blow plays from its first frame, also blow 1 again
    // Each blow strikes, swings and shouts once.
    isMakeAtk = isEffect = isSound = false;
    stepTarget_ = blow > 1 ? struckTarget_ : nullptr;
    struckTarget_ = nullptr;
  }
  anima_speed = curBlow_ == 3 ? 18 : 10;

  const int strike = curBlow_ == 3 ? kStrike3 : curBlow_ == 2 ? kStrike2 : kStrike1;
  StepIn(strike);
  animator->Play(curSprites, BlowRate(strike));

  const int i = animator->index;
  if (i == 1) {
    if (!heSounds.empty()) PlaySound(heSounds[0]);
  } else if (i == 2) {
    isSound = false;
  } else if ((i == kStrike1 && curBlow_ == 1) || (i == kStrike2 && curBlow_ == 2)) {
    MakeAtk(heroInfo->atk);
    if (!huijianSound.empty())
      PlaySound(huijianSound[static_cast<size_t>(random().Range(0, static_cast<int>(huijianSound.size())))]);
  } else if (i == kStrike3 && curBlow_ == 3) {
    MakeAtk(heroInfo->atk);
    PlaySound(huijianZhongjiSound);
  }

  TrunDiction();
}

void Hero2D::MakeAtk(float value) { MakeAtk(static_cast<int>(value)); }

void Hero2D::MakeAtk(int /*value*/) {
  // The knock-down is blow 3's, struck with four presses or more; presses
  // made ahead during blow 2 wait for it.
  const bool heavy = atksList.size() > 3 && curBlow_ == 3;
  float r = atkDistance;
  if (heroState == HeroState::SKILL1) r = atkDistance + 2.5f;
  else if (heavy) r = atkDistance + 1;
  if (isMakeAtk) return;

  const engine::Vector3 me = transform().position();
  auto hits = scene().system<engine::PhysicsWorld2D>().OverlapCircleAll({me.x, me.y}, r);
  if (!hits.empty()) {
    isMakeAtk = true;
    float nearest = 0;
    // Receivers take whole hit points; the profile's attack truncates toward zero.
    const int atk = static_cast<int>(heroInfo->atk);
    for (engine::Collider2D* c : hits) {
      engine::Ref<engine::GameObject> target = &c->gameObject();
      const engine::Vector3 p = target->transform().position();
      const float d = engine::Vector2{me.x - p.x, me.y - p.y}.magnitude();
      const float dx = me.x - p.x;
      if (!target->CompareTag(Tags::Enemy)) continue;
      if (isSkill1) target->SendMessage("TakeBigDamage", skill1Atk);
      if (!target) continue;  // the skill hit may have destroyed it at once
      const bool inFront = isLeftDrict ? (d < r && dx > 0) : (d < r && dx < 0);
      if (!inFront) continue;
      Spawn(Effect(2), p + engine::Vector3{0, 0.8f, 0}, {0, 0, y_rotation});
      if (!struckTarget_ || d < nearest) {
        struckTarget_ = target;
        nearest = d;
      }
      target->SendMessage(heavy ? "TakeBigDamage" : "TakeDamage", atk);
    }
  }

  if (!isSkill1 && !isEffect) {
    isEffect = true;
    const engine::Vector3 at = hitPos->position();
    Spawn(Effect(heavy ? 1 : 0), at, {0, 0, y_rotation});
  }
}

void Hero2D::PlaySound(const engine::AudioClip* clip) {
  if (!GameSetting::isSound || isSound) return;
  _audioSource->PlayOneShot(clip);
  isSound = true;
}
