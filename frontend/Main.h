#pragma once
// A level list built from a template entry per "level_01" level: each entry
// is named "Level<i>" and covers itself with its child "mask" while locked.
#include <vector>

#include "data/Level.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

class Main : public engine::Behaviour<Main> {
 public:
  std::vector<Level> m_levels;
  /// One entry: a LevelEvent and a child named "mask".
  const engine::Template* levelItem = nullptr;
  /// Where the entries go (a layout group in the scene); none leaves them at the root.
  engine::Transform* grid = nullptr;

  void Start() override;
  void DataBind(engine::GameObject* go, const Level& level);
};
