#pragma once
// One skill button: empty, ready or cooling down. Its child "mask" is a
// radially filled image that shows the cooldown left, or a full cover while
// the hero lacks the mana.
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

class SkillShortcut2D : public engine::Behaviour<SkillShortcut2D> {
 public:
  static void BindMethods(engine::MethodTable<SkillShortcut2D>& m);
  /// Its icon and mask, and the control bar a press goes through.
  static void Requires(engine::Requirements& r);

  /// The loaded skill's id; kept after unloading.
  int id = 0;
  /// Presses this button from the keyboard (Unknown: none).
  engine::Key hotKey = engine::Key::Unknown;
  engine::Image* mask = nullptr;
  bool isOn = false;
  bool isEmpty = true;
  /// Seconds of cooldown left.
  float timer = 0;
  /// Cooldown length: the skill's CT once loaded.
  float CdRate = 2;
  float costMp = 0;
  engine::Image* skillIcon = nullptr;

  void Awake() override;
  void Update() override;
  void DumpFields(engine::FieldWriter& f) const override;

  void SetSkillToButton(int skillId, bool isLoad);
  void OnClick();
  void Refresh();

 private:
  void SetMask(float fill) {
    if (mask) mask->SetFillAmount(fill);
  }
};
