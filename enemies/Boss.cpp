// Set-up, the physics-step driver, idling, running and facing.
#include "enemies/Boss.h"

#include "battle/GameManager2D.h"
#include "battle/Map.h"
#include "core/GameSetting.h"
#include "core/Tilvo.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenComponents.h"
#include "hero/Hero2D.h"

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

void Boss::Requires(engine::Requirements& r) {
  EnemyBase::Requires(r);
  r("Map::share", &Map::share);
}

void Boss::Start() {
  if (engine::GameObject* bar = scene().Find("BossBar"))
    if (auto* tween = bar->GetComponent<engine::tween::TweenComponent>()) tween->PlayForward();
  FindParts();
  effectPos = transform().Find("effectPos");
  // hp must hold its full value by now, because Decide measures the hurt share against mStartHP.
  mStartHP = hp;

  if (engine::GameObject* o = scene().Find("bossBar")) BossBar1 = o->GetComponent<engine::Slider>();
  if (engine::GameObject* o = scene().Find("bossBar2")) BossBar2 = o->GetComponent<engine::Slider>();
  fireGameObject = scene().Find("BossBar/fire");
  if (fireGameObject) fireGameObject->SetActive(false);
  if (BossBar2) BossBar2->gameObject().SetActive(false);
}

void Boss::FixedUpdate() {
  RefreshSurroundings();
  // The state's step runs before Decide, so a state picked there acts from the next physics step.
  switch (state) {
    case BossState::Idle: OnIdle(); break;
    case BossState::Run: OnRun(); break;
    case BossState::Atk: OnAtk(); break;
    case BossState::Damage: OnDamage(); break;
    case BossState::Skill: OnSkill(); break;
    case BossState::Die: OnDie(); break;
  }
  ClampToGround();
  if (!GameSetting::isGame) {
    state = BossState::Idle;
    // A body thrown before the fight stopped still comes down.
    FallStep();
    return;
  }
  if (!Decide()) return;
  FallStep();
}

// A dead boss's landing schedules nothing: its death runs in OnDie.
void Boss::FallStep() {
  // isDie is tested last so that AirborneStep still runs for a dead body.
  if (isFly && AirborneStep() && !isDie) Invoke("GetUp", 0.5f);
}

// Tests run by priority: death, a hit, no target, then distance. Within dis_atk the boss picks a
// close attack or a skill, beyond kRunDistance it runs, and in the band between it draws a state
// about once a second. A false result makes FixedUpdate skip the fall for this step.
bool Boss::Decide() {
  if (isDie) {
    state = BossState::Die;
    return true;
  }
  MeasureTarget();
  const float dt = time().deltaTime;
  // With 100 starting points and anglyValue 0.25, hurt holds from 25 down.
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
    // A skill under way is left to end by itself; timerAtk stands still meanwhile.
    if (state == BossState::Skill) return false;
    timerAtk += dt;
    // Both gates matter: FinishCloseAtk restarts timerAtk but EndSkill does not, so after a skill
    // isRandAtk may be all that holds back the next pick.
    if (timerAtk > thinkTime && !isRandAtk) {
      // Healthy, only a draw of 0 leads to a skill; hurt, only a draw of 1 leads to an attack,
      // which favours skills.
      const bool atk = !hurt ? random().Range(0, 5) != 0 : random().Range(0, 3) == 1;
      if (atk)
        BeginCloseAtk();
      else
        state = BossState::Skill;
      Invoke("OnResetRandAtk", thinkTime);
      isRandAtk = true;
    }
  } else if (dis_target > kRunDistance) {
    state = BossState::Run;
  } else {
    if (state == BossState::Skill) return false;
    timerRandState += dt;
    if (timerRandState > 1) {
      // Skill is reached from this band only by a hurt boss, and only when neither draw gives 1; a
      // healthy one idles in that case.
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

void Boss::OnIdle() {
  PlayFrames(&AnimaSprites::anima_idle);
  timerIdle += time().deltaTime;
  if (timerIdle > thinkTime) {
    timerIdle = 0;
    // Within reach it stays Idle, since OnRun would turn back at once.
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
  // Dividing by len makes the speed independent of distance: a hero offset of (3, 4), runSpeed 1
  // and a step of 0.02 s move the boss by (0.012, 0.016). At zero distance there is no direction
  // to divide out.
  if (len > 0) {
    const engine::Vector2 step = to / len * (time().deltaTime * runSpeed);
    engine::Vector3 p = transform().localPosition();
    p.x += step.x;
    p.y += step.y;
    transform().SetLocalPosition(p);
  }
  SetDrict(transform().position().x < hero.x ? 1 : -1);
}

void Boss::FaceHero() {
  if (target) SetDrict(transform().position().x < target->position().x ? 1 : -1);
}

void Boss::BeginCloseAtk() {
  // Cleared only on entry: a pick made while already in Atk must not repeat the sound or the blow
  // in mid-motion.
  if (state != BossState::Atk) isSound = isMakeAtk = false;
  state = BossState::Atk;
}

void Boss::FinishCloseAtk() {
  // A full thinkTime has to build up again before the next pick. isMakeAtk is left alone here;
  // BeginCloseAtk clears it on the next entry.
  timerAtk = 0;
  state = BossState::Idle;
  isSound = false;
}

void Boss::OnSkill() {
  // The draw holds while isRandSkill is set, so one skill can span many steps; without the latch
  // each step could draw another.
  if (!isRandSkill) {
    skillState = DrawSkill();
    isRandSkill = true;
  }
  switch (skillState) {
    case SkillState::Skill1: Skill1(); break;
    case SkillState::Skill2: Skill2(); break;
    case SkillState::Skill3: Skill3(); break;
  }
}

void Boss::EndSkill() {
  state = BossState::Idle;
  isRandSkill = false;
  isSound = isEffect = isMakeAtk = false;
}

void Boss::SetDrict(int i) {
  EnemyBase::SetDrict(i);
  z_rotation = i == -1 ? 0.0f : 180.0f;
  isLeftDriction = i == -1;
}

float Boss::DisY() const { return target ? Tilvo::GetDisY(target->position(), transform().position()) : 1e9f; }

engine::GameObject* Boss::SpawnEffect(size_t i, engine::Vector3 pos, engine::Vector3 euler) {
  if (i >= effects.size() || !effects[i]) return nullptr;
  return scene().Instantiate(*effects[i], pos, euler);
}

void Boss::HeroTakeDamage(float value) const { Hero2D::share->TakeDamage(value); }

void Boss::HeroTakeBigDamage(int value) const { Hero2D::share->TakeBigDamage(value); }

void Boss::Play(const engine::AudioClip* clip) {
  if (clip) GameManager2D::PlaySound(clip);
}

void Boss::PlayOnce(const engine::AudioClip* clip) {
  if (isSound) return;
  Play(clip);
  // Set even when clip is null, so a missing sound counts as played.
  isSound = true;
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
  // Shows the facing, 0 for left and 180 for right; isLeftDriction is not written.
  f("z_rotation", z_rotation);
}
