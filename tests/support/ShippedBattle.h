#pragma once
// The shipped battle scene, built as the game builds it, entered and waited on
// until the hero may be steered; the tests then play it by pointer and touch.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/GameSetting.h"
#include "engine/ui/RectTransform.h"
#include "hero/Hero2D.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"

namespace testing_support {

class ShippedBattle : public ::testing::Test {
 protected:
  EngineHarness h;

  void SetUp() override { bandbrawl::SetUpGame(h.engine); }
  void TearDown() override { GameSetting::Reset(); }

  void EnterBattle(int level = 1) {
    GameSetting::curLevelId = level;
    h.engine.scenes.LoadNow(GameSetting::level_play);
    AwaitFight();
  }
  void AwaitFight() {
    h.Frames(2);  // start steps
    for (int i = 0; i < 600 && !(GameSetting::isGame && Hero2D::share && Hero2D::share->canControl); ++i) h.Frames(1);
    ASSERT_TRUE(GameSetting::isGame);
  }
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* o = h.scene().FindByPath(path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  engine::Vector2 Middle(const std::string& path) {
    const engine::Rect r = Find(path).GetComponent<engine::RectTransform>()->worldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
};

}  // namespace testing_support
