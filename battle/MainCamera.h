#pragma once
// Follows the hero to the right along the ground, keeps it within four units
// of the centre, and stays inside its horizontal range. The director stops
// the following (canGo) while an enemy waits to the left.
//
// The range and the reach were drawn for the design view (4.27 units each
// side). A window of another shape shows more or less: the camera then keeps
// its view inside the same stretch of street, and the hero (and, through
// ArenaMinX/MaxX, every enemy) stays inside what is on screen.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class MainCamera : public engine::Behaviour<MainCamera> {
 public:
  static inline MainCamera* share = nullptr;

  engine::Transform* hero = nullptr;
  /// How far ahead of the hero the camera aims, and how far behind it the hero may fall.
  float offsetPosX = 1;
  /// Carried velocity of the smoothing; starts fast on purpose.
  float xVelocity = 150;
  engine::Transform* mTransform = nullptr;
  bool canGo = true;

  /// The camera's range along x.
  static constexpr float kMinX = -1.5f;
  static constexpr float kMaxX = 17.0f;
  /// How far from the centre the hero may stand.
  static constexpr float kHeroReach = 4.0f;
  /// Half the width of the design view the range was drawn for.
  static constexpr float kDesignHalfWidth = 4.27f;
  /// How far inside the screen's edges a fighter's centre is kept; small
  /// enough that the design view keeps the four units.
  static constexpr float kEdgeMargin = 0.25f;

  /// Half the width of the world on screen (the design view's without a camera).
  float HalfViewWidth() const;
  /// How far from the centre the hero may stand at this window shape.
  float HeroReach() const;
  /// How far from the centre an enemy may be.
  float ArenaHalfWidth() const { return HalfViewWidth() - kEdgeMargin; }
  /// Fighters are kept between these x (around the camera as it is now).
  float ArenaMinX() const;
  float ArenaMaxX() const;
  /// The camera's own range at this window shape.
  float MinX() const;
  float MaxX() const;

  /// A small shake of the view that leaves the following alone (landed
  /// blows); `strength` in world units.
  void Kick(float strength, float duration);
  void Update() override;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  void Shake();
  /// The director's slow motion (GameManager2D::SetSlowMotion).
  void SlowMotion(float time);

 private:
  /// Holds every enemy that has walked into view inside it (ArenaMinX/MaxX).
  void KeepEnemiesInView();
  // Enemies come in from beyond the edges; once in, they stay.
  std::vector<engine::Ref<engine::GameObject>> entered_;
  engine::Vector3 kick_{};
  float kickLeft_ = 0, kickTime_ = 0, kickStrength_ = 0;
  void TakeKickOff();
};
