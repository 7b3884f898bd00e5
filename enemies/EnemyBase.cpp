/*
 * Gives ordinary enemies and bosses their common body: it finds the parts, takes off hit points,
 * plays the reactions, flies the knock-back and removes the dead. Awake must run before the first
 * blow, because Fly, Knocked and BlinkOut use the parts unchecked. A flight starts in Fly and
 * advances by AirborneStep until that returns true; Recover clears isFly so that another can
 * start. originalPos, mShadowOriginalPos and isFalled carry the flight from step to step.
 */
#include "enemies/EnemyBase.h"

#include <algorithm>
#include <string>

#include "battle/GameManager2D.h"
#include "battle/HitFeel.h"
#include "core/GameSetting.h"
#include "core/TweenType.h"
#include "enemies/DepthOrder.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "hero/BarFollow.h"
#include "hero/Hero2D.h"
#include "hero/Tips.h"

void EnemyBase::Requires(engine::Requirements& r) {
  r("animator", &EnemyBase::animator)("animaSprites", &EnemyBase::animaSprites)("body", &EnemyBase::body)
      ("_rigidbody2D", &EnemyBase::_rigidbody2D)("mShadow", &EnemyBase::mShadow)
      ("Hero2D::share", &Hero2D::share)("GameManager2D::share", &GameManager2D::share);
}

void EnemyBase::Awake() {
  mTransform = &transform();
  _rigidbody2D = GetComponent<engine::Rigidbody2D>();
  if (engine::Transform* b = transform().Find("body")) body = b->gameObject().GetComponent<engine::SpriteRenderer>();
  animator = GetComponent<AnimaController>();
  animaSprites = GetComponent<AnimaSprites>();
  mShadow = transform().Find("shadow");
}

void EnemyBase::FindParts() {
  HitLayer = engine().layers.GetMask("People");
  target = &Hero2D::share->transform();

  barPrefab = &engine().resources.LoadTemplate("Prefabs/Enemy/enemyBar");
  engine::GameObject* bar = Instantiate(*barPrefab);
  mBar = bar->GetComponent<engine::Image>();
  if (engine::GameObject* manager = scene().Find("BarManager")) bar->transform().SetParent(&manager->transform(), true);
  if (auto* follow = GetComponent<BarFollow>()) follow->recTransform = bar->GetComponent<engine::RectTransform>();

  if (engine::Camera* cam = engine::Camera::main(scene())) cameraT = &cam->transform();
  RefreshCameraEdges();
}

void EnemyBase::RefreshCameraEdges() {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  cameraLeftPosX = cam->ScreenToWorldPoint({0, 0, 0}).x;
  cameraRightPosX = cam->ScreenToWorldPoint({engine().screenSize().x, 0, 0}).x;
}

void EnemyBase::RefreshSurroundings() {
  // target is a plain pointer into the hero's object, so it is dropped once the hero is gone;
  // MeasureTarget and Reel test it for null.
  if (target && !Hero2D::share) target = nullptr;
  RefreshCameraEdges();
  CheckOverlap();
}

void EnemyBase::CheckOverlap() {
  const float x = transform().position().x;
  // Both edges start at 0 and no x lies strictly between 0 and 0, so nothing is sorted until a
  // camera has been measured.
  if (!(cameraLeftPosX < x && x < cameraRightPosX)) return;
  depthorder::SortAgainstNeighbours(scene(), *body, transform().position(), HitLayer);
}

void EnemyBase::MeasureTarget() {
  if (!target) return;
  const engine::Vector3 me = transform().position(), hero = target->position();
  dis_target = engine::Vector2::Distance({me.x, me.y}, {hero.x, hero.y});
}

void EnemyBase::ClampToGround() {
  const engine::Vector3 p = transform().position();
  if (p.y > GameSetting::MaxGroundHeight && !isFly) transform().SetPosition({p.x, GameSetting::MaxGroundHeight, 0});
  const engine::Vector3 q = transform().position();
  if (q.y < GameSetting::MinGroundHeight) transform().SetPosition({q.x, GameSetting::MinGroundHeight, 0});
}

// z stays 1: a flat z would make the transform singular (children are placed through it).
void EnemyBase::SetDrict(int i) { transform().SetLocalScale({static_cast<float>(i), 1, 1}); }

void EnemyBase::Fly() {
  canMove = false;
  // Later calls in the same flight stop here. Recording again in mid-air would raise the landing
  // height to wherever the body then was.
  if (isFly) return;
  const engine::Vector3 local = transform().localPosition();
  originalPos = {local.x, local.y};
  mShadowOriginalPos = mShadow->position();
  isFly = true;
  // Thrown backwards, away from the way it faces, and up.
  _rigidbody2D->SetVelocity(transform().localScale().x == -1 ? engine::Vector2{5, 15} : engine::Vector2{-5, 15});
}

