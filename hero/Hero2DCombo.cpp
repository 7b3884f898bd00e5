// The combo: presses pile up in atksList, each blow strikes once on its frame.
#include "core/GameSetting.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"
#include "hero/Hero2D.h"
#include "battle/HitFeel.h"

namespace {
// Strike frames of the three blows.
constexpr int kStrike1 = 3, kStrike2 = 4, kStrike3 = 6;
}  // namespace

float Hero2D::BlowRate(int strikeFrame) const {
  const int index = animator ? animator->index : 0;
  const float length = curAnimaRate;
  if (windUpSpeed <= anima_speed || length <= static_cast<float>(strikeFrame) + 1) return anima_speed;
  if (index < strikeFrame) return windUpSpeed;
  // What the wind-up saved goes to the follow-through.
  const float rest = length / anima_speed - static_cast<float>(strikeFrame) / windUpSpeed;
  return (length - static_cast<float>(strikeFrame)) / rest;
}

void Hero2D::OnAtk() {
  if (isBossDamage) heroState = HeroState::BOSSDAMAGE;

  if (static_cast<float>(animator->index) == curAnimaRate - 1) {
    atkIndex = 0;
    isAtk = false;
    isSound = false;
    heroState = HeroState::IDLE;
    atksList.clear();
    anima_speed = 10;
    strikesMade_ = 0;
  }

  const SpriteArray& atk1 = Frames(&AnimaSprites::anima_atk1);
  const SpriteArray& atk2 = Frames(&AnimaSprites::anima_atk2);
  const SpriteArray& atk3 = Frames(&AnimaSprites::anima_atk3);
  const size_t n = atksList.size();
  if (n == 1) {
    curSprites = atk1;
    curAnimaRate = static_cast<float>(atk1.size());
    anima_speed = 10;
  } else if (n == 2) {
    anima_speed = 10;
    // A press early in a blow waits until the blow is half played.
    if (animator->index >= static_cast<int>(atk1.size()) / 2) {
      curSprites = atk2;
      curAnimaRate = static_cast<float>(atk2.size());
    }
  } else if (n >= 3) {
    anima_speed = 18;
    if (animator->index >= static_cast<int>(atk2.size()) / 2) {
      curSprites = atk3;
      curAnimaRate = static_cast<float>(atk3.size());
    }
  }

  const bool playing1 = !curSprites.empty() && !atk1.empty() && curSprites.front() == atk1.front();
  const bool playing2 = !curSprites.empty() && !atk2.empty() && curSprites.front() == atk2.front();
  const bool playing3 = !curSprites.empty() && !atk3.empty() && curSprites.front() == atk3.front();
  // A press made while the blow before had not struck yet was spent by that
  // strike; it is kept for the blow that now starts instead of being lost.
  const bool starting = !curSprites.empty() && curSprites.front() != animator->curSpriteFrist;
  if (starting && strikesMade_ > 0 && strikesMade_ < static_cast<int>(atksList.size())) isMakeAtk = isEffect = false;

  animator->Play(curSprites, BlowRate(playing3 ? kStrike3 : playing2 ? kStrike2 : kStrike1));

  const int i = animator->index;
  if (i == 1) {
    if (!heSounds.empty()) PlaySound(heSounds[0]);
  } else if (i == 2) {
    isSound = false;
  } else if ((i == kStrike1 && playing1) || (i == kStrike2 && playing2)) {
    MakeAtk(heroInfo->atk);
    if (!huijianSound.empty())
      PlaySound(huijianSound[static_cast<size_t>(random().Range(0, static_cast<int>(huijianSound.size())))]);
  } else if (i == kStrike3 && playing3) {
    MakeAtk(heroInfo->atk);
    PlaySound(huijianZhongjiSound);
  }

  TrunDiction();
}

void Hero2D::MakeAtk(float value) { MakeAtk(static_cast<int>(value)); }

void Hero2D::MakeAtk(int /*value*/) {
  float r = atkDistance;
  if (heroState == HeroState::SKILL1) r = atkDistance + 2.5f;
  else if (atksList.size() > 3) r = atkDistance + 1;
  if (isMakeAtk) return;

  const engine::Vector3 me = transform().position();
  auto hits = scene().system<engine::PhysicsWorld2D>().OverlapCircleAll({me.x, me.y}, r);
  if (!hits.empty()) {
    isMakeAtk = true;
    ++strikesMade_;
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
      const bool big = atksList.size() >= 4;
      HitFeel::Landed(scene(), *target, big);
      target->SendMessage(big ? "TakeBigDamage" : "TakeDamage", atk);
    }
  }

  if (!isSkill1 && !isEffect) {
    isEffect = true;
    const engine::Vector3 at = hitPos->position();
    Spawn(Effect(atksList.size() > 3 ? 1 : 0), at, {0, 0, y_rotation});
  }
}

void Hero2D::PlaySound(const engine::AudioClip* clip) {
  if (!GameSetting::isSound || isSound) return;
  _audioSource->PlayOneShot(clip);
  isSound = true;
}
