#pragma once
// What a freshly spawned boss knows before its behaviour takes over: the
// entry it was spawned from. The boss templates carry it until Boss exists.
#include "battle/EnemySpawnData.h"
#include "engine/scene/Component.h"

class SpawnedEnemy : public engine::Behaviour<SpawnedEnemy>, public EnemyInfoReceiver {
 public:
  EnemySpawnData info;
  bool hasInfo = false;

  void SetEnemyInfo(const EnemySpawnData& data) override {
    info = data;
    hasInfo = true;
  }
  void DumpFields(engine::FieldWriter& f) const override {
    f("enemyId", info.enemyId);
    f("hp", info.hp);
    f("atk", info.atk);
    f("thinkTime", info.thinkTime);
    f("addMoney", info.addMoney);
  }
};
