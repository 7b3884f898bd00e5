// Set-up, the physics-step driver, idling, running and facing.
#include "enemies/Boss.h"

#include "battle/GameManager2D.h"
#include "core/GameSetting.h"
#include "core/Tilvo.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/RectTransform.h"
#include "hero/BarFollow.h"
#include "enemies/DepthOrder.h"
#include "hero/Hero2D.h"

namespace {
const SpriteArray kNoFrames;
}  // namespace

const char* BossStateName(Boss::BossState s) {
  switch (s) {
    case Boss::BossState::Idle: return "Idle";
    case Boss::BossState::Run: return "Run";
    case Boss::BossState::Atk: return "Atk";
    case Boss::BossState::Damage: return "Damage";
    case Boss::BossState::Skill: return "Skill";
    case Boss::BossState::Die: return "Die";
  }
  return "?";
}

void Boss::Start() {
  if (engine::GameObject* bar = scene().Find("BossBar"))
    if (auto* tween = bar->GetComponent<engine::tween::TweenComponent>()) tween->PlayForward();

  mTransform = &transform();
  _rigidbody2D = GetComponent<engine::Rigidbody2D>();
  if (engine::Transform* b = transform().Find("body")) body = b->gameObject().GetComponent<engine::SpriteRenderer>();
  animator = GetComponent<AnimaController>();
  animaSprites = GetComponent<AnimaSprites>();
  HitLayer = engine().layers.GetMask("People");

  barPrefab = &engine().resources.LoadTemplate("Prefabs/Enemy/enemyBar");
  engine::GameObject* bar = Instantiate(*barPrefab);
  mBar = bar->GetComponent<engine::Image>();
  if (engine::GameObject* manager = scene().Find("BarManager")) bar->transform().SetParent(&manager->transform(), true);
  if (auto* follow = GetComponent<BarFollow>()) follow->recTransform = bar->GetComponent<engine::RectTransform>();

  target = Hero2D::share ? &Hero2D::share->transform() : nullptr;
  if (engine::Camera* cam = engine::Camera::main(scene())) cameraT = &cam->transform();
  RefreshCameraEdges();

  mShadow = transform().Find("shadow");
  effectPos = transform().Find("effectPos");
  mStartHP = hp;

  if (engine::GameObject* o = scene().Find("bossBar")) BossBar1 = o->GetComponent<engine::Slider>();
  if (engine::GameObject* o = scene().Find("bossBar2")) BossBar2 = o->GetComponent<engine::Slider>();
  fireGameObject = scene().Find("BossBar/fire");
  if (fireGameObject) fireGameObject->SetActive(false);
  if (BossBar2) BossBar2->gameObject().SetActive(false);
}

void Boss::RefreshCameraEdges() {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  cameraLeftPosX = cam->ScreenToWorldPoint({0, 0, 0}).x;
  cameraRightPosX = cam->ScreenToWorldPoint({engine().screenSize().x, 0, 0}).x;
}

const SpriteArray& Boss::Frames(SpriteArray AnimaSprites::*motion) const {
  return animaSprites ? animaSprites->*motion : kNoFrames;
}

int Boss::PlayFrames(SpriteArray AnimaSprites::*motion) {
  const SpriteArray& frames = Frames(motion);
  if (!animator || frames.empty()) return -1;
  animator->Play(frames, 10);
  return animator->index;
}

void Boss::FixedUpdate() {
  if (target && !Hero2D::share) target = nullptr;
  RefreshCameraEdges();
  CheckOverlap();
  switch (state) {
    case BossState::Idle: OnIdle(); break;
    case BossState::Run: OnRun(); break;
    case BossState::Atk: OnAtk(); break;
    case BossState::Damage: OnDamage(); break;
    case BossState::Skill: OnSkill(); break;
    case BossState::Die: OnDie(); break;
  }
  const engine::Vector3 p = transform().position();
  if (p.y > GameSetting::MaxGroundHeight && !isFly) transform().SetPosition({p.x, GameSetting::MaxGroundHeight, 0});
  const engine::Vector3 q = transform().position();
  if (q.y < GameSetting::MinGroundHeight) transform().SetPosition({q.x, GameSetting::MinGroundHeight, 0});

  if (!GameSetting::isGame) {
    state = BossState::Idle;
    // Without the airborne update nothing would bring a thrown boss down: it
    // hangs still until the fight goes on instead of drifting off the screen.
    if (isFly && _rigidbody2D) _rigidbody2D->SetVelocity({0, 0});
    return;
  }
  if (!Decide()) return;
  if (isFly) AirborneStep();
}

