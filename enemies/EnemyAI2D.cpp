// Set-up, the physics-step driver, and walking, lining up and striking.
#include "enemies/EnemyAI2D.h"

#include <algorithm>
#include <string>

#include "core/GameSetting.h"
#include "core/Tilvo.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "hero/BarFollow.h"
#include "enemies/DepthOrder.h"
#include "hero/Hero2D.h"

namespace {
const SpriteArray kNoFrames;
}  // namespace

const char* EnemyAIStateName(EnemyAIState s) {
  switch (s) {
    case EnemyAIState::IDLE: return "IDLE";
    case EnemyAIState::WALK: return "WALK";
    case EnemyAIState::ATK: return "ATK";
    case EnemyAIState::SKILL: return "SKILL";
    case EnemyAIState::DIE: return "DIE";
    case EnemyAIState::DAMAGE: return "DAMAGE";
  }
  return "?";
}

void EnemyAI2D::BindMethods(engine::MethodTable<EnemyAI2D>& m) {
  m.Add("TakeDamage", &EnemyAI2D::TakeDamage);
  m.Add("TakeBigDamage", &EnemyAI2D::TakeBigDamage);
  m.Add("GetUp", &EnemyAI2D::GetUp);
  m.Add("DestroyForDie", &EnemyAI2D::DestroyForDie);
}

void EnemyAI2D::SetEnemyInfo(const EnemySpawnData& data) {
  mHP = mStartHP = data.hp;
  mAtk = data.atk;
  mThinkTime = data.thinkTime;
  mAddMoney = data.addMoney;
}

