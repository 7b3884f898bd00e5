#pragma once
// The player's character: health and mana, the state machine run once per
// physics step, the input latches the display frame fills, the combo, the
// skills, damage, death and revival.
//
// Input, sampled once per display frame (Update) into the latches only:
//   joystick "myJoystick", or the pad's left stick / d-pad when the joystick
//   rests (stick dead zone 0.2 per axis): move; any push sideways walks,
//   up above 0.3, down below -0.3
//   keys  W A S D move, J attack, U I O skills 1-3 (no cooldown or mana
//         check: the skill buttons' own hot keys do those), R test blow
//   pad   South attack, West skill 1, North skill 2, East skill 3
//   attack held (J, South or the attack button) keeps the combo going
//   keys 1 2 3 are the skill buttons' hot keys (set in scenes/BattleHero.cpp)
#include <vector>

#include "battle/DirectorLinks.h"
#include "data/HeroInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hero/AnimaController.h"
#include "hero/AnimaSprites.h"
#include "hero/HeroState.h"

class Hero2D : public engine::Behaviour<Hero2D, FightHero> {
 public:
  static inline Hero2D* share = nullptr;
  static void BindMethods(engine::MethodTable<Hero2D>& m);
  /// Its parts, bars and effects; the profile and the skill catalogue it
  /// reads, the director it reports to, the camera and the background.
  static void Requires(engine::Requirements& r);

  /// The object's own frame player, taken at creation.
  AnimaController* animator = nullptr;
  /// The frame arrays; set by the scene.
  AnimaSprites* animaSprtes = nullptr;
  HeroState heroState = HeroState::IDLE;
  /// The shared profile; a blank one until the start step.
  HeroInfo* heroInfo = &blankInfo_;
  float _hp = 0;
  float _mp = 0;
  float startHp = 0;
  float startMp = 0;
  int skill1Atk = 0;
  int skill2Atk = 0;
  int skill3Atk = 0;
  int skill1CostMp = 0;
  int skill2CostMp = 0;
  int skill3CostMp = 0;
  engine::Slider* hp_bar = nullptr;
  engine::Slider* mp_bar = nullptr;
  engine::Text* hp_text = nullptr;
  engine::Text* mp_text = nullptr;

  bool isDie = false;
  bool isDamage = false;
  bool isBossDamage = false;
  bool isSkill1 = false;
  bool isSkill2 = false;
  bool isSkill3 = false;
  bool isAtk = false;
  bool canControl = true;
  /// Must start true: the ground test runs after the flight step.
  bool isGround = true;
  bool isFly = false;
  bool isEffect = false;
  bool isSound = false;
  bool isLeftDrict = false;
  bool isMakeAtk = false;
  bool btnRightPressed = false;
  bool btnLeftPressed = false;
  bool btnUpPressed = false;
  bool btnDownPressed = false;
  bool btnAtkPressed = false;
  /// Latch: an attack input is held down (J, the pad's South, the attack button).
  bool btnAtkHeld = false;
  bool btnSkill1Pressed = false;
  bool btnSkill2Pressed = false;
  bool btnSkill3Pressed = false;

