#pragma once
// The owned-skills tab: one row per skill the player owns, appended as the
// shop finds them at set-up and as they are bought.
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

class SkillWindow2D : public engine::Behaviour<SkillWindow2D> {
 public:
  static inline SkillWindow2D* share = nullptr;
  static void Requires(engine::Requirements& r) {
    r("skillItem", &SkillWindow2D::skillItem)("rect", &SkillWindow2D::rect);
  }

  /// One owned row, carrying a SkillItem2D.
  const engine::Template* skillItem = nullptr;
  /// The list's container: rows become its children.
  engine::Transform* rect = nullptr;

  void Awake() override { share = this; }
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  /// Throws for an id the catalogue lacks (the shop checks first).
  void AddSkillToWindow(int skillId);
};
