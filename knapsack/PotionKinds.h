#pragma once
// The potions, one row each. Every row is a drop template "Prefabs/Item/<id>"
// (at its place among the drop spawner's templates), a picture named by its
// id in the sheet "Drug/Drug" and on the ground ("drop/<id>"), and a "drug" of
// the "DrugInfo" document, which gives its name, amount and price. The pack
// checks that document against these rows when the battle starts, the art
// generator draws every row, and the built-in player tells health from mana
// by `type`. Plain values only, so the generators can read it too.

struct PotionKind {
  int id;
  /// What one restores, as "DrugInfo" says: "hp" health, "mp" mana.
  const char* type;
  /// Its bottle: 0 small, 1 middle, 2 big.
  int size;
  /// Its place among the six drop templates the enemies' rolls pick from:
  /// small, middle, big health (0-2), then small, middle, big mana (3-5);
  /// -1 for a potion that never drops.
  int drop;
};

inline constexpr PotionKind kPotionKinds[] = {
    {3001, "hp", 0, 0}, {3002, "hp", 1, 1}, {3003, "hp", 2, 2},
    {3004, "mp", 0, 3}, {3005, "mp", 1, 4}, {3006, "mp", 2, 5},
};

inline constexpr int kPotionCount = sizeof(kPotionKinds) / sizeof(kPotionKinds[0]);
/// The drop templates the enemies' and bosses' rolls pick from, places 0 to 5.
inline constexpr int kDropPlaces = 6;

/// The row of `id`; nullptr when it is no potion.
constexpr const PotionKind* FindPotionKind(int id) {
  for (const PotionKind& k : kPotionKinds)
    if (k.id == id) return &k;
  return nullptr;
}

constexpr bool IsHealthPotion(int id) {
  const PotionKind* k = FindPotionKind(id);
  return k && k->type[0] == 'h';
}
constexpr bool IsManaPotion(int id) {
  const PotionKind* k = FindPotionKind(id);
  return k && k->type[0] == 'm';
}

// Ids are unique; each drop place is taken once, by a potion of the kind and
// size the enemies' rolls expect there.
constexpr bool PotionRowsAreSound() {
  int places = 0;
  for (int i = 0; i < kPotionCount; ++i) {
    const PotionKind& k = kPotionKinds[i];
    const bool mana = k.type[0] == 'm' && k.type[1] == 'p' && !k.type[2];
    const bool health = k.type[0] == 'h' && k.type[1] == 'p' && !k.type[2];
    if (!mana && !health) return false;
    if (k.size < 0 || k.size > 2 || k.drop < -1 || k.drop >= kDropPlaces) return false;
    if (k.drop >= 0 && (k.drop % 3 != k.size || (k.drop >= 3) != mana)) return false;
    for (int j = 0; j < i; ++j)
      if (kPotionKinds[j].id == k.id || (k.drop >= 0 && kPotionKinds[j].drop == k.drop)) return false;
    if (k.drop >= 0) ++places;
  }
  return places == kDropPlaces;
}
static_assert(PotionRowsAreSound(),
              "kPotionKinds: an id repeats, a type is not \"hp\" or \"mp\", or the six drop places are not each taken "
              "once by a potion of their kind and size");
