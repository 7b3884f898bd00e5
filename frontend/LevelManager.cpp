/*
 * Pairs the loaded levels with the buttons by index, giving each button its level, its open or
 * locked picture and whether it can be pressed.
 */
#include "frontend/LevelManager.h"

#include <algorithm>

#include "data/LevelStages.h"
#include "data/LevelSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "frontend/LevelEvent.h"

namespace {
// Boss place -> index into the boss sprite arrays (its stage), or -1.
int BossIndex(size_t i) {
  const int place = static_cast<int>(i);
  return IsBossLevel(place) ? StageOfLevel(place) : -1;
}

const engine::Sprite* Pick(const std::vector<const engine::Sprite*>& boss, int k, const engine::Sprite* plain) {
  // Ordinary levels arrive with -1; a boss stage without a picture of its own also falls back to
  // the plain one.
  if (k < 0) return plain;
  return static_cast<size_t>(k) < boss.size() ? boss[static_cast<size_t>(k)] : plain;
}
}  // namespace

void LevelManager::DataBind() {
  namespace tw = engine::tween;
  m_levels = LevelSystem::LoadLevels();
  const size_t n = std::min(m_levels.size(), levelItems.size());
  for (size_t i = 0; i < n; ++i) {
    engine::Button* item = levelItems[i];
    if (auto* ev = item->GetComponent<LevelEvent>()) ev->level = m_levels[i];
    auto* image = item->GetComponent<engine::Image>();
    const int k = BossIndex(i);
    if (m_levels[i].UnLock) {
      if (image) image->sprite = Pick(bossUnLockSprie, k, UnLockSprite);
      item->interactable = true;
      // The bound check keeps the final level from reading past the list, so it never pulses. It
      // tests the levels rather than n, so the last button can pulse even when the next level has
      // no button.
      if (image && i + 1 < m_levels.size() && !m_levels[i + 1].UnLock)
        tw::DOColor(*image, engine::Color{0.5f, 0.5f, 0.5f, 1}, 0.5f).SetLoops(-1, tw::LoopType::Yoyo).SetUpdate(true);
    } else {
      if (image) image->sprite = Pick(bossLockSprie, k, LockSprite);
      item->interactable = false;
    }
  }
}
