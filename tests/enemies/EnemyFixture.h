#pragma once
// The hero's battle with no waves of its own, the shipped enemy templates
// and a "BarManager" for their bars; enemies are placed by hand.
#include <string>
#include <vector>

#include "enemies/EnemyAI2D.h"
#include "engine/ui/Text.h"
#include "scenes/EnemyTemplates.h"
#include "support/HeroFixture.h"

namespace testing_support {

class EnemyFixture : public HeroFixture {
 protected:
  engine::GameObject* barManager = nullptr;

  void SetUp() override {
    HeroFixture::SetUp();
    noWaves = true;
    bandbrawl::RegisterEnemyTemplates(h.engine);
    BuildHero([this](engine::Scene& s) { barManager = s.CreateObject("BarManager", &s.Find("UI")->transform()); });
  }

  static EnemySpawnData Info(float hp = 20, float atk = 5, float thinkTime = 2, int addMoney = 10) {
    EnemySpawnData d;
    d.enemyId = 1001;
    d.hp = hp;
    d.atk = atk;
    d.thinkTime = thinkTime;
    d.addMoney = addMoney;
    return d;
  }

  /// An enemy of kind `id` at this offset from the hero, started (one step run).
  EnemyAI2D* Spawn(engine::Vector2 offset, EnemySpawnData info = Info(), int id = 1001) {
    const engine::Template& t = h.engine.resources.LoadTemplate("Prefabs/Enemy/" + std::to_string(id));
    const engine::Vector3 hero = Hero2D::share->transform().position();
    engine::GameObject* o = h.scene().Instantiate(t, {hero.x + offset.x, hero.y + offset.y, 0}, {}, enemies);
    auto* ai = o->GetComponent<EnemyAI2D>();
    ai->SetEnemyInfo(info);
    return ai;
  }

  /// Steps until `ai` is in `s`; the number of steps taken, or -1.
  int StepsUntilState(EnemyAI2D& ai, EnemyAIState s, int limit = 1000) {
    for (int i = 0; i <= limit; ++i) {
      if (ai.state == s) return i;
      Step(1);
    }
    return -1;
  }

  /// The texts of the enemy damage numbers alive now.
  std::vector<std::string> Numbers() {
    std::vector<std::string> out;
    for (engine::GameObject* o : h.scene().objects())
      if (o->name == "tips(Clone)" && !o->destroyPending())
        if (auto* t = o->GetComponent<engine::Text>()) out.push_back(t->text);
    return out;
  }

  float BarFill(const EnemyAI2D& ai) const {
    return ai.mBar->transform().Find("enemyBar")->gameObject().GetComponent<engine::Image>()->fillAmount();
  }
};

}  // namespace testing_support
