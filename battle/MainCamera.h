#pragma once
// Follows the hero to the right along the ground, keeps it within four units
// of the centre, and stays inside its horizontal range. The director stops
// the following (canGo) while an enemy waits to the left.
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

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  void Shake();
  void SlowMotion(float time);
  engine::Routine ResetTime(float duration);
};
