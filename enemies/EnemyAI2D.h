#pragma once
// One ordinary enemy of the battle: walks up to the hero, lines up with it,
// swings after a think pause, reels from blows, is knocked into the air,
// gets up, dies, pays its coins, blinks out and destroys itself.
//
// The spawner calls SetEnemyInfo right after instantiating; Start is the
// creation step (it needs the hero, the camera and "BarManager"). The state
// machine runs in FixedUpdate: the current state's handler first, then the
// decision. Damage arrives by name ("TakeDamage", "TakeBigDamage").
//
// Shared with the bosses (EnemyBase.h): the flight, landing, getting up, the
// blink-out, the camera edges and the health-bar fill.
//
// Template contract: the name starts with the four digits of the kind; on the
// object AnimaController (drawing the child "body"), AnimaSprites, BarFollow,
// Rigidbody2D and a collider, tag "Enemy", layer "People"; children "body"
// (SpriteRenderer) and "shadow". Frames come from "enemy/<id>" by name prefix.
#include <vector>

#include "enemies/EnemyAIState.h"
#include "enemies/EnemyBase.h"

class EnemyAI2D : public engine::Behaviour<EnemyAI2D, EnemyBase> {
 public:
  static void BindMethods(engine::MethodTable<EnemyAI2D>& m);

  /// Every frame of this kind, as loaded from "enemy/<enemyId>".
  std::vector<const engine::Sprite*> _sprites;
  EnemyAIState state = EnemyAIState::IDLE;
  /// An attack started by the think timer has not ended yet.
  bool isAtk = false;
  bool isLeftDrict = false;
  float timer_state = 0;
  float timer_think = 0;
  float timer_idle = 0;
  /// Replaced at creation by the number the object's name starts with.
  int enemyId = 1001;
  /// Units per second.
  float walkSpeed = 1.2f;
  /// Reach of a swing.
  float atk_dis = 1.3f;
  /// Attack frame at which the blow lands.
  int atk_index = 4;
  /// Units a normal hit shoves the body back on the reel's first step, on top
  /// of its slide of 0.03 a step, halving every step after: a blow is seen to
  /// land (about 0.2 units more than the slide alone).
  float hitShove = 0.1f;
  float mHP = 0;
  float mAtk = 0;
  /// Seconds of each think pause.
  float mThinkTime = 0;
  int mAddMoney = 0;
  std::vector<int> atklist;
  std::vector<int> idlelist;
  std::vector<int> dielist;
  std::vector<int> damagelist;
  std::vector<int> walklist;

  /// Blows that land on the hero strictly closer than atk_dis and within this of its y.
  static constexpr float kBlowToleranceY = 0.4f;
  /// Beyond this the enemy walks without pause.
  static constexpr float kWalkDistance = 8.0f;

  void SetEnemyInfo(const EnemySpawnData& data) override;
  void Start() override;
  void FixedUpdate() override;
  void DumpFields(engine::FieldWriter& f) const override;

  // --- Behaviour (EnemyAI2D.cpp) ------------------------------------------------
  void LoadSprites();
  /// Sorts `_sprites` into the five motions by the first three letters of their names.
  void SplitSprites();
  void OnIdle();
  void OnWalk();
  void OnAtk();
  void MakeAtk();

  // --- Damage and death (EnemyAI2DDamage.cpp) -------------------------------------
  void TakeDamage(int value);
  void TakeBigDamage(int value);
  void OnDamage();
  void OnDie();
  void GetUp();
  /// Blinks out a second after the dead enemy lands.
  void GoDie();
  /// A drop index 0-5 from the size chances in percent; `big` takes what the others leave.
  int RandItem(int little, int middle, int big);

 private:
  void Decide();
  /// The thrown body's fall and landing, also while the fight stands.
  void FallStep();
  void CheckHP(int value);
  /// The state machine's switch to ATK: a new attack may land a new blow.
  void BeginAttack();
  // Physics steps the reel of the last normal hit has run.
  int reelSteps_ = 0;
};
