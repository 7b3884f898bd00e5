/*
 * Builds one list entry per level at start and gives it its lock cover, level and name. Without a
 * template the levels are still loaded, but no entry is made.
 */
#include "frontend/Main.h"

#include "data/LevelSystem.h"
#include "engine/scene/Scene.h"
#include "frontend/LevelEvent.h"

void Main::Start() {
  m_levels = LevelSystem::LoadLevels();
  if (!levelItem) return;
  for (size_t i = 0; i < m_levels.size(); ++i) {
    engine::GameObject* go = Instantiate(*levelItem, {}, {}, grid);
    DataBind(go, m_levels[i]);
    go->transform().SetLocalScale({1, 1, 1});
    if (auto* ev = go->GetComponent<LevelEvent>()) ev->level = m_levels[i];
    go->name = "Level" + std::to_string(i);
  }
}

// An entry without a "mask" child is left as it is.
void Main::DataBind(engine::GameObject* go, const Level& level) {
  if (engine::Transform* mask = go->transform().Find("mask")) mask->gameObject().SetActive(!level.UnLock);
}
