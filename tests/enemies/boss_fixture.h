#pragma once
// The enemy fixture plus the battle screen's boss bar, and a boss of the
// shipped templates placed by hand.
#include <ostream>
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "enemies/BossCharacters.h"
#include "enemies/BossEffect.h"
#include "enemies/BossIcon.h"
#include "enemies/EnemyFixture.h"
#include "scenes/BattleBossBar.h"

namespace testing_support {

/// One blow the hero took: how much, knock-down or not, on which boss frame.
struct Blow {
  float damage;
  bool big;
  int frame;
  bool operator==(const Blow&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Blow& b) {
  return o << "{" << b.damage << (b.big ? " big" : " normal") << " @" << b.frame << "}";
}

class BossFixture : public EnemyFixture {
 protected:
  Boss* boss = nullptr;

  void SetUp() override {
    EnemyFixture::SetUp();
    bandbrawl::BuildBossBar(h.scene(), &h.scene().Find("UI")->transform());
  }

  static EnemySpawnData BossInfo(int id = 2001, float hp = 100, float atk = 25, float thinkTime = 1) {
    EnemySpawnData d = Info(hp, atk, thinkTime, 100);
    d.enemyId = id;
    return d;
  }

  /// Boss `id` at this offset from the hero, its creation step run.
  template <class T = Boss>
  T* SpawnBoss(engine::Vector2 offset, EnemySpawnData info = BossInfo()) {
    const engine::Template& t = h.engine.resources.LoadTemplate("Prefabs/Enemy/" + std::to_string(info.enemyId));
    const engine::Vector3 hero = Hero2D::share->transform().position();
    engine::GameObject* o = h.scene().Instantiate(t, {hero.x + offset.x, hero.y + offset.y, 0}, {}, enemies);
    boss = o->GetComponent<Boss>();
    boss->SetEnemyInfo(info);
    Step(1);
    return dynamic_cast<T*>(boss);
  }

  /// Keeps the hero where it stands and ready to take the next blow, so every
  /// blow of a motion shows in its hit points.
  void PinHero(engine::Vector3 at) {
    hero->isDamage = hero->isBossDamage = false;
    hero->heroState = HeroState::IDLE;
    hero->transform().SetPosition(at);
    if (auto* rb = hero->GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
  }

  /// Runs the boss's current motion until it returns to Idle (or `limit`
  /// steps), recording each blow the hero took and the frame it came on.
  std::vector<Blow> RunMotion(int limit = 300) {
    std::vector<Blow> out;
    const engine::Vector3 at = hero->transform().position();
    for (int i = 0; i < limit && boss->state != Boss::BossState::Idle; ++i) {
      const float hp = hero->_hp;
      PinHero(at);
      Step(1);
      if (hero->_hp < hp) out.push_back({hp - hero->_hp, hero->isBossDamage, boss->animator->index});
    }
    PinHero(at);
    return out;
  }

  engine::Slider* BossBarSlider(const char* name) {
    return h.scene().FindByPath(std::string("UI/BossBar/") + name)->GetComponent<engine::Slider>();
  }
};

}  // namespace testing_support
