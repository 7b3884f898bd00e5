// The four bosses' close attacks and skills.
#include "enemies/BossCharacters.h"

#include "battle/Map.h"
#include "enemies/BossEffect.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

namespace {
using engine::Vector3;

// Takes the world position of the anchor, or of the fallback when the anchor is null. The offset
// is added along the world axes, so it does not turn with the boss.
Vector3 Around(const engine::Transform* at, const engine::Transform& fallback, Vector3 offset) {
  const Vector3 p = at ? at->position() : fallback.position();
  return {p.x + offset.x, p.y + offset.y, p.z + offset.z};
}

// A null effect, or one without a BossEffect, is left alone, so a spawn result can be passed
// straight in.
void SetEffectAtk(engine::GameObject* effect, float atk) {
  if (!effect) return;
  if (auto* e = effect->GetComponent<BossEffect>()) e->atkPoint = atk;
}

// Drops the fraction toward zero. Callers that double do it afterwards: an atkPoint of 7.5 gives 7
// and then 14, not 15.
int Truncated(float v) { return static_cast<int>(v); }
}  // namespace

// --- BinNvAI2D ----------------------------------------------------------------

void BinNvAI2D::OnAtk() {
  const int i = PlayFrames(&AnimaSprites::anima_atk1);
  if (i == 1) {
    // Frame 1 can last several physics steps; the latch gives the sound and the blow to the first
    // of them. It closes on a miss too, so a hero out of vertical range at that moment is spared
    // for this swing.
    if (!isSound) {
      isSound = true;
      Play(heSound);
      if (DisY() < atk_disY) HeroTakeDamage(atkPoint);
    }
    FaceHero();
  } else if (i == LastFrame(&AnimaSprites::anima_atk1)) {  // also without frames
    FinishCloseAtk();
  }
}

Boss::SkillState BinNvAI2D::DrawSkill() {
  // The upper bound is left out, so the draw is 0, 1 or 2: one value leads to Skill1, two lead to
  // Skill2.
  const int r = random().Range(0, 3);
  engine::Log::Debug(engine::Log::Str("BinNv skill draw ", r));
  return r == 1 ? SkillState::Skill1 : SkillState::Skill2;
}

void BinNvAI2D::Skill1() {
  const int i = PlayFrames(&AnimaSprites::anima_skill1);
  if (i == 3) {
    if (!isEffect) {
      // The angle goes on x as well as z: at 180 the two together equal a half turn about y, which
      // reverses the travel along the effect's -x axis but keeps the picture upright.
      SetEffectAtk(SpawnEffect(0, Around(effectPos, transform(), {0, -0.5f, 0}), {z_rotation, 0, z_rotation}), 2 * atkPoint);
      isEffect = true;
    }
  } else if (i == LastFrame(&AnimaSprites::anima_skill1)) {
    EndSkill();
  }
}

void BinNvAI2D::Skill2() {
  const int i = PlayFrames(&AnimaSprites::anima_skill2);
  if (i == 3) {
    if (!isEffect) {
      SetEffectAtk(SpawnEffect(1, Around(effectPos, transform(), {0, 1, 0}), {0, 0, z_rotation}), 2 * atkPoint);
      Map::share->SetBgColor(Map::kDarkened);
      isEffect = true;
    }
  } else if (i == LastFrame(&AnimaSprites::anima_skill2)) {
    // Undoes the darkening of frame 3 in the same step that ends the skill.
    Map::share->SetBgColor(engine::Color::white());
    EndSkill();
  }
}

// --- HeShangAI2D --------------------------------------------------------------

void HeShangAI2D::OnAtk() {
  const int i = PlayFrames(&AnimaSprites::anima_atk1);
  if (i == 1) {
    FaceHero();
    PlayOnce(heSound);
  } else if (i == 2) {
    if (!isMakeAtk) {
      if (DisY() < atk_disY) HeroTakeDamage(atkPoint);
      // Closes after a miss as well, so the first step of frame 2 alone decides the blow; the last
      // frame reopens it for the next chop.
      isMakeAtk = true;
    }
  } else if (i == LastFrame(&AnimaSprites::anima_atk1)) {
    FinishCloseAtk();
    isMakeAtk = false;
  }
}

Boss::SkillState HeShangAI2D::DrawSkill() { return random().Range(0, 2) == 1 ? SkillState::Skill1 : SkillState::Skill2; }

