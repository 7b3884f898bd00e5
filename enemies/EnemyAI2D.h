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
// Template contract: the name starts with the four digits of the kind; on the
// object AnimaController (drawing the child "body"), AnimaSprites, BarFollow,
// Rigidbody2D and a collider, tag "Enemy", layer "People"; children "body"
// (SpriteRenderer) and "shadow". Frames come from "enemy/<id>" by name prefix.
#include <vector>

#include "battle/EnemySpawnData.h"
#include "enemies/EnemyAIState.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "hero/AnimaController.h"
#include "hero/AnimaSprites.h"

class EnemyAI2D : public engine::Behaviour<EnemyAI2D>, public EnemyInfoReceiver {
 public:
  static void BindMethods(engine::MethodTable<EnemyAI2D>& m);

  AnimaController* animator = nullptr;
  AnimaSprites* animaSprites = nullptr;
  /// Every frame of this kind, as loaded from "enemy/<enemyId>".
  std::vector<const engine::Sprite*> _sprites;
  /// The child "body": shows the frames and carries the draw order.
  engine::SpriteRenderer* body = nullptr;
  engine::Transform* mTransform = nullptr;
  engine::Rigidbody2D* _rigidbody2D = nullptr;
  /// Units/s² down during a flight (applied by hand).
  float _gravity = 40;
  /// Local position when the flight began; its y is the landing height.
  engine::Vector2 originalPos;
  engine::Transform* mShadow = nullptr;
  /// Shadow's world position when the flight began; its y is the ground.
  engine::Vector3 mShadowOriginalPos;
  /// Mask of the layer "People".
  unsigned HitLayer = 0;
  engine::Transform* cameraT = nullptr;
  /// World x of the screen's edges, refreshed every physics step.
  float cameraLeftPosX = 0;
  float cameraRightPosX = 0;
  /// The hero's transform; nullptr without a hero.
  engine::Transform* target = nullptr;
  /// Distance to the hero in x and y, refreshed by the decision step.
  float dis_target = 0;
  EnemyAIState state = EnemyAIState::IDLE;
  /// False while knocked into the air: no decisions then.
  bool canMove = true;
  bool isDie = false;
  bool isDamage = false;
  bool isBigDamage = false;
  /// An attack started by the think timer has not ended yet.
  bool isAtk = false;
  /// The current attack has delivered its blow.
  bool isMakeAtk = false;
  bool isEffect = false;
  bool isFly = false;
  /// Rose above the landing height during this flight.
  bool isFalled = false;
  bool isLeftDrict = false;
  /// The death cry has been played.
  bool isSound = false;
  float timer_state = 0;
  float timer_think = 0;
  float timer_idle = 0;
  /// Replaced at creation by the number the object's name starts with.
  int enemyId = 1001;
  /// Units per second.
  float walkSpeed = 1.2f;
  /// Reach of a swing.
  float atk_dis = 1.3f;
  /// Vertical gap above which the enemy lines up instead of swinging.
  float atk_disY = 0.5f;
  /// Attack frame at which the blow lands.
  int atk_index = 4;
  const engine::Template* barPrefab = nullptr;
  /// Root image of this enemy's health-bar instance.
  engine::Image* mBar = nullptr;
  float mHP = 0;
  float mStartHP = 0;
  float mAtk = 0;
  /// Seconds of each think pause.
  float mThinkTime = 0;
  int mAddMoney = 0;
  const engine::AudioClip* dieSound = nullptr;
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
  void SetDrict(int i);
  void CheckOverlap();

  // --- Damage and death (EnemyAI2DDamage.cpp) -------------------------------------
  void TakeDamage(int value);
  void TakeBigDamage(int value);
  void OnDamage();
  void OnDie();
  void Fly();
  void GetUp();
  void GoDie();
  void DestroyForDie();
  /// A drop index 0-5 from the size chances in percent; `big` takes what the others leave.
  int RandItem(int little, int middle, int big);

 private:
  void RefreshCameraEdges();
  void Decide();
  void AirborneStep();
  void CheckHP(int value);
  const SpriteArray& Frames(SpriteArray AnimaSprites::*motion) const;
  /// The state machine's switch to ATK: a new attack may land a new blow.
  void BeginAttack();
};
