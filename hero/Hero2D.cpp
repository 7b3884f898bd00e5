/*
 * Drives the player's character through its states, one physics step at a time. FixedUpdate first
 * plays the handler of the current state, then chooses the next state from the flags, and last
 * applies flight, the ground band and the facing. ControlStep turns the input latches into
 * walking, attack presses and skill casts. Launch records where a flight began and FlightStep
 * carries the body until it is back at that height. Awake has to find the components before any
 * step runs, and Start copies health, mana and skill costs from the shared data.
 */
#include "hero/Hero2D.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "battle/GameManager2D.h"
#include "battle/MainCamera.h"
#include "battle/Map.h"
#include "core/GameSetting.h"
#include "data/HeroInfoManager2D.h"
#include "data/SkillKinds.h"
#include "data/SkillManager2D.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "hero/EJRefence.h"
#include "hero/HeroControl2D.h"
#include "knapsack/AttrWindow2D.h"

// The table is indexed by the enum's value, so it must keep the order of HeroState; a value
// outside its twelve entries gives "?".
const char* HeroStateName(HeroState s) {
  static const char* const names[] = {"IDLE",   "WALK",   "Atk",    "JUMP",   "JUMPATK", "DAMAGE",
                                      "BOSSDAMAGE", "SKILL1", "SKILL2", "SKILL3", "SKILL4", "DIE"};
  const auto i = static_cast<size_t>(s);
  return i < std::size(names) ? names[i] : "?";
}