bool Boss::Decide() {
  if (isDie) {
    state = BossState::Die;
    return true;
  }
  if (target) {
    const engine::Vector3 me = transform().position(), hero = target->position();
    dis_target = engine::Vector2::Distance({me.x, me.y}, {hero.x, hero.y});
  }
  const float dt = time().deltaTime;
  const bool hurt = hp <= anglyValue * mStartHP;
  if (isDamage || isBigDamage) {
    state = BossState::Damage;
  } else if (!target) {
    state = BossState::Idle;  // nobody to fight
  } else if (dis_target < dis_atk) {
    if (Hero2D::share->heroState == HeroState::DIE) {
      state = BossState::Idle;
      return false;
    }
    if (state == BossState::Skill) return false;
    timerAtk += dt;
    if (timerAtk > thinkTime && !isRandAtk) {
      if (!hurt)
        state = random().Range(0, 5) == 0 ? BossState::Skill : BossState::Atk;
      else
        state = random().Range(0, 3) == 1 ? BossState::Atk : BossState::Skill;
      Invoke("OnResetRandAtk", thinkTime);
      isRandAtk = true;
    }
  } else if (dis_target > kRunDistance) {
    state = BossState::Run;
  } else {
    if (state == BossState::Skill) return false;
    timerRandState += dt;
    if (timerRandState > 1) {
      if (random().Range(0, 2) == 1)
        state = BossState::Run;
      else if (random().Range(0, 2) == 1)
        state = BossState::Idle;
      else
        state = hurt ? BossState::Skill : BossState::Idle;
      timerRandState = 0;
    }
  }
  return true;
}

void Boss::AirborneStep() {
  engine::Vector2 v = _rigidbody2D ? _rigidbody2D->velocity() : engine::Vector2{};
  if (mShadow) mShadow->SetPosition({transform().position().x, mShadowOriginalPos.y, 0});
  engine::Vector3& local = transform().localPosition;
  if (local.y <= originalPos.y) {
    local = {local.x, originalPos.y, 0};
    if (mShadow) mShadow->SetPosition({transform().position().x, mShadowOriginalPos.y, 0});
    if (isFalled) {
      if (!isDie) Invoke("GetUp", 0.5f);
      isFalled = false;
      v = {0, 0};
    }
  } else {
    isFalled = true;
    v.y -= _gravity * time().deltaTime;
  }
  if (_rigidbody2D) _rigidbody2D->SetVelocity(v);
}

void Boss::OnIdle() {
  PlayFrames(&AnimaSprites::anima_idle);
  timerIdle += time().deltaTime;
  if (timerIdle > thinkTime) {
    timerIdle = 0;
    if (dis_target > dis_atk) state = BossState::Run;
  }
}

void Boss::OnRun() {
  if (dis_target < dis_atk) {
    state = BossState::Idle;
    return;
  }
  PlayFrames(&AnimaSprites::anima_walk);
  if (!target) return;
  const engine::Vector3 me = transform().position(), hero = target->position();
  const engine::Vector2 to{hero.x - me.x, hero.y - me.y};
  const float len = to.magnitude();
  if (len > 0) {
    const engine::Vector2 step = to / len * (time().deltaTime * runSpeed);
    transform().localPosition.x += step.x;
    transform().localPosition.y += step.y;
  }
  SetDrict(transform().position().x < hero.x ? 1 : -1);
}

void Boss::FaceHero() {
  if (target) SetDrict(transform().position().x < target->position().x ? 1 : -1);
}

void Boss::FinishCloseAtk() {
  timerAtk = 0;
  state = BossState::Idle;
  isSound = false;
}

void Boss::SetDrict(int i) {
  transform().localScale = {static_cast<float>(i), 1, 1};  // z 1: a flat z would make the transform singular
  z_rotation = i == -1 ? 0.0f : 180.0f;
  isLeftDriction = i == -1;
}

void Boss::CheckOverlap() {
  const float x = transform().position().x;
  if (!body || !(cameraLeftPosX < x && x < cameraRightPosX)) return;
  depthorder::SortAgainstNeighbours(scene(), *body, transform().position(), HitLayer);
}

float Boss::DisY() const { return target ? Tilvo::GetDisY(target->position(), transform().position()) : 1e9f; }

engine::GameObject* Boss::SpawnEffect(size_t i, engine::Vector3 pos, engine::Vector3 euler) {
  if (i >= effects.size() || !effects[i]) return nullptr;
  return scene().Instantiate(*effects[i], pos, euler);
}

void Boss::HeroTakeDamage(float value) const {
  if (Hero2D::share) Hero2D::share->TakeDamage(value);
}

void Boss::HeroTakeBigDamage(int value) const {
  if (Hero2D::share) Hero2D::share->TakeBigDamage(value);
}

void Boss::Play(const engine::AudioClip* clip) {
  if (clip) GameManager2D::PlaySound(clip);
}

void Boss::DumpFields(engine::FieldWriter& f) const {
  f("state", BossStateName(state));
  f("hp", hp);
  f("mStartHP", mStartHP);
  f("atkPoint", atkPoint);
  f("thinkTime", thinkTime);
  f("addMoney", addMoney);
  f("dis_target", dis_target);
  f("canMove", canMove);
  f("isFly", isFly);
  f("isDie", isDie);
  f("isDamage", isDamage);
  f("isBigDamage", isBigDamage);
  f("isRandAtk", isRandAtk);
  f("isEffect", isEffect);
  f("isMakeAtk", isMakeAtk);
  f("isSound", isSound);
  f("isAngly", isAngly);
  f("timerAtk", timerAtk);
  f("timerRandState", timerRandState);
  f("timerIdle", timerIdle);
  f("z_rotation", z_rotation);
}
