// The fight stays on screen and clear of the HUD at every window shape: the
// shipped battle scene, played by the scripted boss fight, sampled each frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/InputScript.h"
#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "hero/Hero2D.h"
#include "scenes/FightLayout.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"

namespace fs = std::filesystem;

namespace {

struct Shape {
  const char* name;
  float w, h;
};
const Shape kShapes[] = {{"4x3", 1024, 768}, {"16x9", 1280, 720}, {"21x9", 2520, 1080}, {"design", 854, 480}};

// The battle of level 2 at one window shape, with the boss fight's waves.
struct Battle {
  testing_support::EngineHarness::Folder folder;
  std::unique_ptr<engine::Engine> engine;
  std::optional<bandbrawl::InputScript> script;

  Battle(const Shape& shape, const std::string& extraScript = "") {
    engine::EngineOptions o = testing_support::HeadlessOptions();
    o.dataDir = folder.path;
    o.screenSize = {shape.w, shape.h};
    fs::create_directories(folder.path);
    fs::copy_file(BB_TEST_DATA_DIR "/scripts/boss_fight_EnemyList.xml", fs::path(folder.path) / "EnemyList.xml");
    fs::copy_file(BB_TEST_DATA_DIR "/scripts/boss_fight_SkillInfo.xml", fs::path(folder.path) / "SkillInfo.xml");
    engine = std::make_unique<engine::Engine>(o);
    bandbrawl::SetUpGame(*engine);
    GameSetting::Reset();
    GameSetting::curLevelId = 2;
    std::ifstream in(BB_TEST_DATA_DIR "/scripts/boss_fight.txt");
    std::stringstream text;
    text << in.rdbuf() << extraScript;
    std::string error;
    script = bandbrawl::InputScript::Parse(text.str(), error);
    EXPECT_TRUE(script) << error;
    GameSetting::isDev = script && script->dev;
    engine->onPlatformEvents = [this](engine::Engine& e) { script->Apply(e); };
    engine->scenes.LoadNow(3);
  }
  ~Battle() { GameSetting::Reset(); }
  engine::Scene& scene() { return *engine->scene(); }
  engine::Camera& camera() { return *engine::Camera::main(scene()); }
  void Frame() { engine->Frame(1.0f / 60); }
};

struct FightOnScreen : ::testing::TestWithParam<Shape> {};

// Every frame of the boss fight: the boss's centre inside the view; no
// fighter's centre above its top, through throws, knock-downs, the enemies'
// deaths and the hero's own (the test key R strikes a blow of its health).
TEST_P(FightOnScreen, TheBossAndEveryBodyStayInView) {
  Battle b(GetParam(), "dev\n30.0 key tap R\n");
  int bossFrames = 0, bossOut = 0, above = 0;
  bool heroDied = false;
  for (int f = 0; f < 34 * 60; ++f) {
    b.Frame();
    const engine::Rect view = b.camera().viewRect();
    const float top = view.y + view.height;
    for (engine::GameObject* e : b.scene().FindGameObjectsWithTag("Enemy")) {
      const engine::Vector3 p = e->transform().position();
      if (p.y + 0.8f > top) ++above;
      if (e->name.rfind("2001", 0) != 0) continue;
      ++bossFrames;
      if (p.x < view.x || p.x > view.x + view.width) ++bossOut;
    }
    if (Hero2D* hero = Hero2D::share) {
      heroDied = heroDied || hero->isDie;
      const engine::Vector3 p = hero->transform().position();
      if (p.y + 0.75f > top) ++above;
      if (p.x < view.x || p.x > view.x + view.width) ++above;
    }
  }
  EXPECT_GT(bossFrames, 60 * 5) << "the boss came out and fought";
  EXPECT_EQ(bossOut, 0) << "of " << bossFrames << " boss frames";
  EXPECT_EQ(above, 0);
  EXPECT_TRUE(heroDied);
}

// The HUD's controls and bars keep out of the band the fighters fill, and the
// controls stay thumb-sized.
TEST_P(FightOnScreen, TheHudLeavesTheBandFree) {
  Battle b(GetParam());
  b.Frame();
  engine::Camera& cam = b.camera();
  const float bandLow = cam.WorldToScreenPoint({0, bandbrawl::fightlayout::kBandBottom, 0}).y;
  const float bandHigh = cam.WorldToScreenPoint({0, bandbrawl::fightlayout::kBandTop, 0}).y;
  b.scene().FindByPath("UI/BossBar")->transform().SetLocalScale({0.6f, 0.6f, 1});  // as when the boss is out
  auto* canvas = b.scene().Find("UI")->GetComponent<engine::Canvas>();
  canvas->UpdateLayout();
  const float scale = canvas->scaleFactor();
  const char* parts[] = {"UI/Fight/myJoystick", "UI/Fight/atk",         "UI/Fight/skill1",
                         "UI/Fight/skill2",     "UI/Fight/skill3",      "UI/Fight/pause",    "UI/Fight/hp_bar",
                         "UI/Fight/mp_bar",     "UI/Fight/heroFrame",   "UI/Fight/Hud/timeImage", "UI/Fight/Hud/money",
                         "UI/BossBar/back",     "UI/BossBar/bossIcon",  "UI/Fight/btn_Shop", "UI/Fight/ShortCut"};
  for (const char* path : parts) {
    engine::GameObject* o = b.scene().FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    const engine::Rect r = o->GetComponent<engine::RectTransform>()->worldRect();
    const float lo = r.y, hi = r.y + r.height;
    ASSERT_GT(r.height, 0) << path;
    EXPECT_TRUE(hi <= bandLow + 0.5f || lo >= bandHigh - 0.5f)
        << path << " spans " << lo << ".." << hi << " px, the band " << bandLow << ".." << bandHigh;
  }
  for (const char* path : {"UI/Fight/atk", "UI/Fight/skill1", "UI/Fight/pause", "UI/Fight/myJoystick"}) {
    const engine::Rect r = b.scene().FindByPath(path)->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_GE(std::min(r.width, r.height) / scale, 44) << path;
  }
  // Nor do they cover each other, at a narrow window either.
  auto rect = [&](const char* path) { return b.scene().FindByPath(path)->GetComponent<engine::RectTransform>()->worldRect(); };
  for (size_t i = 0; i < std::size(parts); ++i)
    for (size_t j = i + 1; j < std::size(parts); ++j) {
      const std::string a = parts[i], c = parts[j];
      if (a.rfind("UI/BossBar", 0) == 0 && c.rfind("UI/BossBar", 0) == 0) continue;  // the portrait sits on its bar
      const engine::Rect p = rect(parts[i]), q = rect(parts[j]);
      const bool apart = p.x + p.width <= q.x + 0.5f || q.x + q.width <= p.x + 0.5f || p.y + p.height <= q.y + 0.5f ||
                         q.y + q.height <= p.y + 0.5f;
      EXPECT_TRUE(apart) << a << " covers " << c << " " << p.x << "," << p.y << " " << p.width << "x" << p.height << " / " << q.x << "," << q.y << " " << q.width << "x" << q.height;
    }
}

// A script's press by path finds a right-anchored button at every shape,
// where a fixed point of the design screen would miss it.
TEST_P(FightOnScreen, AScriptedPressByPathHitsItsButton) {
  Battle b(GetParam(), "2.0 press UI/Fight/pause\n");
  for (int f = 0; f < 130; ++f) b.Frame();
  EXPECT_TRUE(b.scene().FindByPath("UI/PausePanel")->activeSelf());
  EXPECT_EQ(b.engine->time.timeScale, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FightOnScreen, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Draw order: the "WARNING" banner over the boss bar, both over the HUD,
// numbers and enemy bars under it; the results panel does not draw at all
// until the fight ends.
TEST(FightDrawOrder, BannerOverBossBarOverHudOverWorldUi) {
  Battle b(kShapes[1]);
  for (int f = 0; f < 60; ++f) b.Frame();
  engine::Scene& s = b.scene();
  engine::GameObject* banner = s.FindByPath("UI/bossWarn");
  ASSERT_NE(banner, nullptr);
  banner->SetActive(true);
  s.FindByPath("UI/BossBar")->transform().SetLocalScale({0.6f, 0.6f, 1});
  auto order = s.Find("UI")->GetComponent<engine::Canvas>()->GraphicsInDrawOrder();
  auto at = [&](const char* path) {
    engine::GameObject* o = s.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    for (size_t i = 0; i < order.size(); ++i)
      if (o && &order[i]->gameObject() == o) return static_cast<int>(i);
    return -1;
  };
  EXPECT_GT(at("UI/bossWarn"), at("UI/BossBar/frame"));
  EXPECT_GT(at("UI/BossBar/back"), at("UI/Fight/atk"));
  EXPECT_GT(at("UI/Fight/atk"), -1);
  EXPECT_EQ(at("UI/ResultPanel"), -1) << "an inactive panel draws nothing";
  // Enemy bars and numbers live under the HUD.
  engine::GameObject* bars = s.FindByPath("UI/BarManager");
  ASSERT_NE(bars, nullptr);
  EXPECT_LT(bars->transform().GetSiblingIndex(), s.FindByPath("UI/Fight")->transform().GetSiblingIndex());
}

}  // namespace
