#pragma once
// A potion lying on the ground (on a child of the drop's root). It rests for
// a second before it can be collected, so a drop does not vanish into the
// hero the moment it falls; then the hero walking into it collects it: its
// icon flies into the knapsack button, one potion goes into the pack, a
// chime plays. Anything else touching it is ignored.
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

class Drug : public engine::Behaviour<Drug> {
 public:
  static void BindMethods(engine::MethodTable<Drug>& m);
  /// Its sound and trigger, and the pack a pick-up goes into.
  static void Requires(engine::Requirements& r);

  /// The potion's id in "DrugInfo"; each template sets its own.
  int id = 3001;
  /// Declared amount; the effect comes from "DrugInfo" when drunk.
  float addValue = 20;
  /// The drop's picture, flown to the knapsack button.
  const engine::Sprite* _sprite = nullptr;
  const engine::AudioClip* sound = nullptr;
  /// The object's own trigger, taken at creation.
  engine::BoxCollider2D* collider2D = nullptr;
  /// Sparkles left where the potion was collected (optional).
  const engine::Template* pickEffect = nullptr;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void DumpFields(engine::FieldWriter& f) const override;

  void AddCollider();

  /// Seconds a fresh drop rests before it can be collected.
  static constexpr float kRestSeconds = 1.0f;
};
