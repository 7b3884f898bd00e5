#pragma once
// The shipped battle scene, built as the game builds it, with the player's
// documents in a fresh folder and pointer presses on named objects.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "battle/CourseSteps.h"
#include "battle/GameManager2D.h"
#include "core/GameSetting.h"
#include "data/XmlManager.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "knapsack/PackGrid.h"
#include "knapsack/PackWindow.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"
#include "support/SizedWindow.h"

namespace knapsack_test {

using SizedWindow = testing_support::SizedWindow;

/// The shipped "KnapsackInfo" with some slots filled: {slot id, potion, count}.
inline std::string Slots(std::initializer_list<std::array<int, 3>> filled) {
  std::string out = "<Infos>";
  for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 101, 102, 103}) {
    int child = 0, count = 0;
    for (const auto& f : filled)
      if (f[0] == id) child = f[1], count = f[2];
    out += "<grid id=\"" + std::to_string(id) + "\" childId=\"" + std::to_string(child) + "\" count=\"" +
           std::to_string(count) + "\"/>";
  }
  return out + "</Infos>";
}

class KnapsackFixture : public ::testing::Test {
 protected:
  testing_support::EngineHarness h;
  std::function<void(engine::Input&)> feed;
  /// Nobody spawns: the level's list is emptied once it is read.
  bool noWaves = false;

  void SetUp() override {
    GameSetting::Reset();
    bandbrawl::SetUpGame(h.engine);
    h.engine.onPlatformEvents = [this](engine::Engine& e) {
      if (feed) std::exchange(feed, {})(e.input);
    };
  }
  void TearDown() override {
    h.engine.time.timeScale = 1;
    GameSetting::Reset();
  }

  void WriteDoc(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(XmlManager::storageFolder());
    std::ofstream(XmlManager::CopyPath(name)) << text;
  }
  std::string Doc(const std::string& name) const {
    std::ifstream in(XmlManager::CopyPath(name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  /// The player's coins and hero, as a "HeroInfo" copy.
  void Profile(int money, int def = 0, int costHp = 30, int costDef = 30) {
    WriteDoc("HeroInfo", "<Infos><Info hp=\"200\" mp=\"100\" atk=\"10\" def=\"" +
                             std::to_string(def) + "\" CHM=\"" + std::to_string(costHp) + "\" CMM=\"30\" CAM=\"30\" CDM=\"" +
                             std::to_string(costDef) + "\" money=\"" + std::to_string(money) + "\"/></Infos>");
  }

  /// Loads the battle (scene 3) for `level` and lets its start steps run.
  void Battle(int level = 1) {
    GameSetting::curLevelId = level;
    h.engine.scenes.LoadNow(3);
    if (noWaves && GameManager2D::share) GameManager2D::share->mSpawnDataList.clear();
    h.Frames(2);
  }
  /// Level 0 on a new installation: the tutorial, with its first three steps
  /// done so that the knapsack button is in.
  void TutorialBattle() {
    GameSetting::curLevelId = 0;
    h.engine.scenes.LoadNow(3);
    h.Frames(2);
    EXPECT_TRUE(GameManager2D::share->isCourse);
    for (int step = 0; step <= 2; ++step) CourseSteps::Report(step);
    h.Frames(1);
  }
  /// To the main menu: the battle saves what it saves when it is left.
  void Leave() { h.engine.scenes.LoadNow(0); }
  engine::Scene& scene() { return h.scene(); }
  engine::GameObject* Obj(const std::string& path) {
    engine::GameObject* o = scene().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  GameManager2D& director() { return *GameManager2D::share; }
  PackWindow& pack() { return *PackWindow::share(); }
  PackGrid* Slot(int id) {
    for (const auto& g : pack().packGrids)
      if (g && g->id == id) return g.get();
    return nullptr;
  }

  engine::Vector2 Centre(const std::string& path) {
    engine::Canvas* canvas = scene().Find("UI")->GetComponent<engine::Canvas>();
    canvas->UpdateLayout();
    engine::GameObject* o = Obj(path);
    if (!o) return {};
    const engine::Rect r = o->GetComponent<engine::RectTransform>()->worldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Frame(std::function<void(engine::Input&)> f = {}) {
    feed = std::move(f);
    h.Frames(1);
  }
  void Down(engine::Vector2 p) { Frame([p](engine::Input& in) { in.PointerDown(p); }); }
  void Up(engine::Vector2 p) { Frame([p](engine::Input& in) { in.PointerUp(p); }); }
  /// A finger press and release on the object, as a player taps it.
  void Tap(const std::string& path) {
    const engine::Vector2 p = Centre(path);
    Down(p);
    Up(p);
  }
  /// Opens the knapsack with its button and lets the window grow.
  void OpenKnapsack() {
    Tap("UI/Fight/btn_Shop");
    h.Frames(20);
  }
  static constexpr const char* kWindow = "UI/Knapsack/frame/window";
  std::string Attr(const std::string& row) { return std::string(kWindow) + "/AttrWindow/" + row; }
};

}  // namespace knapsack_test
