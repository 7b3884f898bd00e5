// Blows taken, healing, and standing up again after a death.
#include <algorithm>
#include <string>

#include "battle/GameManager2D.h"
#include "battle/HitFeel.h"
#include "battle/MainCamera.h"
#include "core/GameSetting.h"
#include "core/Tags.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "hero/Hero2D.h"
#include "hero/Tips.h"

namespace {
// Red marks health lost, green a miss or health gained, blue mana gained.
const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0.5f, 1, 1};
}

// A light blow sets isDamage, and further light blows are dropped until OnDamage reaches its last
// frame or OnRelive clears the flag.
void Hero2D::TakeDamage(float value) {
  if (isSkill1 || isSkill2 || isSkill3) return;  // casting makes the hero untouchable
  if (isDamage) return;                          // one light blow per reaction
  isDamage = true;
  CheckHP(static_cast<int>(value));
}

// Does not look at isDamage, so a heavy blow also lands while the hero still reacts to a light
// one.
void Hero2D::TakeBigDamage(int value) {
  if (isSkill1 || isSkill2 || isSkill3) return;
  isBossDamage = true;
  HitFeel::Shake(true);
  CheckHP(value);
}

void Hero2D::CheckHP(int value) {
  // At zero health nothing more happens, so isDie, the label and the death sound come once per
  // death.
  if (!(_hp > 0)) return;
  // Defence counts as a percentage: a blow of 33 against defend 20 gives 33 * 0.8 = 26.4,
  // truncated to 26. Above 100 the factor turns negative, and the floor at 0 makes the blow a miss
  // instead of a heal.
  const float factor = heroInfo->defend * -0.01f + 1;
  const int damage = std::max(static_cast<int>(static_cast<float>(value) * factor), 0);
  _hp = std::max(_hp - static_cast<float>(damage), 0.0f);
  UpdateInfo();
  const engine::Vector3 p = transform().position();
  if (damage != 0)
    Tips::DrawTextForHero(scene(), std::to_string(-damage), {p.x, p.y + 0.5f}, TweenType::ToJump, kRed);
  else
    Tips::DrawTextForHero(scene(), "Miss", {p.x, p.y + 0.5f}, TweenType::ToJump, kGreen);
  GameManager2D::PlaySound(damageSound);
  if (_hp <= 0) {
    isDie = true;
    GameManager2D::PlaySound(dieSound);
  }
}

void Hero2D::OnDamage() {
  const SpriteArray& frames = Frames(&AnimaSprites::anima_damage);
  animator->Play(frames, 10);
  // The nudge repeats on each call that finds frame 1 showing, so its total length depends on how
  // long that frame lasts.
  if (animator->index == 1) {
    engine::Vector3 p = transform().localPosition();
    p.x += isLeftDrict ? 0.01f : -0.01f;  // slides back from the blow
    transform().SetLocalPosition(p);
  } else if (animator->index == static_cast<int>(frames.size()) - 1) {
    // Lets TakeDamage accept the next light blow.
    isDamage = false;
    heroState = HeroState::IDLE;
  }
}

// Health stops at startHp, but the label shows the full amount: 95 of 100 plus 20 ends at 100 and
// reads +20.
void Hero2D::AddHP(int value) {
  _hp = std::min(_hp + static_cast<float>(value), startHp);
  const engine::Vector3 p = transform().position();
  Tips::DrawTextForHero(scene(), std::string(1, '+').append(std::to_string(value)), {p.x, p.y}, TweenType::ToUp, kGreen);
  UpdateInfo();
}

void Hero2D::AddMP(int value) {
  _mp = std::min(_mp + static_cast<float>(value), startMp);
  const engine::Vector3 p = transform().position();
  Tips::DrawTextForHero(scene(), std::string(1, '+').append(std::to_string(value)), {p.x, p.y}, TweenType::ToUp, kBlue);
  UpdateInfo();
}

// Taken as it is, without the defence factor, label or death check of CheckHP.
void Hero2D::CostHP(int value) {
  _hp = std::max(_hp - static_cast<float>(value), 0.0f);
  UpdateInfo();
}

void Hero2D::CostMP(int value) {
  _mp = std::max(_mp - static_cast<float>(value), 0.0f);
  UpdateInfo();
}

// Candidates across the middle of the view; the one farthest from every
// enemy wins, so the hero does not stand up inside a crowd (or, on a narrow
// window, under the controls at the edge).
engine::Vector3 Hero2D::OpenGround() const {
  const engine::Camera* cam = engine::Camera::main(scene());
  const float cx = cam ? cam->transform().position().x : 0.0f;
  // Must not come out negative, since std::clamp below needs its lower bound no greater than its
  // upper.
  const float reach = MainCamera::share->HeroReach() - 0.5f;
  const float y = (GameSetting::MinGroundHeight + GameSetting::MaxGroundHeight) / 2;
  engine::Vector3 best{cx - std::min(2.0f, reach), y, 0};
  float bestGap = -1;
  for (float dx : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}) {
    // With a reach of 1.5 the offsets become -1.5, -1, 0, 1 and 1.5.
    const engine::Vector3 at{cx + std::clamp(dx, -reach, reach), y, 0};
    // Without enemies each candidate keeps this gap, so the first one, on the left, wins.
    float gap = 1e9f;
    for (engine::GameObject* e : scene().FindGameObjectsWithTag(Tags::Enemy)) {
      const engine::Vector3 p = e->transform().position();
      gap = std::min(gap, engine::Vector2::Distance({p.x, p.y}, {at.x, at.y}));
    }
    // The margin keeps near ties with the earlier candidate instead of letting rounding decide.
    if (gap > bestGap + 0.01f) {
      bestGap = gap;
      best = at;
    }
  }
  return best;
}

void Hero2D::OnRelive() {
  transform().SetLocalPosition(OpenGround());
  _hp = startHp;
  _mp = startMp;
  UpdateInfo();
  isDie = false;
  heroState = HeroState::IDLE;
  canControl = true;
  // A skill flag left set would make the hero ignore blows, and a leftover isDamage would block
  // light ones.
  isSkill3 = isDamage = isBossDamage = isSkill1 = isSkill2 = false;
  // Presses latched before standing up must not start an attack or skill now.
  btnAtkPressed = btnSkill1Pressed = btnSkill2Pressed = btnSkill3Pressed = false;
  // Back on its feet on the ground, whatever the death throw left.
  isFly = false;
  isGround = true;
  _rigidbody->SetVelocity({0, 0});
  shadow->transform().SetLocalPosition({0, 0, 0});
  animator->Start();
}
