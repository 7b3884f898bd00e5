#include "autoplay/Player.h"

#include <algorithm>
#include <cmath>

#include "knapsack/PotionKinds.h"

namespace autoplay {
namespace {

constexpr float kFrames = 60;  // display frames a second
// The hero's blow reaches 1.8 from its centre; keep a little inside it.
constexpr float kReach = 1.7f;
// The walkable band of ground.
constexpr float kGroundTop = -0.5f, kGroundBottom = -2.0f;

float Sign(float x) { return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f); }

}  // namespace

Style Style::For(double skillIn) {
  const float s = static_cast<float>(std::clamp(skillIn, 0.0, 1.0));
  Style st;
  st.delayFrames = static_cast<int>(std::lround(26 - 20 * s));
  st.aimError = 0.03f + 0.45f * (1 - s);
  st.reachError = 0.6f * (1 - s);
  st.pressGap = 0.5f - 0.3f * s;
  st.skillChance = s * s;
  st.dodgeChance = std::max(0.0f, (s - 0.2f) / 0.8f);
  st.drinkBelow = 0.15f + 0.25f * s;
  st.comboDiscipline = std::clamp((s - 0.3f) / 0.5f, 0.0f, 1.0f);
  return st;
}

Player::Player(double skill, uint64_t seed) : style_(Style::For(skill)), rng_(seed * 0x9E3779B97F4A7C15ull + 7) {}

// The hands feel at once what the eyes see late: a push that moves nothing
// meets the edge of the screen.
void Player::FeelWalls(const View& now) {
  if (!now.fighting || now.heroBusy) {
    stuck_ = 0;
  } else if (lastStickX_ != 0 && std::fabs(now.hero.x - lastX_) < 0.001f) {
    if (++stuck_ >= 8) (lastStickX_ > 0 ? rightWall_ : leftWall_) = now.hero.x;
  } else {
    stuck_ = 0;
  }
  if (now.hero.x > rightWall_ + 0.05f) rightWall_ = 1e9f;
  if (now.hero.x < leftWall_ - 0.05f) leftWall_ = -1e9f;
  lastX_ = now.hero.x;
}

Intent Player::Decide(const View& now) {
  ++frame_;
  FeelWalls(now);
  Intent out = Think(now);
  lastStickX_ = out.stick.x;
  return out;
}

Intent Player::Think(const View& now) {
  seen_.push_back(now);
  while (static_cast<int>(seen_.size()) > style_.delayFrames + 1) seen_.pop_front();
  const View& v = seen_.front();
  if (!v.battle) return {};
  if (v.over) return {};
  // The revive window: watch the advert, then take the revive.
  for (const char* name : {"revive", "watch", "tryAgain", "menu"}) {
    if (v.FindButton(name) && frame_ >= nextUiPress_) {
      nextUiPress_ = frame_ + 20;
      Intent i;
      i.press = name;
      return i;
    }
  }
  if (!v.fighting) return {};
  return Fight(v);
}

