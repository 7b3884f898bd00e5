#pragma once
// What an ordinary enemy (EnemyAI2D) and a boss (Boss) have in common: the
// parts found at creation, the overhead health bar, the screen's edges and the
// depth among neighbours, the knock-back flight and its landing, getting up,
// and the blink-out before removal. Each keeps its own state machine, hit
// points and tuning under its own names; this holds only what is the same.
#include <vector>

#include "battle/EnemySpawnData.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "hero/AnimaController.h"
#include "hero/AnimaSprites.h"

class EnemyBase : public engine::Component, public EnemyInfoReceiver {
 public:
  /// Its own parts, every template has them; the hero it fights and the
  /// director it reports its hits and coins to.
  static void Requires(engine::Requirements& r);

  AnimaController* animator = nullptr;
  AnimaSprites* animaSprites = nullptr;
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
  /// False while knocked into the air.
  bool canMove = true;
  bool isDie = false;
  bool isDamage = false;
  bool isBigDamage = false;
  /// The current blow has struck.
  bool isMakeAtk = false;
  bool isEffect = false;
  bool isFly = false;
  /// Rose above the landing height during this flight.
  bool isFalled = false;
  /// A one-shot sound of the current motion has played.
  bool isSound = false;
  /// Vertical gap above which a close blow cannot land.
  float atk_disY = 0.5f;
  const engine::Template* barPrefab = nullptr;
  /// Root image of the overhead health-bar instance.
  engine::Image* mBar = nullptr;
  float mStartHP = 0;
  const engine::AudioClip* dieSound = nullptr;

  /// Turns the body: 1 right, -1 left.
  virtual void SetDrict(int i);
  /// Blows on it are felt heavier (a boss's body).
  virtual bool HeavyBody() const { return false; }
  /// Puts the body in front of or behind the neighbours it overlaps (on screen only).
  void CheckOverlap();
  /// Thrown backwards and up; once per flight. Also freezes decisions.
  void Fly();
  /// Removes the health bar and this object.
  void DestroyForDie();
  /// Creation step: takes its own parts, so that a blow arriving before the start step finds them.
  void Awake() override;

 protected:
  /// The start step's common part: the hero, the camera, the bar.
  void FindParts();
  void RefreshCameraEdges();
  /// Start of every physics step: forgets a dead hero, refreshes the edges, sorts depth.
  void RefreshSurroundings();
  /// dis_target from the hero's position; unchanged without a hero.
  void MeasureTarget();
  /// Keeps the feet between the ground's edges (the top one only while grounded).
  void ClampToGround();
  /// One step of the flight; true on the step it lands from above.
  bool AirborneStep();
  /// The part of getting up that both share: flags cleared, the player unfrozen.
  void Recover();
  /// A blow's hit points off `hp`, counted, shown over the head and on the
  /// bar, and felt (hit-stop, flash): `big` for a knock-down.
  void LoseHP(float& hp, int value, bool big);
  /// Reels from a normal hit: faces the hero and backs off by `push`; true when the reel is over.
  bool Reel(float push);
  /// A heavy hit: the death frames held at the last one, and the flight.
  void Knocked();
  /// After `delay` seconds blinks three times, then DestroyForDie.
  void BlinkOut(float delay);

  const SpriteArray& Frames(SpriteArray AnimaSprites::*motion) const;
  /// Plays `motion` at 10 fps; the frame index after the call, -1 when the motion has no frames.
  int PlayFrames(SpriteArray AnimaSprites::*motion);
  int LastFrame(SpriteArray AnimaSprites::*motion) const { return static_cast<int>(Frames(motion).size()) - 1; }
};
