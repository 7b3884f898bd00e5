#pragma once
// The four bosses: each fills in the close attack, its skill draw and its
// skills as frame scripts over its AnimaSprites arrays, played at 10 fps.
// One-shot actions are guarded by the boss's latches (isSound, isMakeAtk,
// isEffect). Choosing, running and ending a skill is Boss's (OnSkill, EndSkill).
#include "enemies/Boss.h"

/// The ice diva: a wand slash, an ice-spike wave and a blizzard orb.
class BinNvAI2D : public engine::Behaviour<BinNvAI2D, Boss> {
 public:
  void OnAtk() override;
  SkillState DrawSkill() override;
  void Skill1() override;
  void Skill2() override;
};

/// The monk: a mallet chop, a charging dash and a gong smash.
class HeShangAI2D : public engine::Behaviour<HeShangAI2D, Boss> {
 public:
  template <class T>
  static void BindMethods(engine::MethodTable<T>& m) {
    Boss::BindMethods(m);
    m.Add("StopRotate", &HeShangAI2D::StopRotate);
  }

  void OnAtk() override;
  SkillState DrawSkill() override;
  void Skill1() override;
  void Skill2() override;
  /// Ends a dash; runs by name a second after each dash step.
  void StopRotate();
};

/// The monkey king: a staff swing, three strikes, a ground blow and a chasing flurry.
class HouZiAI2D : public engine::Behaviour<HouZiAI2D, Boss> {
 public:
  void OnAtk() override;
  SkillState DrawSkill() override;
  void Skill1() override;
  void Skill2() override;
  void Skill3() override;
};

/// The heavyweight: a belly bump, a rolling shockwave and a ground ripple.
class PanZiAI2D : public engine::Behaviour<PanZiAI2D, Boss> {
 public:
  void OnAtk() override;
  SkillState DrawSkill() override;
  void Skill1() override;
  void Skill2() override;
};
