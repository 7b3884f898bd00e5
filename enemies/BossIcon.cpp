/*
 * Swaps the boss portrait for the sprite at a zero-based index and ignores indexes outside the
 * bossIcons list.
 */
#include "enemies/BossIcon.h"

#include "engine/resources/Resources.h"

void BossIcon::SetBossIcon(int bossID) {
  if (bossID < 0 || bossID >= static_cast<int>(bossIcons.size())) return;
  bossIcon->sprite = bossIcons[static_cast<size_t>(bossID)];
}

void BossIcon::DumpFields(engine::FieldWriter& f) const {
  f("portrait", bossIcon && bossIcon->sprite ? bossIcon->sprite->path : std::string());
}
