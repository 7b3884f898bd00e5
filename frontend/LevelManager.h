#pragma once
// A grid of level buttons bound to the "level_01" list at creation. Places
// 2, 5, 8 and 11 are boss levels with pictures of their own; the last open
// level before a locked one breathes grey.
#include <vector>

#include "data/Level.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

class LevelManager : public engine::Behaviour<LevelManager> {
 public:
  std::vector<Level> m_levels;
  /// One per level, each with a LevelEvent and an Image.
  std::vector<engine::Button*> levelItems;
  const engine::Sprite* LockSprite = nullptr;
  const engine::Sprite* UnLockSprite = nullptr;
  /// At least four each: the boss levels in order.
  std::vector<const engine::Sprite*> bossLockSprie;
  std::vector<const engine::Sprite*> bossUnLockSprie;

  void Awake() override { DataBind(); }
  /// Levels beyond the buttons (or buttons beyond the levels) are left alone.
  void DataBind();
};
