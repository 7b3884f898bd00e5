// Set-up, the physics-step driver, and walking, lining up and striking.
#include "enemies/EnemyAI2D.h"

#include <algorithm>
#include <string>

#include "core/GameSetting.h"
#include "core/Tilvo.h"
#include "engine/Engine.h"
#include "hero/Hero2D.h"

// Drives one enemy through a small state machine, once per physics step. The handler of the
// current state runs first, then Decide picks the state for the next step from the death and
// damage flags, the hero's distance and the think timer, and last come the fall and the ground
// limits. Handlers therefore work with the distance measured a step earlier. isAtk marks a running
// attack and isMakeAtk a blow already landed; OnAtk clears both when the swing ends.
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

// These strings are what callers by name use, such as the delayed GetUp in FallStep, so a renamed
// method must keep its string or change it at the callers too.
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
  // The digit test keeps stoi from throwing on other names. "1002(Clone)" gives 1002, while
  // "Enemy" leaves enemyId as it was.
  if (n.size() >= 4 && std::all_of(n.begin(), n.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
    enemyId = std::stoi(n.substr(0, 4));
  FindParts();
  LoadSprites();
}

void EnemyAI2D::LoadSprites() {
  _sprites = engine().resources.LoadAllSprites("enemy/" + std::to_string(enemyId));
  SplitSprites();
}

// The lists hold indices into _sprites, so they go stale if that vector changes without a new
// split. Sprites named atk_0, idl_0, atk_1 give an atklist of 0 and 2; frames keep their loading
// order, and a name with none of the prefixes is left out.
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

void EnemyAI2D::FixedUpdate() {
  RefreshSurroundings();
  switch (state) {
    case EnemyAIState::IDLE: OnIdle(); break;
    case EnemyAIState::WALK: OnWalk(); break;
    case EnemyAIState::ATK: OnAtk(); break;
    case EnemyAIState::DIE: OnDie(); break;
    case EnemyAIState::DAMAGE: OnDamage(); break;
    case EnemyAIState::SKILL: break;
  }
  // The handler has already run for this step; skipping Decide and going back to IDLE keeps new
  // attacks from starting while the fight stands.
  if (!GameSetting::isGame) {
    state = EnemyAIState::IDLE;
    // A body thrown before the fight stopped still comes down.
    FallStep();
    return;
  }
  Decide();
  FallStep();
  // Taken after the handlers have turned the body, for the facing test in the next step's OnAtk.
  isLeftDrict = transform().localScale().x == -1;
  ClampToGround();
}

void EnemyAI2D::FallStep() {
  if (!isFly) return;
  // Thrown enemies show their last death frame all the way down.
  const SpriteArray& die = Frames(&AnimaSprites::anima_die);
  if (!die.empty()) body->sprite = die.back();
  // True on the step of landing: a dead enemy starts its exit, a living one gets up half a second
  // later.
  if (AirborneStep()) {
    if (isDie)
      GoDie();
    else
      Invoke("GetUp", 0.5f);
  }
}

void EnemyAI2D::BeginAttack() {
  state = EnemyAIState::ATK;
  isMakeAtk = false;
}

void EnemyAI2D::Decide() {
  // The order of the tests is the priority: death beats everything, an enemy that cannot move
  // keeps its state, and a blow taken beats any plan to attack or walk.
  if (isDie) {
    state = EnemyAIState::DIE;
    return;
  }
  if (!canMove) return;
  MeasureTarget();
  const float dt = time().deltaTime;
  if (isDamage || isBigDamage) {
    state = EnemyAIState::DAMAGE;
  } else if (!target) {
    state = EnemyAIState::IDLE;  // nobody to fight
  } else if (dis_target <= atk_dis) {
    if (Hero2D::share->heroState == HeroState::DIE) {
      // A dead hero is not struck again; the enemy stands by.
      state = EnemyAIState::IDLE;
    } else if (!isAtk) {
      // Time adds up only in reach and between attacks. With a pause of 1.5 the swing starts on
      // the first step that brings the total above 1.5. While isAtk is set this branch is skipped,
      // so the swing is not cut back to IDLE.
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
    // Between reach and kWalkDistance the think pause starts over, and about once a second a draw
    // chooses standing or walking.
    isAtk = false;
    timer_think = 0;
    timer_state += dt;
    if (timer_state > 1) {
      state = random().Range(0, 2) == 1 ? EnemyAIState::IDLE : EnemyAIState::WALK;
      timer_state = 0;
    }
  }
}

void EnemyAI2D::OnIdle() {
  PlayFrames(&AnimaSprites::anima_idle);
  timer_idle += time().deltaTime;
  // Within reach, Decide overrules this switch later in the same step unless an attack is marked
  // as running.
  if (timer_idle > mThinkTime) {
    state = EnemyAIState::WALK;
    timer_idle = 0;
  }
}

void EnemyAI2D::OnWalk() {
  PlayFrames(&AnimaSprites::anima_walk);
  // Not the last word: while isAtk is unset, Decide still puts an enemy in reach back to IDLE
  // until its think pause is over.
  if (dis_target <= atk_dis) BeginAttack();
  if (!target) return;
  engine::Vector3 pos = transform().localPosition();
  const engine::Vector3 me = transform().position(), hero = target->position();
  const engine::Vector2 to{hero.x - me.x, hero.y - me.y};
  const float len = to.magnitude();
  // Standing exactly on the hero would divide by zero. Otherwise the step has a fixed length: 1.2
  // units a second over 0.02 seconds is 0.024 units.
  if (len > 0) {
    const engine::Vector2 step = to / len * (walkSpeed * time().deltaTime);
    pos.x += step.x;
    pos.y += step.y;
    transform().SetLocalPosition(pos);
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
  // Too far above or below to strike, so it closes a share of the height gap with the walk motion,
  // and the swing waits until the two are level.
  if (dy > atk_disY) {
    engine::Vector3 p = transform().localPosition();
    p.y += (hero.y - me.y) * time().deltaTime;
    transform().SetLocalPosition(p);
    PlayFrames(&AnimaSprites::anima_walk);
    return;
  }
  const SpriteArray& frames = Frames(&AnimaSprites::anima_atk1);
  if (frames.empty()) {
    // Nothing to swing with: the attack is over at once.
    state = EnemyAIState::IDLE;
    isAtk = isMakeAtk = false;
    return;
  }
  animator->Play(frames, 10);
  // This frame can last several steps and calls MakeAtk on each; isMakeAtk holds it to one blow.
  // An enemy facing away from the hero swings without effect.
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
  if (!target) return;
  const float dy = Tilvo::GetDisY(target->position(), transform().position());
  // Strictly closer than atk_dis, while Decide also starts an attack at exactly that distance: at
  // 1.3 the swing runs but does not land. A miss leaves isMakeAtk open, so a later step of the
  // same frame may still hit.
  if (dis_target < atk_dis && dy <= kBlowToleranceY && !isMakeAtk) {
    Hero2D::share->TakeDamage(mAtk);
    isMakeAtk = true;
  }
}

void EnemyAI2D::DumpFields(engine::FieldWriter& f) const {
  f("enemyId", enemyId);
  // Written as a name, so the dump does not depend on the numbers behind the states.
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
