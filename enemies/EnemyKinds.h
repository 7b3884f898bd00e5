#pragma once
// The ordinary enemy kinds, one row each. The battle registers a template
// "Prefabs/Enemy/<id>" and preloads the frames "enemy/<id>" for every row;
// the art and sound generators draw and voice every row and stop with an
// error naming a row they have no entry for. Plain values only, so the
// generators (programs of their own) can read it too.

struct OrdinaryEnemyKind {
  /// The four digits its template and objects are named with.
  int id;
  /// Walking speed, units per second.
  float walkSpeed;
  /// Reach of a swing.
  float atk_dis;
  /// The collider, standing on the feet.
  float bodyWidth, bodyHeight;
  /// Height of the overhead bar's anchor above the feet.
  float barHeight;
};

inline constexpr OrdinaryEnemyKind kOrdinaryEnemyKinds[] = {
    {1001, 1.2f, 1.3f, 0.9f, 1.5f, 1.95f},  // drumstick thug
    {1002, 1.1f, 1.6f, 0.9f, 1.5f, 1.95f},  // mic-stand lancer: the stand reaches farthest
    {1003, 1.0f, 1.4f, 1.0f, 1.6f, 2.0f},   // spiked-bat punk
    {1004, 1.4f, 1.2f, 1.1f, 1.8f, 2.2f},   // bouncer
};

/// The row of `id`; nullptr when it is no ordinary kind.
constexpr const OrdinaryEnemyKind* FindOrdinaryEnemyKind(int id) {
  for (const OrdinaryEnemyKind& k : kOrdinaryEnemyKinds)
    if (k.id == id) return &k;
  return nullptr;
}