// The upward speed starts at 15 and loses 40 per second: 0.8 for each step of 0.02 s, so the body
// turns downwards after about 0.375 s.
bool EnemyBase::AirborneStep() {
  engine::Vector2 v = _rigidbody2D->velocity();
  mShadow->SetPosition({transform().position().x, mShadowOriginalPos.y, 0});
  bool landed = false;
  const engine::Vector3 local = transform().localPosition();
  if (local.y <= originalPos.y) {
    transform().SetLocalPosition({local.x, originalPos.y, 0});
    // Snapping the body moved its child shadow too, so the shadow goes back to the ground.
    mShadow->SetPosition({transform().position().x, mShadowOriginalPos.y, 0});
    // A body that has not risen yet also comes through here; isFalled is still false then, so the
    // launch velocity is kept and no landing is reported.
    if (isFalled) {
      v = {0, 0};
      landed = true;
      isFalled = false;
    }
  } else {
    isFalled = true;
    v.y -= _gravity * time().deltaTime;
  }
  _rigidbody2D->SetVelocity(v);
  return landed;
}

// The animator is started again because Knocked stops it on the last frame. Clearing both damage
// flags lets the next blow in.
void EnemyBase::Recover() {
  canMove = true;
  animator->Start();
  isFly = false;
  isBigDamage = false;
  isDamage = false;
}

void EnemyBase::LoseHP(float& hp, int value, bool big) {
  // With 30 left, a blow of 50 gives 0, while the text over the head still shows -50.
  hp = std::max(hp - static_cast<float>(value), 0.0f);  // health never reads below nothing
  GameManager2D::share->AddHitCount();
  // hp is already lowered here, so a killing blow counts as big even if it was a normal hit.
  HitFeel::Landed(scene(), gameObject(), big || hp <= 0, HeavyBody());
  const engine::Vector3 p = transform().position();
  // Not "-" + to_string: GCC 12's -Wrestrict misfires on that at -O2.
  Tips::DrawText(scene(), std::string(1, '-').append(std::to_string(value)), {p.x, p.y + 0.5f}, TweenType::ToJump);
  if (mBar)
    if (engine::Transform* fill = mBar->transform().Find("enemyBar"))
      if (auto* image = fill->gameObject().GetComponent<engine::Image>())
        image->SetFillAmount(mStartHP > 0 ? hp / mStartHP : 0);
}

bool EnemyBase::Reel(float push) {
  const int index = PlayFrames(&AnimaSprites::anima_damage);
  const float x = transform().position().x;
  // Without a hero heroX equals x, which takes the else branch: the body faces left and backs off
  // to the right.
  const float heroX = target ? target->position().x : x;
  if (x < heroX) {
    SetDrict(1);
    engine::Vector3 p = transform().localPosition();
    p.x -= push;
    transform().SetLocalPosition(p);
  } else {
    SetDrict(-1);
    engine::Vector3 p = transform().localPosition();
    p.x += push;
    transform().SetLocalPosition(p);
  }
  // Without reaction frames the reel is over at once.
  return index < 0 || index == LastFrame(&AnimaSprites::anima_damage);
}

void EnemyBase::Knocked() {
  const int index = PlayFrames(&AnimaSprites::anima_die);
  // Without frames both index and LastFrame are -1, so the equality alone would take an empty
  // motion for a finished one.
  if (index >= 0 && index == LastFrame(&AnimaSprites::anima_die)) animator->Stop();
  Fly();
}

void EnemyBase::BlinkOut(float delay) {
  // The enemy may be gone before the tween completes, so the callback holds a Ref and tests it
  // instead of using this.
  engine::Ref<EnemyBase> self(this);
  engine::tween::DOFade(*body, 0.5f, 0.2f)
      .SetDelay(delay)
      .SetLoops(3, engine::tween::LoopType::Restart)
      .OnComplete([self] {
        if (EnemyBase* e = self.get()) e->DestroyForDie();
      });
}

// The bar is an object of its own, not a child of the enemy, and would stay on screen if only the
// enemy were destroyed.
void EnemyBase::DestroyForDie() {
  if (mBar) Destroy(&mBar->gameObject());
  mBar = nullptr;
  Destroy(&gameObject());
}

const SpriteArray& EnemyBase::Frames(SpriteArray AnimaSprites::*motion) const {
  return animaSprites->*motion;
}

int EnemyBase::PlayFrames(SpriteArray AnimaSprites::*motion) {
  const SpriteArray& frames = Frames(motion);
  if (frames.empty()) return -1;
  animator->Play(frames, 10);
  return animator->index;
}
