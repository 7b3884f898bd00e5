/*
 * Prepares a fresh engine in one pass: the XML reader's source, the resources that survive scene
 * changes, layer names, templates by path and scenes by build index.
 */
#include "scenes/GameSetup.h"

#include "data/XmlManager.h"
#include "engine/Engine.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleKnapsack.h"
#include "scenes/BattleSkillTabs.h"
#include "scenes/BattleTemplates.h"
#include "scenes/DropTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/HeroTemplates.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SandboxScene.h"

namespace bandbrawl {

void SetUpGame(engine::Engine& engine) {
  // The loader keeps a reference to the engine, so the engine must outlive any XML reading.
  XmlManager::Configure(engine.options().dataDir,
                        [&engine](const std::string& path) { return engine.resources.LoadText(path); });
  // The interface art and sounds every scene shares stay loaded between scenes.
  engine.resources.KeepAcrossScenes({"ui/", "button/", "Sound/button/", "Sound/ui/"});
  // Template builders look layers up by name: the hero's effects ask for "Effect" and settle for
  // layer 0 when the lookup gives a negative number.
  engine.layers.Set(8, "People");
  engine.layers.Set(9, "Effect");
  engine.layers.Set(10, "Item");
  RegisterBattleTemplates(engine);
  RegisterEnemyTemplates(engine);
  RegisterHeroTemplates(engine);
  RegisterKnapsackTemplates(engine);
  RegisterShopSkillTemplates(engine);
  RegisterDropTemplates(engine);
  engine.scenes.Register(0, MenuScene());
  engine.scenes.Register(1, LevelSelectScene());
  engine.scenes.Register(2, LoadingScene());
  engine.scenes.Register(3, BattleScene());
  // Index 100 keeps the sandbox clear of the game's own 0 to 3.
  engine.scenes.Register(kSandboxSceneIndex, SandboxScene());
}

}  // namespace bandbrawl