  /// Units/s up at the skill-3 leap; a knock-down launches at jumpSpeed + 4.
  float jumpSpeed = 6;
  /// Units/s sideways; up and down at 0.8 of it.
  float walkSpeed = 4;
  /// Height the current flight took off from and lands at.
  float originalPosY = 0;
  engine::Vector2 shadowOrignalPos;
  /// Units/s² down in flight.
  float _gravity = 10;
  /// Horizontal velocity in flight.
  float horizonDistance = 0;
  std::vector<int> atksList;
  int atkIndex = 0;
  /// Base reach of a blow.
  float atkDistance = 1.8f;
  float y_rotation = 0;
  float z_rotation = 0;
  float curAnimaRate = 0;
  float anima_speed = 10;
  /// Frames per second of the combo's first blow's wind-up, the frames before
  /// its strike: it lands soon after the press. The rest of the blow is held
  /// longer, so that it lasts as long as at its own rate. Blows 2 and 3 keep
  /// their own rates, so each lands after the foe's reaction to the last.
  float windUpSpeed = 40;
  /// Seconds the attack input has been held; held this long (a thumb's tap
  /// is shorter) it keeps the combo going, one press for each blow in turn.
  float atkHeldTime = 0;
  float holdRepeatTime = 0.25f;
  /// Units/s a chained blow steps in toward the foe the blow before struck,
  /// until it stands comboKeep away, so that knock-back does not carry the
  /// foe out of the next blow's reach.
  float comboStepSpeed = 3;
  float comboKeep = 1.0f;
  SpriteArray curSprites;
  engine::Joystick* myJoystick = nullptr;
  engine::Transform* thisT = nullptr;
  engine::Rigidbody2D* _rigidbody = nullptr;
  engine::Transform* hitPos = nullptr;
  /// [0] swing, [1] heavy swing, [2] spark, [3] skill-2 wave, [4] skill-3
  /// projectile, [5] (if set) the skill-1 ring showing its reach.
  std::vector<const engine::Template*> hitEffects;
  engine::GameObject* shadow = nullptr;
  engine::AudioSource* _audioSource = nullptr;
  std::vector<const engine::AudioClip*> hitSounds;
  /// [0] combo blow shout, [1] skills 2 and 3.
  std::vector<const engine::AudioClip*> heSounds;
  const engine::AudioClip* baoqiSound = nullptr;
  const engine::AudioClip* heiSound = nullptr;
  /// [0] skill 1, [3] skill 2, [4] skill-3 projectiles.
  std::vector<const engine::AudioClip*> skillSounds;
  const engine::AudioClip* dieSound = nullptr;
  const engine::AudioClip* damageSound = nullptr;
  std::vector<const engine::AudioClip*> huijianSound;
  const engine::AudioClip* huijianZhongjiSound = nullptr;
  const engine::AudioClip* preAudio = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  // --- Movement and states ----------------------------------------------------
  void SetStartInfo(HeroInfo& info);
  void UpdateInfo();
  void SetDirction(int dict);
  void TrunDiction();
  void OnIdle();
  void OnWalk();
  void OnLanding();
  void OnBossDamage() { OnLanding(); }
  void OnDie() { OnLanding(); }
  void GetUp();

  // --- Combo ------------------------------------------------------------------
  /// One press of the attack (key, pad or button): sets btnAtkPressed; a press
  /// made before the physics step took the last one (a mash through a
  /// hit-stop, when no step runs) is kept for the step too.
  void PressAttack();
  void OnAtk();
  void MakeAtk(int value);
  void MakeAtk(float value);
  void PlaySound(const engine::AudioClip* clip);

  // --- Skills -----------------------------------------------------------------
  void OnSkill1();
  void OnSkill2();
  void OnSkill3();
  void Skill3Effect();
  bool canSkill(int costMp) const { return _mp >= static_cast<float>(costMp); }

  // --- Damage, healing, revival -------------------------------------------------
  void TakeDamage(float value);
  void TakeBigDamage(int value);
  void CheckHP(int value);
  void OnDamage();
  void AddHP(int value);
  void AddMP(int value);
  void CostHP(int value);
  void CostMP(int value);
  void OnRelive() override;
  bool IsDown() const override { return isDie; }

 private:
  void ControlStep();
  /// The rate to play frame `index` of a blow striking on `strikeFrame`.
  float BlowRate(int strikeFrame) const;
  /// Where a revived hero stands: the open spot nearest the middle of the view.
  engine::Vector3 OpenGround() const;
  void FlightStep();
  /// Sets the launch flags; the caller has given the body its velocity.
  void Launch();
  void SampleInput();
  void Spawn(const engine::Template* t, engine::Vector3 pos, engine::Vector3 euler) const;
  const engine::Template* Effect(size_t i) const;
  const SpriteArray& Frames(SpriteArray AnimaSprites::*array) const;
  /// A consumed press: starts a combo, counts for the next blow it allows,
  /// or waits for the next combo once the last blow has struck.
  void CountAtkPress();
  /// A held attack presses for the blow after the one in play, once that has struck.
  bool HoldWantsPress() const;
  /// Steps toward the foe the previous blow struck, during the wind-up.
  void StepIn(int strikeFrame);
  HeroInfo blankInfo_;
  // The blow in play (1-3), 0 between combos.
  int curBlow_ = 0;
  // Presses made after the last blow struck: they open the next combo.
  int nextComboPresses_ = 0;
  // Presses beyond the one btnAtkPressed holds, not yet taken by a step.
  int morePresses_ = 0;
  // The nearest foe the last strike hit, and the one this blow steps toward.
  engine::Ref<engine::GameObject> struckTarget_, stepTarget_;
};
