// The three skills: scripted motions with strikes, effects and sounds on fixed frames.
#include "battle/Map.h"
#include "engine/scene/GameObject.h"
#include "hero/Hero2D.h"
#include "hero/SkillEffect01.h"

namespace {
// Gives nullptr past the end, so a short sound list is never read out of range.
template <class T>
const T* At(const std::vector<const T*>& v, size_t i) {
  return i < v.size() ? v[i] : nullptr;
}
}  // namespace

void Hero2D::OnSkill1() {
  TrunDiction();
  // Attack presses latched during the skill are dropped rather than carried into a combo
  // afterwards.
  btnAtkPressed = false;
  const SpriteArray& frames = Frames(&AnimaSprites::anima_skill1);
  animator->Play(frames, 25);
  const int i = animator->index;
  if (i == 1 || i == 14) {
    PlaySound(At(skillSounds, 0));
    return;
  }
  if (i == 3 || i == 7) {
    if (!isEffect) {
      Spawn(Effect(5), transform().position(), {0, 0, 0});  // the reach, drawn on the floor
      isEffect = true;
    }
    // While isSkill1 is set, MakeAtk sends skill1Atk to every enemy in its circle and the normal
    // attack as well to those in front. It latches isMakeAtk once the circle finds a collider, so
    // further calls on the same frame do not strike again.
    MakeAtk(heroInfo->atk);
    PlaySound(At(skillSounds, 0));
    return;
  }
  // PlaySound stays mute while isSound is set. Clearing it on 2, 6 and 13 lets the sounds on 3, 7
  // and 14 be heard, once each.
  if (i == 2 || i == 6 || i == 13) isSound = false;
  if (i == static_cast<int>(frames.size()) - 1) {
    isSkill1 = isSkill2 = isSkill3 = false;
    isSound = false;
  }
}

void Hero2D::OnSkill2() {
  btnAtkPressed = false;
  const SpriteArray& frames = Frames(&AnimaSprites::anima_skill2);
  animator->Play(frames, 15);
  switch (animator->index) {
    case 1: PlaySound(At(heSounds, 1)); return;
    case 2: isSound = false; return;
    case 5: PlaySound(At(skillSounds, 3)); return;
    case 7:
      if (!isEffect) {
        const engine::Vector3 at = hitPos->position();
        Spawn(Effect(3), at + engine::Vector3{0.3f, -1.4f, 0}, {z_rotation, 0, z_rotation});
        isEffect = true;
      }
      return;
    default: break;
  }
  // The frames that return above never get here, so the animation's last index must not be 1, 2, 5
  // or 7, or the skill would not end.
  if (animator->index == static_cast<int>(frames.size()) - 1) {
    isSkill1 = isSkill2 = isSkill3 = false;
    isSound = false;
  }
}

void Hero2D::OnSkill3() {
  // Read before the launch overwrites it: running at 2, the hero leaps at 4.
  const float vx = _rigidbody->velocity().x;
  btnAtkPressed = false;
  const SpriteArray& frames = Frames(&AnimaSprites::anima_skill3);
  animator->Play(frames, 15);
  const engine::Vector3 me = transform().position();
  switch (animator->index) {
    case 1:
      PlaySound(At(heSounds, 1));
      Map::share->SetBgColor(Map::kDarkened);
      break;
    case 2: isSound = false; break;
    case 3: PlaySound(baoqiSound); return;
    case 4: isSound = false; return;
    case 5: break;
    case 6:
      // A hero already flying keeps the velocity it has.
      if (!isFly) {
        _rigidbody->SetVelocity({2 * vx, jumpSpeed});
        Launch();
      }
      return;
    case 7:
      if (!isEffect) {
        // Half turns about x and z together equal one about y, so the left effect mirrors the
        // right one.
        Spawn(Effect(4), me + engine::Vector3{-0.5f, 1.4f, 0}, {180, 0, 180});
        Spawn(Effect(4), me + engine::Vector3{0.5f, 1.4f, 0}, {0, 0, 0});
        PlaySound(At(skillSounds, 4));
        // Looked up by name, so renaming Skill3Effect means changing this string too.
        Invoke("Skill3Effect", 0.1f);
        isEffect = true;
      }
      return;
    default: break;
  }
  if (animator->index == static_cast<int>(frames.size()) - 1) {
    // Undoes the darkening set on frame 1.
    Map::share->SetBgColor(engine::Color::white());
    isSkill1 = isSkill2 = isSkill3 = false;
    isEffect = false;
  }
}

// The second pair, 0.4 lower than the first. The position is read anew because the hero may have
// moved since frame 7.
void Hero2D::Skill3Effect() {
  const engine::Template* t = Effect(4);
  if (!t) return;
  const engine::Vector3 me = transform().position();
  for (auto [offset, euler] : {std::pair{engine::Vector3{-0.5f, 1, 0}, engine::Vector3{180, 0, 180}},
                               std::pair{engine::Vector3{0.5f, 1, 0}, engine::Vector3{0, 0, 0}}}) {
    engine::GameObject* o = Instantiate(*t, me + offset, euler);
    if (auto* e = o->GetComponent<SkillEffect01>()) e->speed = 8;
  }
}
