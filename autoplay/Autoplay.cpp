#include "autoplay/Autoplay.h"

#include <cstdio>

#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "knapsack/PotionKinds.h"

namespace autoplay {

std::string FightRecord::Json() const {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "{\"level\":%d,\"seed\":%llu,\"skill\":%.2f,\"result\":\"%s\",\"how\":\"%s\",\"seconds\":%.2f,"
                "\"clockLeft\":%.2f,\"hpStart\":%.0f,\"hp\":%.0f,\"hpMax\":%.0f,\"mp\":%.0f,\"hpLostTotal\":%.0f,\"deaths\":%d,\"revives\":%d,"
                "\"coinsEarned\":%d,\"coinsSpent\":%d,\"bestCombo\":%d}",
                level, static_cast<unsigned long long>(seed), skill, won ? "won" : "lost", how.c_str(), seconds,
                clockLeft, hpStart, hp, hpMax, mp, hpLostTotal, deaths, revives, coinsEarned, coinsSpent, bestCombo);
  return buf;
}

Autoplay::Autoplay(double skill, uint64_t seed, std::ostream* out, bool quitWhenOver)
    : player_(skill, seed), out_(out), quit_(quitWhenOver) {
  record_.seed = seed;
  record_.skill = skill;
}

void Autoplay::Frame(engine::Engine& engine) {
  if (finished_) return;
  const View v = Look(engine);
  if (!v.battle) {
    // The fight screen went away under us (the revive window's way home).
    if (started_) Finish(engine, last_, true);
    hands_.Apply({}, v, engine);
    return;
  }
  // A first fight's tutorial comes before everything.
  Intent tutored;
  if (!started_ && tutee_.Follow(v, tutored)) {
    hands_.Apply(tutored, v, engine);
    return;
  }
  if (!started_ && v.fighting) {
    started_ = true;
    record_.level = GameSetting::curLevelId;
  }
  if (started_) {
    if (v.fighting) ++fightFrames_;
    // The director takes the profile's coins on its first frames, not before.
    if (fightFrames_ == 10) startCoins_ = v.coins;
    if (v.heroDead && !wasDead_) ++record_.deaths;
    if (!v.heroDead && wasDead_) ++record_.revives;
    wasDead_ = v.heroDead;
    if (lastHp_ >= 0 && v.hp < lastHp_) record_.hpLostTotal += lastHp_ - v.hp;
    lastHp_ = v.hp;
    last_ = v;
  }
  if (v.over) {
    hands_.Apply({}, v, engine);
    // Let the results panel come up before stopping.
    if (++overFrames_ >= 30) Finish(engine, v, false);
    return;
  }
  Intent shopping;
  if (shopper_.Shop(v, shopping)) {
    if (shopCoins_ < 0) shopCoins_ = v.coins;
    hands_.Apply(shopping, v, engine);
    return;
  }
  // Low on health with nothing on the bar: a look into the pack.
  bool barHasHealth = false;
  for (const BarSlot& b : v.bar) barHasHealth = barHasHealth || IsHealthPotion(b.potion);
  Intent drinking;
  if (drinker_.Drink(v, !barHasHealth && v.hp < player_.style().drinkBelow * v.hpMax, drinking)) {
    hands_.Apply(drinking, v, engine);
    return;
  }
  // A knapsack left open by anyone stops the fight: close it.
  if (v.knapsack) {
    Intent close;
    close.press = "close";
    hands_.Apply(close, v, engine);
    return;
  }
  if (shopCoins_ >= 0 && !shopCounted_) {
    record_.coinsSpent = shopCoins_ - v.coins;
    // Health bought raises the bar's top, not the health: count from here.
    record_.hpStart = v.hp;
    shopCounted_ = true;
  }
  const Intent in = player_.Decide(v);
  // Twice a second under --verbose: what it saw and what it did.
  if (engine.time.frameCount % 30 == 0) {
    char line[256];
    std::snprintf(line, sizeof line, "autoplay: hero %.2f %.2f hp %.0f busy %d | boss %s %.2f %.2f hp %.0f | enemies %zu | stick %.0f %.0f",
                  v.hero.x, v.hero.y, v.hp, v.heroBusy, v.boss ? "at" : "none", v.boss ? v.boss->pos.x : 0,
                  v.boss ? v.boss->pos.y : 0, v.boss ? v.boss->hp : 0, v.enemies.size(), in.stick.x, in.stick.y);
    engine::Log::Debug(line);
  }
  hands_.Apply(in, v, engine);
}

void Autoplay::Finish(engine::Engine& engine, const View& v, bool lostBattleScreen) {
  finished_ = true;
  record_.won = v.over && v.won && !lostBattleScreen;
  if (record_.won) record_.how = "cleared";
  else if (record_.deaths > record_.revives || lostBattleScreen) record_.how = "death";
  else record_.how = "clock";
  record_.seconds = static_cast<double>(fightFrames_) / 60.0;
  record_.clockLeft = v.clock;
  record_.hp = v.hp;
  if (!shopCounted_) record_.hpStart = v.hpMax;
  record_.hpMax = v.hpMax;
  record_.mp = v.mp;
  record_.coinsEarned = v.coins - startCoins_ + record_.coinsSpent;
  record_.bestCombo = v.bestCombo;
  if (out_) {
    *out_ << record_.Json() << "\n";
    out_->flush();
  }
  if (quit_) engine.Quit();
}

Campaign::Campaign(double skill, uint64_t seed, std::ostream* out, int lastLevel)
    : skill_(skill), seed_(seed), out_(out), lastLevel_(lastLevel) {}

void Campaign::Frame(engine::Engine& engine) {
  ++frame_;
  const View v = Look(engine);
  if (v.battle && !(fight_ && fight_->finished())) {
    if (!fight_) fight_ = std::make_unique<Autoplay>(skill_, seed_ * 1000 + static_cast<uint64_t>(fights_++), out_, false);
    fight_->Frame(engine);
    return;
  }
  if (fight_ && fight_->finished() && !counted_) {
    counted_ = true;
    if (fight_->record().won) {
      ++level_;
      losses_ = 0;
    } else {
      ++losses_;
    }
    if (level_ > lastLevel_ || losses_ >= 3) {
      engine.Quit();
      return;
    }
  }
  if (!v.battle && fight_) {
    fight_.reset();
    counted_ = false;
  }
  // Menus: one press at a time, as a person taps through them.
  Intent press;
  if (frame_ >= nextPress_) {
    for (std::string name : {std::string("continue"), std::string("start"), "level" + std::to_string(level_)}) {
      if (v.FindButton(name)) {
        press.press = name;
        nextPress_ = frame_ + 30;
        break;
      }
    }
  }
  hands_.Apply(press, v, engine);
}

}  // namespace autoplay