void EnemyAI2D::Start() {
  // A name that does not start with four digits keeps the template's kind.
  const std::string& n = gameObject().name;
  if (n.size() >= 4 && std::all_of(n.begin(), n.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
    enemyId = std::stoi(n.substr(0, 4));

  mTransform = &transform();
  _rigidbody2D = GetComponent<engine::Rigidbody2D>();
  if (engine::Transform* b = transform().Find("body")) body = b->gameObject().GetComponent<engine::SpriteRenderer>();

  barPrefab = &engine().resources.LoadTemplate("Prefabs/Enemy/enemyBar");
  engine::GameObject* bar = Instantiate(*barPrefab);
  mBar = bar->GetComponent<engine::Image>();
  if (engine::GameObject* manager = scene().Find("BarManager")) bar->transform().SetParent(&manager->transform(), true);
  if (auto* follow = GetComponent<BarFollow>()) follow->recTransform = bar->GetComponent<engine::RectTransform>();

  if (engine::Transform* s = transform().Find("shadow")) mShadow = s;
  HitLayer = engine().layers.GetMask("People");
  if (engine::Camera* cam = engine::Camera::main(scene())) cameraT = &cam->transform();
  RefreshCameraEdges();

  animator = GetComponent<AnimaController>();
  animaSprites = GetComponent<AnimaSprites>();
  target = Hero2D::share ? &Hero2D::share->transform() : nullptr;
  LoadSprites();
}

void EnemyAI2D::LoadSprites() {
  _sprites = engine().resources.LoadAllSprites("enemy/" + std::to_string(enemyId));
  SplitSprites();
}

void EnemyAI2D::SplitSprites() {
  atklist.clear();
  damagelist.clear();
  dielist.clear();
  idlelist.clear();
  walklist.clear();
  const std::pair<const char*, std::vector<int>*> prefixes[] = {
      {"atk", &atklist}, {"dam", &damagelist}, {"die", &dielist}, {"idl", &idlelist}, {"wal", &walklist}};
  for (size_t i = 0; i < _sprites.size(); ++i) {
    const std::string& name = _sprites[i]->name;
    for (auto& [prefix, list] : prefixes)
      if (name.rfind(prefix, 0) == 0) list->push_back(static_cast<int>(i));
  }
  if (!animaSprites) return;
  auto fill = [this](SpriteArray& out, const std::vector<int>& list) {
    out.clear();
    for (int i : list) out.push_back(_sprites[static_cast<size_t>(i)]);
  };
  fill(animaSprites->anima_atk1, atklist);
  fill(animaSprites->anima_damage, damagelist);
  fill(animaSprites->anima_die, dielist);
  fill(animaSprites->anima_idle, idlelist);
  fill(animaSprites->anima_walk, walklist);
}

void EnemyAI2D::RefreshCameraEdges() {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  cameraLeftPosX = cam->ScreenToWorldPoint({0, 0, 0}).x;
  cameraRightPosX = cam->ScreenToWorldPoint({engine().screenSize().x, 0, 0}).x;
}

const SpriteArray& EnemyAI2D::Frames(SpriteArray AnimaSprites::*motion) const {
  return animaSprites ? animaSprites->*motion : kNoFrames;
}

void EnemyAI2D::FixedUpdate() {
  if (target && !Hero2D::share) target = nullptr;
  RefreshCameraEdges();
  CheckOverlap();
  switch (state) {
    case EnemyAIState::IDLE: OnIdle(); break;
    case EnemyAIState::WALK: OnWalk(); break;
    case EnemyAIState::ATK: OnAtk(); break;
    case EnemyAIState::DIE: OnDie(); break;
    case EnemyAIState::DAMAGE: OnDamage(); break;
    case EnemyAIState::SKILL: break;
  }
  if (!GameSetting::isGame) {
    state = EnemyAIState::IDLE;
    // Without the airborne update nothing would bring a thrown enemy down:
    // it hangs still until the fight goes on, then falls from there.
    if (isFly && _rigidbody2D) _rigidbody2D->SetVelocity({0, 0});
    return;
  }
  Decide();
  if (isFly) AirborneStep();
  isLeftDrict = transform().localScale.x == -1;

  const engine::Vector3 p = transform().position();
  if (p.y > GameSetting::MaxGroundHeight && !isFly) transform().SetPosition({p.x, GameSetting::MaxGroundHeight, 0});
  const engine::Vector3 q = transform().position();
  if (q.y < GameSetting::MinGroundHeight) transform().SetPosition({q.x, GameSetting::MinGroundHeight, 0});
}

void EnemyAI2D::BeginAttack() {
  state = EnemyAIState::ATK;
  isMakeAtk = false;
}

void EnemyAI2D::Decide() {
  if (isDie) {
    state = EnemyAIState::DIE;
    return;
  }
  if (!canMove) return;
  if (target) {
    const engine::Vector3 me = transform().position(), hero = target->position();
    dis_target = engine::Vector2::Distance({me.x, me.y}, {hero.x, hero.y});
  }
  const float dt = time().deltaTime;
  if (isDamage || isBigDamage) {
    state = EnemyAIState::DAMAGE;
  } else if (!target) {
    state = EnemyAIState::IDLE;  // nobody to fight
  } else if (dis_target <= atk_dis) {
    if (Hero2D::share->heroState == HeroState::DIE) {
      state = EnemyAIState::IDLE;
    } else if (!isAtk) {
      timer_think += dt;
      if (timer_think > mThinkTime) {
        timer_think = 0;
        BeginAttack();
        isAtk = true;
      } else {
        state = EnemyAIState::IDLE;
      }
    }
  } else if (dis_target > kWalkDistance) {
    state = EnemyAIState::WALK;
  } else {
    isAtk = false;
    timer_think = 0;
    timer_state += dt;
    if (timer_state > 1) {
      state = random().Range(0, 2) == 1 ? EnemyAIState::IDLE : EnemyAIState::WALK;
      timer_state = 0;
    }
  }
}

void EnemyAI2D::AirborneStep() {
  engine::Vector2 v = _rigidbody2D ? _rigidbody2D->velocity() : engine::Vector2{};
  const float x = transform().position().x;
  if (mShadow) mShadow->SetPosition({x, mShadowOriginalPos.y, 0});
  const SpriteArray& die = Frames(&AnimaSprites::anima_die);
  if (body && !die.empty()) body->sprite = die.back();

  engine::Vector3& local = transform().localPosition;
  if (local.y <= originalPos.y) {
    local = {local.x, originalPos.y, 0};
    if (mShadow) mShadow->SetPosition({transform().position().x, mShadowOriginalPos.y, 0});
    if (isFalled) {
      v = {0, 0};
      if (isDie)
        GoDie();
      else
        Invoke("GetUp", 0.5f);
      isFalled = false;
    }
  } else {
    isFalled = true;
    v.y -= _gravity * time().deltaTime;
  }
  if (_rigidbody2D) _rigidbody2D->SetVelocity(v);
}

void EnemyAI2D::OnIdle() {
  if (animator) animator->Play(Frames(&AnimaSprites::anima_idle), 10);
  timer_idle += time().deltaTime;
  if (timer_idle > mThinkTime) {
    state = EnemyAIState::WALK;
    timer_idle = 0;
  }
}

void EnemyAI2D::OnWalk() {
  if (animator) animator->Play(Frames(&AnimaSprites::anima_walk), 10);
  if (dis_target <= atk_dis) BeginAttack();
  if (!target) return;
  engine::Vector3& pos = transform().localPosition;
  const engine::Vector3 me = transform().position(), hero = target->position();
  const engine::Vector2 to{hero.x - me.x, hero.y - me.y};
  const float len = to.magnitude();
  if (len > 0) {
    const engine::Vector2 step = to / len * (walkSpeed * time().deltaTime);
    pos.x += step.x;
    pos.y += step.y;
  }
  const float x = transform().position().x;
  if (x < hero.x)
    SetDrict(1);
  else if (x > hero.x)
    SetDrict(-1);
}

void EnemyAI2D::OnAtk() {
  if (!target) return;
  const engine::Vector3 me = transform().position(), hero = target->position();
  const float dy = Tilvo::GetDisY(hero, me);
  if (dy > atk_disY) {
    transform().localPosition.y += (hero.y - me.y) * time().deltaTime;
    if (animator) animator->Play(Frames(&AnimaSprites::anima_walk), 10);
    return;
  }
  const SpriteArray& frames = Frames(&AnimaSprites::anima_atk1);
  if (!animator || frames.empty()) {
    // Nothing to swing with: the attack is over at once.
    state = EnemyAIState::IDLE;
    isAtk = isMakeAtk = false;
    return;
  }
  animator->Play(frames, 10);
  if (animator->index == atk_index) {
    const bool facesHero = (!isLeftDrict && me.x < hero.x) || (isLeftDrict && me.x > hero.x);
    if (facesHero) MakeAtk();
  } else if (animator->index == static_cast<int>(frames.size()) - 1) {
    state = EnemyAIState::IDLE;
    isAtk = false;
    isMakeAtk = false;
  }
}

void EnemyAI2D::MakeAtk() {
  if (!target || !Hero2D::share) return;
  const float dy = Tilvo::GetDisY(target->position(), transform().position());
  if (dis_target < atk_dis && dy <= kBlowToleranceY && !isMakeAtk) {
    Hero2D::share->TakeDamage(mAtk);
    isMakeAtk = true;
  }
}

// z stays 1: a flat z would make the transform singular (children are placed through it).
void EnemyAI2D::SetDrict(int i) { transform().localScale = {static_cast<float>(i), 1, 1}; }

void EnemyAI2D::CheckOverlap() {
  const float x = transform().position().x;
  if (!body || !(cameraLeftPosX < x && x < cameraRightPosX)) return;
  depthorder::SortAgainstNeighbours(scene(), *body, transform().position(), HitLayer);
}

void EnemyAI2D::DumpFields(engine::FieldWriter& f) const {
  f("enemyId", enemyId);
  f("state", EnemyAIStateName(state));
  f("mHP", mHP);
  f("mStartHP", mStartHP);
  f("mAtk", mAtk);
  f("mThinkTime", mThinkTime);
  f("mAddMoney", mAddMoney);
  f("dis_target", dis_target);
  f("canMove", canMove);
  f("isDie", isDie);
  f("isDamage", isDamage);
  f("isBigDamage", isBigDamage);
  f("isAtk", isAtk);
  f("isMakeAtk", isMakeAtk);
  f("isFly", isFly);
  f("timer_think", timer_think);
  f("timer_idle", timer_idle);
}
