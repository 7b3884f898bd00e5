#pragma once
// One enemy to spawn, as the level's enemy list gives it.
class EnemySpawnData {
 public:
  /// Up to 1999 an ordinary enemy, above 2000 a boss.
  int enemyId = 0;
  float hp = 0;
  float atk = 0;
  /// Seconds between two decisions.
  float thinkTime = 0;
  /// Coins paid when it dies.
  int addMoney = 0;

  static constexpr int kLastOrdinaryId = 1999;
  bool isBoss() const { return enemyId > 2000; }
};

/// What an enemy or boss component offers the spawner.
class EnemyInfoReceiver {
 public:
  virtual ~EnemyInfoReceiver() = default;
  virtual void SetEnemyInfo(const EnemySpawnData& data) = 0;
};
