#include "scenes/GameSetup.h"

#include "data/XmlManager.h"
#include "engine/core/Engine.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/HeroTemplates.h"
#include "scenes/SandboxScene.h"

namespace bandbrawl {

void SetUpGame(engine::Engine& engine) {
  XmlManager::Configure(engine.options().dataDir,
                        [&engine](const std::string& path) { return engine.resources.LoadText(path); });
  engine.layers.Set(8, "People");
  engine.layers.Set(9, "Effect");
  engine.layers.Set(10, "Item");
  RegisterBattleTemplates(engine);
  RegisterEnemyTemplates(engine);
  RegisterHeroTemplates(engine);
  // The game's own scenes take these indices as they are built.
  for (int index = 0; index <= 2; ++index) engine.scenes.Register(index, SandboxScene());
  engine.scenes.Register(3, BattleScene());
  engine.scenes.Register(kSandboxSceneIndex, SandboxScene());
}

}  // namespace bandbrawl