void HeShangAI2D::Skill1() {
  // Starts from the current speed because the write at the end runs whatever the frame: outside
  // the dash the horizontal speed is kept.
  float vx = _rigidbody2D->velocity().x;
  const int i = PlayFrames(&AnimaSprites::anima_skill1);
  if (i == 1) {
    PlayOnce(heSound);
  } else if (i == 2) {
    // Reopens the latch closed by the shout on frame 1, so the dash clip can sound later.
    isSound = false;
    if (!isMakeAtk) {
      SpawnEffect(0, Around(effectPos, transform(), {}), {0, 0, z_rotation});
      isMakeAtk = true;
    }
  } else if (i == 3) {
    // The same latch guards the spawn on frame 2 and the blow of the dash. Without this reset the
    // dash could not hurt the hero.
    isMakeAtk = false;
    isSound = false;
  } else if (i >= 5 && i <= 9) {
    // The signed gap sets both facing and speed: a hero 3 units to the left gives -3, so the boss
    // faces left and moves at 3 units a second, slower as the gap shrinks. Without a target it is
    // 0 and the boss stands.
    const float dx = target ? target->position().x - transform().position().x : 0;
    SetDrict(dx > 0 ? 1 : -1);
    // Queued again on every dash step, so stops may still arrive after the dash frames are over.
    Invoke("StopRotate", 1);
    PlayOnce(SkillClip(0));
    if (!isMakeAtk) {
      // Tested once, on the first dash step, with one unit more reach than dis_atk. The latch then
      // closes, hit or miss.
      if (dis_target < dis_atk + 1 && DisY() < atk_disY) HeroTakeBigDamage(Truncated(atkPoint) * 2);
      isMakeAtk = true;
    }
    // Closes the gap in about a second, then stops on the last dash frame.
    vx = i == 9 ? 0 : dx;
  } else if (i == LastFrame(&AnimaSprites::anima_skill1)) {
    EndSkill();
  }
  _rigidbody2D->SetVelocity({vx, _rigidbody2D->velocity().y});
}

void HeShangAI2D::StopRotate() {
  // Tests x alone but clears both axes, so a boss with no horizontal speed keeps its vertical one.
  if (_rigidbody2D->velocity().x != 0) _rigidbody2D->SetVelocity({0, 0});
}

void HeShangAI2D::Skill2() {
  const int i = PlayFrames(&AnimaSprites::anima_skill2);
  if (i == 1) {
    PlayOnce(heSound);
  } else if (i == 2) {
    isSound = false;
  } else if (i == 3) {
    PlayOnce(SkillClip(1));
    // The latch closes on a hit only, so a hero who steps into reach while frame 3 still shows is
    // struck.
    if (dis_target < dis_atk + 1 && !isMakeAtk) {
      HeroTakeBigDamage(Truncated(atkPoint) * 2);
      isMakeAtk = true;
    }
  } else if (i == LastFrame(&AnimaSprites::anima_skill2)) {
    EndSkill();
  }
}

// --- HouZiAI2D ----------------------------------------------------------------

void HouZiAI2D::OnAtk() {
  const int i = PlayFrames(&AnimaSprites::anima_atk1);
  if (i == 1) {
    PlayOnce(heSound);
    FaceHero();
  } else if (i == 3) {
    // A miss leaves the latch open: a later step of the frame may still hit.
    if (DisY() < atk_disY && !isMakeAtk) {
      HeroTakeDamage(atkPoint);
      isMakeAtk = true;
    }
  } else if (i == LastFrame(&AnimaSprites::anima_atk1)) {
    FinishCloseAtk();
    isMakeAtk = false;
  }
}

Boss::SkillState HouZiAI2D::DrawSkill() {
  const int r = random().Range(0, 3);
  engine::Log::Debug(engine::Log::Str("HouZi skill draw ", r));
  // The draw of 0 to 2 is cast directly, so the numeric order of SkillState decides which skill it
  // means; reordering that enum changes the picks.
  return static_cast<SkillState>(r);
}

void HouZiAI2D::Skill1() {
  const int i = PlayFrames(&AnimaSprites::anima_skill1);
  if (i == 1) return;
  if (i == 2 || i == 5) {
    // The sound latch doubles as the strike latch. Frames 2, 5 and 7 close it, hit or miss, and
    // the frames between reopen it, so the skill lands three blows at most.
    if (!isSound) {
      Play(SkillClip(0));
      if (dis_target < dis_atk) HeroTakeDamage(atkPoint);
      isSound = true;
    }
  } else if (i == 7) {
    if (!isSound) {
      if (dis_target < dis_atk + 2) HeroTakeBigDamage(Truncated(atkPoint));
      Play(SkillClip(0));
      isSound = true;
    }
  } else if (i == LastFrame(&AnimaSprites::anima_skill1)) {
    EndSkill();
    FinishCloseAtk();
  } else {
    isSound = false;  // re-arms the next strike
  }
}

