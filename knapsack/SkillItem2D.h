#pragma once
// One row of the owned-skills tab: the skill's picture, name and numbers, and
// a button that loads it onto a skill button of the fight screen or takes it
// off again. The loaded flag is saved at once.
#include <string>

#include "data/SkillInfo2D.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SkillItem2D : public engine::Behaviour<SkillItem2D> {
 public:
  static void BindMethods(engine::MethodTable<SkillItem2D>& m);
  /// Its row's parts; the skill buttons it loads onto, the catalogue that
  /// keeps the load, the director and notice box that say what went wrong.
  static void Requires(engine::Requirements& r);

  engine::Image* _icon = nullptr;
  engine::Text* _name = nullptr;
  engine::Text* _des = nullptr;
  /// The row button's label: "Load" or "UnLoad".
  engine::Text* btn_text = nullptr;
  /// The row's skill, owned by the catalogue.
  SkillInfo2D* _skillInfo = nullptr;
  /// The skill sits on a skill button.
  bool isLocking = false;
  /// The row button's picture.
  engine::Image* button = nullptr;

  void DumpFields(engine::FieldWriter& f) const override;

  /// Fills the row; a skill saved as loaded goes back on a free skill button.
  void SetSkillInfo(SkillInfo2D* skillInfo);
  void OnLockClick();
  /// Puts the row's skill on the first free skill button and saves it, as
  /// Load does; false (and "Skill Buttons Full!") when none is free.
  bool Load();

  /// "Point : ATK*3\nCoolTime : 8\nCostMoney : 300".
  static std::string Description(int id, int coolTime, int price);

 private:
  void ShowLoaded(bool loaded);
  void ShowUnsaved();
};
