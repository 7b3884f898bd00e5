// Blows taken, healing, and standing up again after a death.
#include <algorithm>
#include <string>

#include "battle/GameManager2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "hero/Hero2D.h"
#include "hero/Tips.h"

namespace {
const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0.5f, 1, 1};
}

void Hero2D::TakeDamage(float value) {
  if (isSkill1 || isSkill2 || isSkill3) return;  // casting makes the hero untouchable
  if (isDamage) return;                          // one light blow per reaction
  isDamage = true;
  CheckHP(static_cast<int>(value));
}

void Hero2D::TakeBigDamage(int value) {
  if (isSkill1 || isSkill2 || isSkill3) return;
  isBossDamage = true;
  CheckHP(value);
}

void Hero2D::CheckHP(int value) {
  if (!(_hp > 0)) return;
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
  if (animator->index == 1) {
    transform().localPosition.x += isLeftDrict ? 0.01f : -0.01f;  // slides back from the blow
  } else if (animator->index == static_cast<int>(frames.size()) - 1) {
    isDamage = false;
    heroState = HeroState::IDLE;
  }
}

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

void Hero2D::CostHP(int value) {
  _hp = std::max(_hp - static_cast<float>(value), 0.0f);
  UpdateInfo();
}

void Hero2D::CostMP(int value) {
  _mp = std::max(_mp - static_cast<float>(value), 0.0f);
  UpdateInfo();
}

void Hero2D::OnRelive() {
  const engine::Camera* cam = engine::Camera::main(scene());
  const float cx = cam ? cam->transform().position().x : 0.0f;
  transform().localPosition = {cx - 3, -1.45f, 0};
  _hp = startHp;
  _mp = startMp;
  UpdateInfo();
  isDie = false;
  heroState = HeroState::IDLE;
  canControl = true;
  isSkill3 = isDamage = isBossDamage = isSkill1 = isSkill2 = false;
  btnAtkPressed = btnSkill1Pressed = btnSkill2Pressed = btnSkill3Pressed = false;
  animator->Start();
}