void HouZiAI2D::Skill2() {
  const int i = PlayFrames(&AnimaSprites::anima_skill2);
  const int last = LastFrame(&AnimaSprites::anima_skill2);
  if (i == 1 || i == 3) return;
  // Counted from the end, so the blow moves with the length of the motion: with 8 frames, numbered
  // from 0, it falls on 6 and the skill ends on 7.
  if (i == last - 1) {
    if (!isEffect) {
      const Vector3 at = transform().position();
      SpawnEffect(0, at, {z_rotation, 0, z_rotation});
      if (target) {
        const Vector3 hero = target->position();
        if (engine::Vector2::Distance({hero.x, hero.y}, {at.x, at.y}) < dis_atk + 2)
          HeroTakeBigDamage(Truncated(atkPoint) * 2);
      }
      Play(SkillClip(0));
      Map::share->SetBgColor(Map::kDarkened);
      isEffect = true;
    }
  } else if (i == last) {
    EndSkill();
    FinishCloseAtk();
  }
}

void HouZiAI2D::Skill3() {
  if (target) {
    const float gap = target->position().x - transform().position().x;
    engine::Vector3 p = transform().localPosition();
    // Covers a share of the remaining gap: 2 units apart and a step of 0.02 seconds give 0.04
    // units, less as the boss gets closer. It shifts the position itself and leaves the velocity
    // alone.
    p.x += gap * time().deltaTime;
    transform().SetLocalPosition(p);
  }
  FaceHero();
  const int i = PlayFrames(&AnimaSprites::anima_skill3);
  if (i == 2 || i == 4 || i == 6) {
    // One swing per strike frame, hit or miss; the frames between re-arm it,
    // so the flurry can land up to three times.
    if (!isMakeAtk) {
      if (dis_target < dis_atk) HeroTakeBigDamage(Truncated(atkPoint));
      isMakeAtk = true;
    }
  } else if (i == LastFrame(&AnimaSprites::anima_skill3)) {
    EndSkill();
    FinishCloseAtk();
  } else {
    isMakeAtk = false;
  }
}

// --- PanZiAI2D ----------------------------------------------------------------

void PanZiAI2D::OnAtk() {
  // The belly bump only pushes the fight along: it never hurts the hero.
  const int i = PlayFrames(&AnimaSprites::anima_atk1);
  if (i == 1) {
    PlayOnce(heSound);
  } else if (i == LastFrame(&AnimaSprites::anima_atk1)) {
    FinishCloseAtk();
  }
}

Boss::SkillState PanZiAI2D::DrawSkill() { return random().Range(0, 2) == 1 ? SkillState::Skill1 : SkillState::Skill2; }

void PanZiAI2D::Skill1() {
  engine::Log::Debug("skill1");
  const int i = PlayFrames(&AnimaSprites::anima_skill1);
  if (i == 3) {
    if (!isEffect) {
      // 180 - z_rotation swaps the two sides, 0 becoming 180 and 180 becoming 0, and with them the
      // direction of travel along the effect's -x axis.
      SetEffectAtk(SpawnEffect(0, Around(effectPos, transform(), {}), {0, 0, 180 - z_rotation}), 2 * atkPoint);
      if (engine::Camera* cam = engine::Camera::main(scene()))
        engine::tween::DOShakePosition(cam->transform(), 0.5f, 0.2f, 10, 90, false);
      isEffect = true;
    }
  } else if (i == LastFrame(&AnimaSprites::anima_skill1)) {
    EndSkill();
  }
}

void PanZiAI2D::Skill2() {
  engine::Log::Debug("skill2");
  // Read first and written back at the end, so the boss keeps the speed it came with until the
  // last frame sets it to 0.
  float vx = _rigidbody2D->velocity().x;
  const int i = PlayFrames(&AnimaSprites::anima_skill2);
  if (i == 1 || i == 2) {
    // wind-up
  } else if (i == 3) {
    if (!isEffect) {
      const float turn = 180 - z_rotation;
      SetEffectAtk(SpawnEffect(1, Around(effectPos, transform(), {0, -1, 0}), {turn, 0, turn}), 2 * atkPoint);
      engine::Log::Debug(engine::Log::Str("vx ", vx));
      isEffect = true;
    }
  } else if (i == LastFrame(&AnimaSprites::anima_skill2)) {
    vx = 0;
    EndSkill();
  }
  _rigidbody2D->SetVelocity({vx, _rigidbody2D->velocity().y});
}