namespace {
// Shortest general form: 87.5, 100.
std::string Number(float v) {
  char buf[32];
  // %g keeps at most six significant digits and drops trailing zeros, so the buffer is ample for
  // any float.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
}  // namespace

// OnLanding invokes GetUp by its name, so a renamed method needs the same change here and there.
void Hero2D::BindMethods(engine::MethodTable<Hero2D>& m) {
  m.Add("GetUp", &Hero2D::GetUp);
  m.Add("Skill3Effect", &Hero2D::Skill3Effect);
}

void Hero2D::Awake() {
  share = this;
  // Taken at creation, so that the required list sees them and a blow before the start step finds them.
  animator = GetComponent<AnimaController>();
  _rigidbody = GetComponent<engine::Rigidbody2D>();
}

// UpdateInfo and the steps use these parts without null tests. AttrWindow2D and HeroControl2D are
// not listed because UpdateInfo checks them itself.
void Hero2D::Requires(engine::Requirements& r) {
  r("animator", &Hero2D::animator)("_rigidbody", &Hero2D::_rigidbody)("animaSprtes", &Hero2D::animaSprtes)
      ("hitPos", &Hero2D::hitPos)("shadow", &Hero2D::shadow)("_audioSource", &Hero2D::_audioSource)
      ("hitEffects", &Hero2D::hitEffects)("heSounds", &Hero2D::heSounds)("skillSounds", &Hero2D::skillSounds)
      ("hp_bar", &Hero2D::hp_bar)("mp_bar", &Hero2D::mp_bar)("hp_text", &Hero2D::hp_text)
      ("mp_text", &Hero2D::mp_text)("HeroInfoManager2D::share", &HeroInfoManager2D::share)
      ("SkillManager2D::share", &SkillManager2D::share)("GameManager2D::share", &GameManager2D::share)
      ("MainCamera::share", &MainCamera::share)("Map::share", &Map::share);
}

void Hero2D::OnDestroy() {
  // Another hero may have taken over the shared pointer in its own Awake; that one must not be
  // cleared.
  if (share == this) share = nullptr;
}

// Current health and mana are set before SetStartInfo, which already draws the bars from them. The
// second UpdateInfo at the end refreshes the skill buttons once the costs are known.
void Hero2D::Start() {
  thisT = &transform();
  myJoystick = FindMyJoystick(scene());
  curSprites = Frames(&AnimaSprites::anima_atk1);
  heroInfo = &HeroInfoManager2D::share->heroInfo;
  _hp = heroInfo->hp;
  _mp = heroInfo->mp;
  SetStartInfo(*heroInfo);
  // One slot for each move, filled at move - 1, so kHeroSkills may not exceed the three entries.
  int* costs[] = {&skill1CostMp, &skill2CostMp, &skill3CostMp};
  for (int move = 1; move <= kHeroSkills; ++move) {
    const int id = SkillOfHeroMove(move);
    SkillInfo2D* s = SkillManager2D::share->GetSkillInfoById(id);
    if (!s) throw std::runtime_error("the skill catalogue has no skill " + std::to_string(id));
    *costs[move - 1] = s->CMV;
  }
  UpdateInfo();
}

// Takes new maxima and skill damage from the profile but leaves current health and mana alone: a
// hero at 100/100 whose maximum becomes 150 shows 100/150. An atk of 10 gives skill damage of 20,
// 30 and 40.
void Hero2D::SetStartInfo(HeroInfo& info) {
  heroInfo = &info;
  startHp = info.hp;
  startMp = info.mp;
  skill1Atk = static_cast<int>(info.atk * 2);
  skill2Atk = static_cast<int>(info.atk * 3);
  skill3Atk = static_cast<int>(info.atk * 4);
  UpdateInfo();
}

void Hero2D::UpdateInfo() {
  // A zero maximum (a blank record) shows empty bars rather than NaN.
  hp_bar->SetValue(startHp > 0 ? _hp / startHp : 0);
  mp_bar->SetValue(startMp > 0 ? _mp / startMp : 0);
  hp_text->text = Number(_hp) + "/" + Number(startHp);
  mp_text->text = Number(_mp) + "/" + Number(startMp);
  // Until Start, heroInfo points at the blank record, which must not reach the attribute window.
  if (AttrWindow2D::share && heroInfo != &blankInfo_) AttrWindow2D::share->SetAttr(*heroInfo);
  if (HeroControl2D::share) HeroControl2D::share->RefreshSkillButton();
}

// dict must be 1 or -1, because FixedUpdate recognises a hero facing left by an x scale of exactly
// -1.
void Hero2D::SetDirction(int dict) {
  // z stays 1: a flat z scale would make the hero's matrix singular, and the
  // shadow is placed through its inverse.
  transform().SetLocalScale({static_cast<float>(dict), 1, 1});
}

// Turns a hero in flight without changing its course. With both directions held the right one
// wins, being tested last.
void Hero2D::TrunDiction() {
  if (btnLeftPressed) SetDirction(-1);
  if (btnRightPressed) SetDirction(1);
}

const SpriteArray& Hero2D::Frames(SpriteArray AnimaSprites::*array) const {
  return animaSprtes->*array;
}

void Hero2D::OnIdle() {
  animator->Play(Frames(&AnimaSprites::anima_idle), 10);
}

void Hero2D::OnWalk() {
  animator->Play(Frames(&AnimaSprites::anima_run), 10);
}

// The handler runs before the flags are read, so a state chosen in this step is first played in
// the next one, and a flag raised by a handler takes effect in the same step.
void Hero2D::FixedUpdate() {
  switch (heroState) {
    case HeroState::IDLE: OnIdle(); break;
    case HeroState::WALK: OnWalk(); break;
    case HeroState::Atk: OnAtk(); break;
    case HeroState::DAMAGE: OnDamage(); break;
    case HeroState::BOSSDAMAGE: OnBossDamage(); break;
    case HeroState::SKILL1: OnSkill1(); break;
    case HeroState::SKILL2: OnSkill2(); break;
    case HeroState::SKILL3: OnSkill3(); break;
    case HeroState::DIE: OnDie(); break;
    default: break;
  }

  // With the game off and control taken away the hero idles, and the rest of the step is skipped,
  // the ground limits included.
  if (!GameSetting::isGame && !canControl) {
    heroState = HeroState::IDLE;
    // A body thrown before the fight stopped still comes down to rest.
    if (isFly) FlightStep();
    return;
  }

  // Death outranks everything, even in the air. Otherwise an airborne hero keeps its state, since
  // the flags are read only on the ground.
  if (isDie) {
    heroState = HeroState::DIE;
  } else if (isGround) {
    // Behind the results panel a held key or stick walks the hero no more;
    // a blow or cast under way still plays out and a flight still lands.
    if (!GameManager2D::share->fightStopped()) {
      ControlStep();
    } else if (!isAtk && !isSkill1 && !isSkill2 && !isSkill3) {
      heroState = HeroState::IDLE;  // as the control step leaves a hero with nothing pressed
    }
    // The order is the priority: a hit shows over a blow or cast under way, and a blow over a
    // skill.
    if (isDamage) heroState = HeroState::DAMAGE;
    else if (isBossDamage) heroState = HeroState::BOSSDAMAGE;
    else if (isAtk) heroState = HeroState::Atk;
    else if (isSkill1) heroState = HeroState::SKILL1;
    else if (isSkill2) heroState = HeroState::SKILL2;
    else if (isSkill3) heroState = HeroState::SKILL3;
  }

  // In the step that launches from the ground isGround is still true, so the flight step waits for
  // the next one. Run at once, it would find the body at its take-off height and land it
  // immediately.
  if (!isGround) FlightStep();

  engine::Transform& t = transform();
  const float y = t.position().y;
  // A flight always leaves the ground: walking up in the launching step can
  // already have lifted the hero above the band, and a hero still grounded
  // there would never run its flight step and never land.
  if (y <= GameSetting::MaxGroundHeight || isFly) isGround = !isFly;
  if (y > GameSetting::MaxGroundHeight && !isFly) t.SetLocalPosition({t.localPosition().x, GameSetting::MaxGroundHeight, 0});
  if (t.position().y < GameSetting::MinGroundHeight)
    t.SetLocalPosition({t.localPosition().x, GameSetting::MinGroundHeight, 0});

  if (t.localScale().x == -1) {
    isLeftDrict = true;
    y_rotation = z_rotation = 180;
  } else {
    isLeftDrict = false;
    y_rotation = z_rotation = 0;
  }
}

// Walking needs control and no blow in play, while a blow still lets attack and skill presses
// through. A skill under way ends the step before any latch is read.
void Hero2D::ControlStep() {
  engine::Transform& t = transform();
  const float dt = time().deltaTime;
  if (!isAtk) {
    if (isSkill1 || isSkill2 || isSkill3) return;
    if (canControl) {
      if (btnRightPressed) {
        engine::Vector3 p = t.localPosition();
        p.x += walkSpeed * dt;
        t.SetLocalPosition(p);
        heroState = HeroState::WALK;
        SetDirction(1);
      }
      // With left and right both held the two moves cancel out, and the hero faces left because
      // this test comes second.
      if (btnLeftPressed) {
        engine::Vector3 p = t.localPosition();
        p.x -= walkSpeed * dt;
        t.SetLocalPosition(p);
        heroState = HeroState::WALK;
        SetDirction(-1);
      }
      if (!btnLeftPressed && !btnRightPressed) heroState = HeroState::IDLE;
      if (btnUpPressed) {
        engine::Vector3 p = t.localPosition();
        // At a walkSpeed of 4 and a step of 0.02 s this is 0.064 units, against 0.08 sideways.
        p.y += walkSpeed * 0.8f * dt;
        t.SetLocalPosition(p);
        heroState = HeroState::WALK;
      }
      if (btnDownPressed) {
        engine::Vector3 p = t.localPosition();
        p.y -= walkSpeed * 0.8f * dt;
        t.SetLocalPosition(p);
        heroState = HeroState::WALK;
      }
    }
  }

  if (btnAtkPressed || HoldWantsPress()) {
    // A latched press with two more waiting counts three times; a held attack without a fresh
    // press counts once.
    for (int n = btnAtkPressed ? 1 + morePresses_ : 1; n > 0; --n) CountAtkPress();
    btnAtkPressed = false;
  }
  morePresses_ = 0;  // taken, or dropped with the latch (a skill drops presses)

  // The references tie each row to the hero's own members, so writing through a row changes the
  // latch and flag themselves.
  struct Skill {
    bool& pressed;
    bool& flag;
    int cost;
  } skills[] = {{btnSkill1Pressed, isSkill1, skill1CostMp},
                {btnSkill2Pressed, isSkill2, skill2CostMp},
                {btnSkill3Pressed, isSkill3, skill3CostMp}};
  // At most one skill starts in a step: once a flag is set, the test skips the rows after it, so
  // skill 1 goes before 2 and 2 before 3.
  for (Skill& s : skills) {
    if (!s.pressed || _mp < static_cast<float>(s.cost) || isSkill1 || isSkill2 || isSkill3) continue;
    s.pressed = false;
    // Cleared before the cast begins, so that marks left by an earlier action do not carry over
    // into it.
    isSound = isEffect = isMakeAtk = false;
    s.flag = true;
    _mp = std::max(_mp - static_cast<float>(s.cost), 0.0f);
    UpdateInfo();
  }
}

// Sideways speed is held at horizonDistance while gravity eats the upward speed: at 10 units/s² a
// body rising at 10 units/s takes about a second to the top and another to come down. The shadow
// follows in x but stays at its take-off height until the landing puts it back under the hero.
void Hero2D::FlightStep() {
  engine::Transform& t = transform();
  const engine::Vector2 v = _rigidbody->velocity();
  shadow->transform().SetPosition({t.position().x, shadowOrignalPos.y, 0});
  TrunDiction();
  _rigidbody->SetVelocity({horizonDistance, v.y - _gravity * time().deltaTime});
  if (t.localPosition().y <= originalPosY) {
    t.SetLocalPosition({t.localPosition().x, originalPosY, 0});
    shadow->transform().SetLocalPosition({0, 0, 0});
    isFly = false;
    // Landing also ends any blow, so the hero does not resume one on touching down.
    isAtk = false;
    _rigidbody->SetVelocity({0, 0});
  }
}

// Call it while the hero still stands on the ground: the present height becomes the height it
// lands at, and the shadow's present position is the one kept during the flight.
void Hero2D::Launch() {
  isFly = true;
  originalPosY = transform().localPosition().y;
  const engine::Vector3 p = shadow->transform().position();
  shadowOrignalPos = {p.x, p.y};
  heroState = HeroState::JUMP;
}

// Plays a knock-down or a death on the same frames: the second frame throws the body, and the last
// one freezes the picture and takes control away. After that a dead hero is reported to the
// director, while a living one gets up half a second later.
void Hero2D::OnLanding() {
  const SpriteArray& die = Frames(&AnimaSprites::anima_die);
  animator->Play(die, 10);
  // Frame 1 stays up for several steps at 10 frames per second; the isFly test keeps them from
  // throwing the body again.
  if (animator->index == 1 && !isFly) {
    // The throw goes backward, away from the facing: a hero looking left flies right.
    horizonDistance = isLeftDrict ? 5.0f : -5.0f;
    _rigidbody->AddForce({horizonDistance, jumpSpeed + 4}, engine::ForceMode2D::Impulse);
    // An empty array has no last frame to show, so it is ruled out before die.back() is used.
    Launch();
  } else if (!die.empty() && animator->index == static_cast<int>(die.size()) - 1) {
    if (animator->sr) animator->sr->sprite = die.back();
    animator->Stop();
    canControl = false;
    if (isDie) {
      GameManager2D::share->OnHeroDie();
    } else {
      Invoke("GetUp", 0.5f);
    }
  }
}

// Undoes what the end of a knock-down set: control returns, the frame player runs again, and with
// isBossDamage cleared the next step can choose another state.
void Hero2D::GetUp() {
  canControl = true;
  animator->Start();
  isBossDamage = false;
}

// A null template spawns nothing, which lets callers pass on the result of Effect without a test.
void Hero2D::Spawn(const engine::Template* t, engine::Vector3 pos, engine::Vector3 euler) const {
  if (t) Instantiate(*t, pos, euler);
}

// An index past the end gives nullptr, so a shorter list of effects only leaves some of them out.
const engine::Template* Hero2D::Effect(size_t i) const { return i < hitEffects.size() ? hitEffects[i] : nullptr; }

void Hero2D::DumpFields(engine::FieldWriter& f) const {
  f("heroState", HeroStateName(heroState));
  f("_hp", _hp);
  f("_mp", _mp);
  f("startHp", startHp);
  f("startMp", startMp);
  f("skill1Atk", skill1Atk);
  f("skill2Atk", skill2Atk);
  f("skill3Atk", skill3Atk);
  f("skill1CostMp", skill1CostMp);
  f("skill2CostMp", skill2CostMp);
  f("skill3CostMp", skill3CostMp);
  f("isDie", isDie);
  f("isDamage", isDamage);
  f("isBossDamage", isBossDamage);
  f("isSkill1", isSkill1);
  f("isSkill2", isSkill2);
  f("isSkill3", isSkill3);
  f("isAtk", isAtk);
  f("canControl", canControl);
  f("isGround", isGround);
  f("isFly", isFly);
  f("isEffect", isEffect);
  f("isSound", isSound);
  f("isLeftDrict", isLeftDrict);
  f("isMakeAtk", isMakeAtk);
  f("btnRightPressed", btnRightPressed);
  f("btnLeftPressed", btnLeftPressed);
  f("btnUpPressed", btnUpPressed);
  f("btnDownPressed", btnDownPressed);
  f("btnAtkPressed", btnAtkPressed);
  f("btnSkill1Pressed", btnSkill1Pressed);
  f("btnSkill2Pressed", btnSkill2Pressed);
  f("btnSkill3Pressed", btnSkill3Pressed);
  f("jumpSpeed", jumpSpeed);
  f("walkSpeed", walkSpeed);
  f("originalPosY", originalPosY);
  f("shadowOrignalPos", shadowOrignalPos);
  f("_gravity", _gravity);
  f("horizonDistance", horizonDistance);
  f("atksList", atksList);
  f("atkIndex", atkIndex);
  f("atkDistance", atkDistance);
  f("y_rotation", y_rotation);
  f("z_rotation", z_rotation);
  f("curAnimaRate", curAnimaRate);
  f("anima_speed", anima_speed);
  // The frames are identified by the path of their first sprite; an empty array gives an empty
  // string, since front() needs an element.
  f("curSprites", curSprites.empty() ? std::string() : curSprites.front()->path);
  f("myJoystick", static_cast<const engine::Component*>(myJoystick));
  f("hitPos", hitPos ? &hitPos->gameObject() : nullptr);
  f("shadow", static_cast<const engine::GameObject*>(shadow));
}
