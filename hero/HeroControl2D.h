#pragma once
// The fight screen's control bar: the attack and skill buttons only set the
// hero's latches; the hero's physics step acts on them. The attack and skill
// buttons act when the finger lands, not when it lifts.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

class SkillShortcut2D;

class HeroControl2D : public engine::Behaviour<HeroControl2D> {
 public:
  static inline HeroControl2D* share = nullptr;
  static void BindMethods(engine::MethodTable<HeroControl2D>& m);
  static void Requires(engine::Requirements& r) { r("skillShortcuts", &HeroControl2D::skillShortcuts); }

  /// The skill buttons, in slot order.
  std::vector<SkillShortcut2D*> skillShortcuts;
  /// The attack button, read for a thumb held on it; may be unset.
  engine::Ref<engine::Button> atkButton;

  void Awake() override { share = this; }
  void OnDestroy() override;
  /// The skills' keys (U, I, O and 1, 2, 3 unless the player bound others)
  /// and pad buttons (West, North, East) press the skill buttons in slot order.
  void Update() override;

  /// Bound to the press on the attack button (not its release): the blow
  /// starts as the thumb lands.
  void OnAtkClick();
  /// A finger is on the attack button.
  bool AtkHeld() const { return atkButton && atkButton->pressed(); }
  /// Does nothing: the hero has no jump of its own and the fight screen no
  /// jump button; kept for callers by name.
  void OnJumpClick() {}
  void OnSkillClick(int skillId);
  /// Loads onto the first empty button, or unloads from every button holding
  /// it. False when loading found every button taken and placed nothing.
  bool SetSkillToShortcut(int skillId, bool isLock);
  void RefreshSkillButton();
};
