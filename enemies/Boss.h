#pragma once
// The common part of the four bosses: thinking, running at the hero, the
// close-range pick between a close attack and a skill, reeling, the
// knock-back flight, the two-part boss bar, the death in slow motion.
// A character fills in OnAtk, the skill draw and the skills (BossCharacters.h).
// Shared with the ordinary enemies (EnemyBase.h): the flight, landing,
// getting up, the blink-out, the camera edges and the health-bar fill.
//
// The spawner calls SetEnemyInfo right after instantiating; Start is the
// creation step (it needs the hero, the camera, "BarManager" and the boss bar
// objects "BossBar", "bossBar", "bossBar2" and "BossBar/fire"). The state
// machine runs in FixedUpdate. Damage arrives by name ("TakeDamage",
// "TakeBigDamage").
//
// Template contract: on the object the character, AnimaController (drawing
// the child "body"), AnimaSprites, BarFollow, Rigidbody2D and a collider, tag
// "Enemy", layer "People"; children "body" (SpriteRenderer), "shadow" and
// "effectPos".
#include <vector>

#include "enemies/EnemyBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"

class Boss : public engine::Behaviour<Boss, EnemyBase> {
 public:
  /// An enemy's, and the background its skills and death darken.
  static void Requires(engine::Requirements& r);
  enum class BossState : int { Idle = 0, Run = 1, Atk = 2, Damage = 3, Skill = 4, Die = 5 };
  /// A character's skills; two-skill characters never draw Skill3.
  enum class SkillState : int { Skill1 = 0, Skill2 = 1, Skill3 = 2 };

  /// A template, so each character's own table gets the shared entries.
  template <class T>
  static void BindMethods(engine::MethodTable<T>& m) {
    m.template Add<int>("TakeDamage", &Boss::TakeDamage);
    m.template Add<int>("TakeBigDamage", &Boss::TakeBigDamage);
    m.Add("GetUp", static_cast<void (T::*)()>(&Boss::GetUp));
    m.Add("OnResetRandAtk", static_cast<void (T::*)()>(&Boss::OnResetRandAtk));
    m.Add("DestroyForDie", static_cast<void (T::*)()>(&Boss::DestroyForDie));
  }

  BossState state = BossState::Idle;
  /// A close-range pick was made less than thinkTime ago.
  bool isRandAtk = false;
  bool isLeftDriction = false;
  /// Fell to half its hit points: second bar, flame, drops.
  bool isAngly = false;
  float timerRandState = 0;
  float timerAtk = 0;
  float timerIdle = 0;
  int randAtk = 0;
  int dieSoundIndex = 0;
  /// Reach within which the boss picks a close attack or a skill.
  float dis_atk = 2;
  /// Beyond this the boss runs at the hero whatever it was doing.
  static constexpr float kRunDistance = 8.0f;
  float runSpeed = 1;
  float hp = 100;
  float atkPoint = 20;
  float thinkTime = 1;
  int addMoney = 100;
  /// Share of mStartHP at or below which skills are favoured.
  float anglyValue = 0.25f;
  engine::Transform* effectPos = nullptr;
  std::vector<const engine::Template*> effects;
  engine::Slider* BossBar1 = nullptr;
  engine::Slider* BossBar2 = nullptr;
  engine::GameObject* fireGameObject = nullptr;
  /// 0 facing left, 180 facing right: turns the skill effects.
  float z_rotation = 0;
  std::vector<const engine::AudioClip*> damageSounds;
  const engine::AudioClip* atkSound = nullptr;
  const engine::AudioClip* bigAtkSound = nullptr;
  const engine::AudioClip* heSound = nullptr;
  std::vector<const engine::AudioClip*> skillSound;
  /// A skill has been chosen and has not ended.
  bool isRandSkill = false;
  /// The chosen skill.
  SkillState skillState = SkillState::Skill1;

  void SetEnemyInfo(const EnemySpawnData& data) override;
  void Start() override;
  void FixedUpdate() override;
  void DumpFields(engine::FieldWriter& f) const override;

  // --- Behaviour (Boss.cpp) ---------------------------------------------------
  void OnIdle();
  virtual void OnRun();
  virtual void OnAtk() {}
  virtual void OnDamage();
  /// Draws a skill when none is chosen (DrawSkill), then runs its step.
  void OnSkill();
  void OnResetRandAtk() { isRandAtk = false; }
  void FinishCloseAtk();
  void SetDrict(int i) override;
  bool HeavyBody() const override { return true; }

  // --- Damage and death (BossDamage.cpp) ----------------------------------------
  void TakeDamage(int value);
  void TakeBigDamage(int value);
  void CheckHP(int value);
  void OnDie();
  void GetUp();

  // --- A character's part (BossCharacters.h) ------------------------------------
  /// The character's skill draw.
  virtual SkillState DrawSkill() = 0;
  virtual void Skill1() = 0;
  virtual void Skill2() = 0;
  /// Two-skill characters have none: the motion is over at once.
  virtual void Skill3() { EndSkill(); }

 protected:
  /// A skill's last frame: back to Idle, the next Skill state draws afresh,
  /// the motion's latches cleared.
  void EndSkill();
  /// The state machine's switch to Atk: a close attack cut short before must
  /// not leave this one's sound and blow latched.
  void BeginCloseAtk();

  /// |hero y - boss y|; a large gap without a hero so nothing lands.
  float DisY() const;
  /// Turns toward the hero: right when the boss stands left of it.
  void FaceHero();
  /// A skill effect at `pos` turned by `euler`; nullptr without that template.
  engine::GameObject* SpawnEffect(size_t i, engine::Vector3 pos, engine::Vector3 euler);
  void HeroTakeDamage(float value) const;
  void HeroTakeBigDamage(int value) const;
  static void Play(const engine::AudioClip* clip);
  /// Plays `clip` once per motion: not while isSound is latched, which it then sets.
  void PlayOnce(const engine::AudioClip* clip);
  const engine::AudioClip* SkillClip(size_t i) const { return i < skillSound.size() ? skillSound[i] : nullptr; }

 private:
  /// The decision of the step; false when the step ends there.
  bool Decide();
  /// The thrown body's fall and landing, also while the fight stands.
  void FallStep();
  bool fadeStarted_ = false;
};

const char* BossStateName(Boss::BossState s);