Intent Player::Fight(const View& v) {
  Intent out;
  const engine::Vector2 me = v.hero;

  // Potions first: a drink costs no time.
  if (frame_ >= nextDrinkLook_) {
    nextDrinkLook_ = frame_ + 30;
    const bool low = v.hp < style_.drinkBelow * v.hpMax;
    float cheapest = 1e9f;
    for (const SkillButton& s : v.skills)
      if (s.loaded) cheapest = std::min(cheapest, s.cost);
    const bool dry = cheapest < 1e9f && v.mp < cheapest;
    for (int i = 0; i < 3; ++i) {
      if ((low && IsHealthPotion(v.bar[i].potion)) || (dry && !low && IsManaPotion(v.bar[i].potion))) {
        out.drink = i;
        return out;
      }
    }
  }

  // The nearest foe standing, counting a step up or down as two sideways.
  const Foe* target = nullptr;
  bool targetIsBoss = false;
  float best = 1e9f;
  auto consider = [&](const Foe& f, bool boss) {
    const float cost = std::fabs(f.pos.x - me.x) + 2 * std::fabs(f.pos.y - me.y) + (f.down ? 3.0f : 0.0f);
    if (cost < best) best = cost, target = &f, targetIsBoss = boss;
  };
  for (const Foe& f : v.enemies) consider(f, false);
  if (v.boss) consider(*v.boss, true);

  // Out of a boss's wind-up: a step off its line, away from it.
  if (v.boss) {
    const Foe& b = *v.boss;
    const bool near = std::fabs(b.pos.x - me.x) < v.bossReach + 1.2f && std::fabs(b.pos.y - me.y) < 1.0f;
    const bool windup = b.striking && near;
    if (windup && !sawWindup_ && Chance(style_.dodgeChance)) {
      dodgeUntil_ = frame_ + 25;
      const bool roomBelow = me.y - kGroundBottom > kGroundTop - me.y;
      dodgeY_ = b.pos.y > me.y + 0.1f ? -1.0f : (b.pos.y < me.y - 0.1f ? 1.0f : (roomBelow ? -1.0f : 1.0f));
      if (me.y + dodgeY_ * 1.0f > kGroundTop || me.y + dodgeY_ * 1.0f < kGroundBottom) dodgeY_ = -dodgeY_;
    }
    sawWindup_ = windup;
  }
  if (frame_ < dodgeUntil_ && v.boss) {
    out.stick = {Sign(me.x - v.boss->pos.x), dodgeY_};
    return out;
  }

  if (!target) {
    // Nothing to hit: pick up what lies about, else follow the go arrow.
    const engine::Vector2* drop = nullptr;
    float near = 1e9f;
    for (const engine::Vector2& d : v.drops) {
      const float dist = std::fabs(d.x - me.x) + std::fabs(d.y - me.y);
      if (dist < near) near = dist, drop = &d;
    }
    if (drop) {
      const float dx = drop->x - me.x, dy = drop->y - me.y;
      out.stick = {std::fabs(dx) > 0.15f ? Sign(dx) : 0.0f, std::fabs(dy) > 0.15f ? Sign(dy) : 0.0f};
    } else {
      out.stick = {static_cast<float>(v.goArrow), 0};
    }
    return out;
  }

  // A drop close by is worth the detour while the foe is still far.
  for (const engine::Vector2& d : v.drops) {
    if (std::fabs(d.x - me.x) + std::fabs(d.y - me.y) < 2.0f && best > 4.0f) {
      const float dx = d.x - me.x, dy = d.y - me.y;
      out.stick = {std::fabs(dx) > 0.15f ? Sign(dx) : 0.0f, std::fabs(dy) > 0.15f ? Sign(dy) : 0.0f};
      return out;
    }
  }

  if (frame_ >= reAim_) {
    reAim_ = frame_ + static_cast<long>(1.5f * kFrames);
    aimY_ = Uniform(-style_.aimError, style_.aimError);
    aimX_ = Uniform(-style_.reachError, style_.reachError * 0.5f);
  }
  const engine::Vector2 t = target->pos;
  const float side = me.x < t.x ? -1.0f : 1.0f;
  // Close to the boss: it stops just outside the blow's reach.
  const float keep = std::clamp((targetIsBoss ? 1.1f : 1.2f) + aimX_, 0.5f, kReach);
  float wantX = t.x + side * keep;
  // A foe past the screen's edge cannot be reached from here: back off and
  // let it follow into the open.
  if (wantX > rightWall_ || wantX < leftWall_) {
    lureUntil_ = frame_ + 60;
    lureX_ = wantX > rightWall_ ? rightWall_ - 3.5f : leftWall_ + 3.5f;
  }
  if (frame_ < lureUntil_) wantX = lureX_;
  wantX = std::clamp(wantX, leftWall_, rightWall_);
  const float wantY = std::clamp(t.y + aimY_, kGroundBottom, kGroundTop);
  const float dx = wantX - me.x, dy = wantY - me.y;
  out.stick = {std::fabs(dx) > 0.12f ? Sign(dx) : 0.0f, std::fabs(dy) > 0.08f ? Sign(dy) : 0.0f};
  // Against an edge a sideways push holds the hero still: only step up or down.
  if ((out.stick.x > 0 && me.x >= rightWall_ - 0.01f) || (out.stick.x < 0 && me.x <= leftWall_ + 0.01f)) out.stick.x = 0;

  const float gx = t.x - me.x, gy = t.y - me.y;
  const bool inReach = std::sqrt(gx * gx + gy * gy) < kReach && std::fabs(gy) < 0.45f && !target->down;
  const bool facing = v.heroFacingLeft == (gx < 0);

  // Skills when they pay: a crowd, or the boss in reach.
  if (frame_ >= nextSkillLook_ && !v.heroBusy) {
    int crowd = 0;
    for (const Foe& f : v.enemies)
      if (!f.down && std::fabs(f.pos.x - me.x) < 3.0f && std::fabs(f.pos.y - me.y) < 0.8f) ++crowd;
    const bool bossClose = v.boss && !v.boss->down && std::fabs(v.boss->pos.x - me.x) < 2.6f &&
                           std::fabs(v.boss->pos.y - me.y) < 0.6f;
    if (crowd >= 2 || bossClose) {
      nextSkillLook_ = frame_ + 30;
      for (int i = 0; i < 3; ++i) {
        const SkillButton& s = v.skills[i];
        if (s.loaded && s.ready && v.mp >= s.cost && Chance(style_.skillChance)) {
          out.skill = i;
          return out;
        }
      }
    }
  }

  if (!v.heroBusy && frame_ >= nextPress_) comboPresses_ = 0;
  if (inReach) {
    if (!facing) {
      out.stick = {Sign(gx), 0};
      return out;
    }
    if (std::fabs(dx) < 0.5f) out.stick.x = 0;
    if (frame_ >= nextPress_) {
      out.attack = true;
      nextPress_ = frame_ + static_cast<long>(style_.pressGap * kFrames * Uniform(1.0f, 1.6f));
      // A fourth press in one combo knocks the foe away; against the boss a
      // player who knows stops at three and lets the combo end.
      if (++comboPresses_ >= 3 && Chance(style_.comboDiscipline)) {
        nextPress_ = frame_ + static_cast<long>(0.5f * kFrames);
        comboPresses_ = 0;
      }
    }
  }
  return out;
}

}  // namespace autoplay
