#include "autoplay/Shopper.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "knapsack/PotionKinds.h"

namespace autoplay {
namespace {
constexpr int kGap = 4;  // frames between two taps
// Share of the spending on health, mana, attack and defence.
constexpr float kShare[4] = {0.30f, 0.10f, 0.45f, 0.15f};
constexpr float kMaxDefence = 50;
const char* kPlus[4] = {"hp/plus", "mp/plus", "atk/plus", "def/plus"};
}  // namespace

Purchase PlanPoints(int coins, const int price[4], float defence) {
  Purchase p;
  int left = coins;
  for (int i = 0; i < 4; ++i) {
    if (price[i] <= 0) continue;
    int n = static_cast<int>(static_cast<float>(coins) * kShare[i]) / price[i];
    if (i == 3) n = std::min(n, static_cast<int>(kMaxDefence - defence));
    n = std::max(0, n);
    p.points[i] = n;
    left -= n * price[i];
  }
  // What the shares left over goes to attack, then health.
  for (int i : {2, 0}) {
    if (price[i] <= 0) continue;
    const int n = left / price[i];
    p.points[i] += n;
    left -= n * price[i];
  }
  return p;
}

void Shopper::Plan(const View& v) {
  switch (phase_) {
    case Phase::Open:
    case Phase::Shop: {
      // Cheapest first; all it can pay for.
      std::vector<View::SkillRow> rows = v.shop;
      std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.price < b.price; });
      int coins = v.coins;
      for (const View::SkillRow& r : rows) {
        if (r.owned || r.price > coins) continue;
        coins -= r.price;
        bought_.push_back(r.skill);
        steps_.push_back(Step(r.button));
        steps_.push_back("Dialogue");  // the purchase's notice
      }
      steps_.push_back("tab_skill");
      phase_ = Phase::Load;
      break;
    }
    case Phase::Load:
      for (const View::SkillRow& r : v.owned)
        if (!r.loaded && std::find(bought_.begin(), bought_.end(), r.skill) != bought_.end())
          steps_.push_back(Step(r.button));
      steps_.push_back("tab_attr");
      phase_ = Phase::Attributes;
      break;
    case Phase::Attributes: {
      // Keep back what the next skill costs...
      int reserve = 0;
      for (const View::SkillRow& r : v.shop)
        if (!r.owned && std::find(bought_.begin(), bought_.end(), r.skill) == bought_.end())
          reserve = reserve == 0 ? r.price : std::min(reserve, r.price);
      // Saving up for it, half of the coins still go to attributes: the
      // next fights must be won meanwhile.
      const int budget = reserve == 0 ? v.coins : v.coins >= reserve ? v.coins - reserve : v.coins / 2;
      const Purchase p = PlanPoints(budget, v.pointPrice, v.defence);
      bool any = false;
      for (int i = 0; i < 4; ++i)
        for (int n = 0; n < p.points[i]; ++n) steps_.push_back(kPlus[i]), any = true;
      if (any) steps_.push_back("confirm");
      steps_.push_back("close");
      phase_ = Phase::Close;
      break;
    }
    case Phase::Close: phase_ = Phase::Done; break;
    default: break;
  }
}

bool Shopper::Shop(const View& v, Intent& out) {
  if (phase_ == Phase::Done) return false;
  if (!v.battle || v.over || v.heroDead) return false;
  ++frames_;
  if (phase_ == Phase::Wait) {
    // After the fight's first second, when the screen has settled.
    if (!v.fighting || frames_ < 60) return false;
    phase_ = Phase::Open;
    steps_ = {"btn_Shop", "tab_shop"};
  }
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  if (steps_.empty()) {
    Plan(v);
    wait_ = kGap;
    return phase_ != Phase::Done;
  }
  const Step s = steps_.front();
  // Appended piece by piece: "(" + std::to_string(...) trips GCC 12's false -Wrestrict at -O3.
  std::string what = "autoplay: shop tap ";
  if (s.atPoint)
    what.append("(").append(std::to_string(s.point.x)).append(",").append(std::to_string(s.point.y)).append(")");
  else
    what.append(s.button);
  if (!s.atPoint && !v.FindButton(s.button)) what.append(" (not showing)");
  engine::Log::Debug(what);
  if (s.atPoint) {
    out.tap = true;
    out.tapAt = s.point;
  } else if (v.FindButton(s.button)) {
    out.press = s.button;
  } else if (++waitedFor_ < 30) {
    return true;  // not showing yet (a window still opening)
  }
  steps_.pop_front();
  waitedFor_ = 0;
  wait_ = kGap;
  return true;
}

bool Tutee::Follow(const View& v, Intent& out) {
  if (!v.battle || !v.tutorial || step_ > 15) return false;
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  // A box whose control never shows is passed over.
  auto press = [&](const char* name) {
    if (v.FindButton(name)) {
      out.press = name;
    } else if (++waited_ < 180) {
      return;
    }
    waited_ = 0;
    ++step_;
    wait_ = 30;
  };
  const engine::Vector2 knob = v.joystick;
  switch (step_) {
    case 0: out.drag = Intent::Drag::Down, out.dragAt = knob, ++step_; break;
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
      out.drag = Intent::Drag::Move;
      out.dragAt = {knob.x + 6.0f * static_cast<float>(step_), knob.y};
      ++step_;
      break;
    case 11: out.drag = Intent::Drag::Up, out.dragAt = {knob.x + 60, knob.y}, ++step_, wait_ = 30; break;
    case 12: press("atk"); break;
    case 13: press("skill1"); break;
    case 14: press("btn_Shop"); break;
    case 15: press("close"); break;
    default: break;
  }
  return true;
}

bool Drinker::Drink(const View& v, bool low, Intent& out) {
  ++frame_;
  if (!v.battle || v.over) {
    phase_ = Phase::Idle;
    return false;
  }
  if (wait_ > 0) {
    --wait_;
    return phase_ != Phase::Idle;
  }
  auto press = [&](const char* name, Phase next) {
    if (v.FindButton(name)) {
      engine::Log::Debug(std::string("autoplay: drink tap ") + name);
      out.press = name;
      phase_ = next;
      tries_ = 0;
    } else if (++tries_ > 30) {
      phase_ = v.knapsack ? Phase::Close : Phase::Idle;  // it never showed: give up
      tries_ = 0;
    }
    wait_ = kGap;
  };
  switch (phase_) {
    case Phase::Idle:
      // Not in the fight's first second: the bars are still filling.
      if (!low || !v.fighting || v.heroDead || frame_ < 60 || v.hp <= 0 || frame_ < nextLook_) return false;
      phase_ = Phase::Open;
      [[fallthrough]];
    case Phase::Open: press("btn_Shop", Phase::Pack); return true;
    case Phase::Pack: press("tab_pack", Phase::Look); return true;
    case Phase::Look: {
      for (const BarSlot& slot : v.pack) {
        if (IsHealthPotion(slot.potion)) {
          out.tap = true;
          out.tapAt = slot.screen;
          break;
        }
      }
      engine::Log::Debug(out.tap ? "autoplay: drinks from the pack" : "autoplay: nothing to drink in the pack");
      // Nothing to drink: not worth looking again for a while.
      if (!out.tap) nextLook_ = frame_ + 20 * 60;
      else nextLook_ = frame_ + 60;
      phase_ = Phase::Close;
      wait_ = kGap;
      return true;
    }
    case Phase::Close:
      if (!v.knapsack) {
        phase_ = Phase::Idle;
        return false;
      }
      press("close", Phase::Idle);
      return true;
  }
  return false;
}

}  // namespace autoplay
