#pragma once
// The shipped battle at one window shape, played headless by an input script:
// by default level 2 with the boss fight's waves, skills and script
// (tests/scripts/boss_fight*), which `extra` lines follow.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/InputScript.h"
#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"

namespace testing_support {

struct ScriptedBattle {
  EngineHarness::Folder folder;
  std::unique_ptr<engine::Engine> engine;
  std::optional<bandbrawl::InputScript> script;

  /// With `enemies` (an "EnemyList" document) and `own` (a script), level
  /// `level` fights those instead of the boss fight.
  ScriptedBattle(engine::Vector2 screen, const std::string& extra, int level = 2, const std::string& enemies = "",
                 const std::string& own = "") {
    namespace fs = std::filesystem;
    engine::EngineOptions o = HeadlessOptions();
    o.dataDir = folder.path;
    o.screenSize = screen;
    fs::create_directories(folder.path);
    if (enemies.empty()) {
      fs::copy_file(BB_TEST_DATA_DIR "/scripts/boss_fight_EnemyList.xml", fs::path(folder.path) / "EnemyList.xml");
      fs::copy_file(BB_TEST_DATA_DIR "/scripts/boss_fight_SkillInfo.xml", fs::path(folder.path) / "SkillInfo.xml");
    } else {
      std::ofstream(fs::path(folder.path) / "EnemyList.xml") << enemies;
    }
    engine = std::make_unique<engine::Engine>(o);
    bandbrawl::SetUpGame(*engine);
    GameSetting::Reset();
    GameSetting::curLevelId = level;
    std::stringstream text;
    if (own.empty()) {
      std::ifstream in(BB_TEST_DATA_DIR "/scripts/boss_fight.txt");
      text << in.rdbuf();
    }
    text << own << extra;
    std::string error;
    script = bandbrawl::InputScript::Parse(text.str(), error);
    EXPECT_TRUE(script) << error;
    GameSetting::isDev = script && script->dev;
    engine->onPlatformEvents = [this](engine::Engine& e) { script->Apply(e); };
    engine->scenes.LoadNow(3);
  }
  ~ScriptedBattle() { GameSetting::Reset(); }
  engine::Scene& scene() { return *engine->scene(); }
  engine::Camera& camera() { return *engine::Camera::main(scene()); }
  void Frame() { engine->Frame(1.0f / 60); }
};

}  // namespace testing_support
