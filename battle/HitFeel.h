#pragma once
// What a landed blow feels like, on top of its damage: the fight stops for a
// blink (hit-stop), the struck body flashes, and big blows shake the view.
// Only a blow that took health off its target is felt (the target reports
// it); one the target refused, in its reaction or its get-up, passes unfelt.
// None of it touches health, damage or the fight's rules; the stop only
// holds the game clock (a FightClock request) for a few hundredths of a second.
//
// One sits on the battle's director object; without one, Landed does nothing.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class HitFeel : public engine::Behaviour<HitFeel> {
 public:
  static inline HitFeel* share = nullptr;

  /// Real seconds the fight stands still on a landed blow, and on a big one
  /// (a knock-down or the last of the target's health).
  float stopTime = 0.07f;
  float bigStopTime = 0.1f;
  /// A boss's body takes blows heavier: the stop lasts this much longer and
  /// every blow shakes the view.
  float bossWeight = 1.3f;
  /// Real seconds a struck body shows the flash colour.
  float flashTime = 0.1f;
  engine::Color flashColor{1, 0.45f, 0.4f, 1};
  /// World units and real seconds of the shake on a big blow.
  float shakeStrength = 0.07f;
  float shakeTime = 0.18f;

  /// The time scale of a hit-stop: a thousandth looks still, and the fight's
  /// timings are tuned with it. The lowest request on the fight's clock, so a
  /// pause or slow motion held meanwhile keeps its own scale.
  float stopScale = 0.001f;

  /// A blow took health off `target` (big: a knock-down or a killing blow;
  /// boss: a boss's body).
  static void Landed(engine::Scene& scene, engine::GameObject& target, bool big, bool boss = false);
  /// Only the shake, for blows that hit the hero.
  static void Shake(bool big);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void DumpFields(engine::FieldWriter& f) const override;

 private:
  struct Flash {
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Color was;
    float left;
  };
  void Land(engine::GameObject& target, bool big, bool boss);
  std::vector<Flash> flashes_;
  float stopLeft_ = 0;
};
