#pragma once
// The bosses, one row each. The battle registers a template
// "Prefabs/Enemy/<id>" for every row (frames "boss/<id>/<motion>", voice
// "Sound/boss/<id>/...") and one "Prefabs/Effect/<name>" for each of its
// effects; the boss bar holds its portrait "ui/boss/<id>" at its icon number;
// the art and sound generators draw and voice every row and stop with an
// error naming a row they have no entry for. Plain values only, so the
// generators (programs of their own) can read it too.

/// Who fights as the boss: the character components of enemies/BossCharacters.h.
enum class BossCharacter { BinNv, HeShang, HouZi, PanZi };

/// A skill effect the boss spawns.
struct BossEffectKind {
  /// "boss2001_skill1": art "effect/<name>", template "Prefabs/Effect/<name>".
  const char* name;
  /// Raises the picture so its ground line sits on the spawn point (only for
  /// effects not turned within the screen plane, which would flip it).
  float pictureY;
  /// Carries a trigger that knocks the hero down (BossEffect), and travels.
  bool hurts, isMove;
  /// The trigger's size.
  float triggerWidth, triggerHeight;
  /// Physics steps shown on the last frame before it goes; about 5 per run of the frames.
  int loop;
};

struct BossKind {
  /// Its enemyId in "EnemyList", above 2000.
  int id;
  BossCharacter character;
  /// Its portrait's place in BossIcon.bossIcons.
  int icon;
  /// Skill motions its character plays, "skill1" to "skill<n>" (up to 4).
  int skillMotions;
  /// Where its skill effects appear, from the feet of a boss facing right.
  float effectPosX, effectPosY;
  /// Its `effects` in the order the character spawns them; unused places have no name.
  BossEffectKind effects[2];
};

inline constexpr BossKind kBossKinds[] = {
    {2001, BossCharacter::BinNv, 0, 2, 0.6f, 0.9f,  // ice diva
     {{"boss2001_skill1", 0.7f, true, true, 2.4f, 1.2f, 16}, {"boss2001_skill2", 0, true, true, 1.6f, 1.6f, 21}}},
    {2002, BossCharacter::HeShang, 1, 2, 0.3f, 1.1f,  // monk
     {{"boss2002_skill1", 0, false, false, 0, 0, 1}}},
    {2003, BossCharacter::HouZi, 3, 3, 0.5f, 1.1f,  // monkey king
     {{"boss2003_skill2", 0.7f, false, false, 0, 0, 1}}},
    {2004, BossCharacter::PanZi, 2, 2, 0.7f, 1.1f,  // heavyweight
     {{"boss2004_skill1", 0, true, true, 2.0f, 1.6f, 16}, {"boss2004_skill2", 0.4f, true, true, 2.6f, 1.0f, 16}}},
};

inline constexpr int kBossCount = sizeof(kBossKinds) / sizeof(kBossKinds[0]);

/// The row of `id`; nullptr when it is no boss.
constexpr const BossKind* FindBossKind(int id) {
  for (const BossKind& k : kBossKinds)
    if (k.id == id) return &k;
  return nullptr;
}

// A spawn entry is a boss by its id (above 2000), and the boss bar holds one
// portrait a row: ids are bosses' and unique, icon numbers 0 to count - 1.
constexpr bool BossRowsAreSound() {
  for (int i = 0; i < kBossCount; ++i) {
    const BossKind& k = kBossKinds[i];
    if (k.id <= 2000 || k.icon < 0 || k.icon >= kBossCount || k.skillMotions < 1 || k.skillMotions > 4)
      return false;
    for (int j = 0; j < i; ++j)
      if (kBossKinds[j].id == k.id || kBossKinds[j].icon == k.icon) return false;
  }
  return true;
}
static_assert(BossRowsAreSound(),
              "kBossKinds: an id is 2000 or below or repeated, an icon number repeated or out of 0..count-1, "
              "or skillMotions out of 1..4");
