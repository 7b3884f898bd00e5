#pragma once
// The common part of the four bosses: thinking, running at the hero, the
// close-range pick between a close attack and a skill, reeling, the
// knock-back flight, the two-part boss bar, the death in slow motion.
// A character fills in OnAtk and OnSkill (BossCharacters.h).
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

#include "battle/EnemySpawnData.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "hero/AnimaController.h"
#include "hero/AnimaSprites.h"

class Boss : public engine::Behaviour<Boss>, public EnemyInfoReceiver {
 public:
  enum class BossState : int { Idle = 0, Run = 1, Atk = 2, Damage = 3, Skill = 4, Die = 5 };

  /// A template, so each character's own table gets the shared entries.
  template <class T>
  static void BindMethods(engine::MethodTable<T>& m) {
    m.template Add<int>("TakeDamage", &Boss::TakeDamage);
    m.template Add<int>("TakeBigDamage", &Boss::TakeBigDamage);
    m.Add("GetUp", static_cast<void (T::*)()>(&Boss::GetUp));
    m.Add("OnResetRandAtk", static_cast<void (T::*)()>(&Boss::OnResetRandAtk));
    m.Add("DestroyForDie", static_cast<void (T::*)()>(&Boss::DestroyForDie));
  }

  AnimaController* animator = nullptr;
  AnimaSprites* animaSprites = nullptr;
  engine::SpriteRenderer* body = nullptr;
  engine::Rigidbody2D* _rigidbody2D = nullptr;
  BossState state = BossState::Idle;
  unsigned HitLayer = 0;
  engine::Transform* cameraT = nullptr;
  float cameraLeftPosX = 0;
  float cameraRightPosX = 0;
  bool canMove = true;
  bool isFly = false;
  /// Rose above the landing height during this flight.
  bool isFalled = false;
  bool isDie = false;
  bool isDamage = false;
  bool isBigDamage = false;
  /// A close-range pick was made less than thinkTime ago.
  bool isRandAtk = false;
  bool isEffect = false;
  bool isMakeAtk = false;
  bool isSound = false;
  bool isLeftDriction = false;
  /// Fell to half its hit points: second bar, flame, drops.
  bool isAngly = false;
  float timerRandState = 0;
  float timerAtk = 0;
  float timerIdle = 0;
  int randAtk = 0;
  int dieSoundIndex = 0;
  float _gravity = 40;
  float dis_target = 0;
  float dis_atk = 2;
  float runSpeed = 1;
  float atk_disY = 0.5f;
  float hp = 100;
  float mStartHP = 0;
  float atkPoint = 20;
  float thinkTime = 1;
  int addMoney = 100;
  /// Share of mStartHP at or below which skills are favoured.
  float anglyValue = 0.25f;
  engine::Transform* target = nullptr;
  engine::Transform* mTransform = nullptr;
  engine::Transform* effectPos = nullptr;
  std::vector<const engine::Template*> effects;
  engine::Transform* mShadow = nullptr;
  engine::Vector2 originalPos;
  engine::Vector2 mShadowOriginalPos;
  const engine::Template* barPrefab = nullptr;
  engine::Slider* BossBar1 = nullptr;
  engine::Slider* BossBar2 = nullptr;
  engine::Image* mBar = nullptr;
  engine::GameObject* fireGameObject = nullptr;
  /// 0 facing left, 180 facing right: turns the skill effects.
  float z_rotation = 0;
  const engine::AudioClip* dieSound = nullptr;
  std::vector<const engine::AudioClip*> damageSounds;
  const engine::AudioClip* atkSound = nullptr;
  const engine::AudioClip* bigAtkSound = nullptr;
  const engine::AudioClip* heSound = nullptr;
  std::vector<const engine::AudioClip*> skillSound;

  /// Beyond this the boss runs at the hero whatever it was doing.
  static constexpr float kRunDistance = 8.0f;

  void SetEnemyInfo(const EnemySpawnData& data) override;
  void Start() override;
  void FixedUpdate() override;
  void DumpFields(engine::FieldWriter& f) const override;

  // --- Behaviour (Boss.cpp) ---------------------------------------------------
  void OnIdle();
  virtual void OnRun();
  virtual void OnAtk() {}
  virtual void OnDamage();
  virtual void OnSkill() {}
  void OnResetRandAtk() { isRandAtk = false; }
  void FinishCloseAtk();
  void SetDrict(int i);
  void CheckOverlap();

  // --- Damage and death (BossDamage.cpp) ----------------------------------------
  void TakeDamage(int value);
  void TakeBigDamage(int value);
  void CheckHP(int value);
  void OnDie();
  void Fly();
  void GetUp();
  void DestroyForDie();

 protected:
  const SpriteArray& Frames(SpriteArray AnimaSprites::*motion) const;
  /// Plays `motion` at 10 fps; the frame index after the call, -1 without frames.
  int PlayFrames(SpriteArray AnimaSprites::*motion);
  int LastFrame(SpriteArray AnimaSprites::*motion) const { return static_cast<int>(Frames(motion).size()) - 1; }
  /// |hero y - boss y|; a large gap without a hero so nothing lands.
  float DisY() const;
  /// Turns toward the hero: right when the boss stands left of it.
  void FaceHero();
  /// A skill effect at `pos` turned by `euler`; nullptr without that template.
  engine::GameObject* SpawnEffect(size_t i, engine::Vector3 pos, engine::Vector3 euler);
  void HeroTakeDamage(float value) const;
  void HeroTakeBigDamage(int value) const;
  static void Play(const engine::AudioClip* clip);
  const engine::AudioClip* SkillClip(size_t i) const { return i < skillSound.size() ? skillSound[i] : nullptr; }

 private:
  void RefreshCameraEdges();
  /// The decision of the step; false when the step ends there.
  bool Decide();
  void AirborneStep();
  bool fadeStarted_ = false;
};

const char* BossStateName(Boss::BossState s);
