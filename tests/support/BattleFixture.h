/*
 * Sets up a battle level small enough for a test to know the values in its documents. SetUp resets
 * the global settings, fills `shipped` and registers the enemy templates; Build then loads a scene
 * whose director is wired by hand. Changes to the documents or to `noWaves` therefore belong
 * between SetUp and Build. The scene pointers stay null until Build has run.
 */
#pragma once
// A small battle scene for director tests: camera, map, profile, enemy
// parent, clock and coin texts, and the documents it reads, all in memory.
#include "battle/GameManager2D.h"
#include "battle/MainCamera.h"
#include "battle/Map.h"
#include "core/GameSetting.h"
#include "data/HeroInfoManager2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "support/EngineHarness.h"
#include "support/XmlStoreFixture.h"

namespace testing_support {

class BattleFixture : public XmlStoreFixture {
 protected:
  EngineHarness h;
  GameManager2D* director = nullptr;
  engine::Text* clockText = nullptr;
  engine::Text* moneyText = nullptr;
  engine::Transform* enemies = nullptr;
  engine::Transform* cameraT = nullptr;
  // The director is given pointers to these elements, so the vector must not be resized once Build
  // has run.
  std::vector<engine::Sprite> pictures = std::vector<engine::Sprite>(3);
  engine::Template tile{"Tile", [](engine::GameObject& root) { root.AddComponent<engine::SpriteRenderer>(); }};
  // Carries a tag and no components, so an instance has no behaviour of its own to move it.
  engine::Template enemy{"1001", [](engine::GameObject& root) { root.tag = "Enemy"; }};
  engine::Template boss{"2001", [](engine::GameObject& root) { root.tag = "Enemy"; }};
  /// Nobody spawns: the level's list is emptied once it is read, so the field
  /// is the test's (a level without entries is refused as unplayable).
  bool noWaves = false;

  void SetUp() override {
    XmlStoreFixture::SetUp();
    // The settings are global and outlive a test, hence a reset here as well as in TearDown.
    GameSetting::Reset();
    shipped["xml/HeroInfo"] =
        "<Infos><Info hp=\"200\" mp=\"100\" atk=\"10\" def=\"0\" CHM=\"3\" CMM=\"4\" CAM=\"20\" CDM=\"30\" "
        "money=\"400\"/></Infos>";
    // The level given to Build picks the case: 0 has time 60 and course 1, 1 has time 95 and
    // course 0.
    shipped["xml/MapInfo"] =
        "<Infos><Info levelId=\"0\" time=\"60\" mapId=\"0\" music=\"0\" course=\"1\"/>"
        "<Info levelId=\"1\" time=\"95\" mapId=\"1\" music=\"0\" course=\"0\"/></Infos>";
    shipped["xml/EnemyList"] =
        "<Infos><level0>" + Entries({1001}) + "</level0><level1>" + Entries({1001}) + "</level1></Infos>";
    shipped["xml/levelLock"] = "<Infos><Info id=\"0\" lock=\"1\"/><Info id=\"1\" lock=\"0\"/><Info id=\"2\" lock=\"0\"/></Infos>";
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i].path = "map/bg_0" + std::to_string(i);
    h.engine.resources.RegisterTemplate("Prefabs/Enemy/1001", enemy);
    h.engine.resources.RegisterTemplate("Prefabs/Enemy/2001", boss);
  }
  void TearDown() override {
    GameSetting::Reset();
    XmlStoreFixture::TearDown();
  }

  /// Builds the scene for `level`; `adjust` may change the director's scene values.
  void Build(int level, std::function<void(GameManager2D&)> adjust = {}) {
    GameSetting::curLevelId = level;
    // The callback holds references to Build's arguments, so it may run only while this call
    // lasts; Load runs it at once.
    h.Load([&](engine::Scene& s) {
      engine::GameObject* cam = s.CreateObject("Main Camera");
      cam->tag = "MainCamera";
      cam->AddComponent<engine::Camera>();
      cam->AddComponent<MainCamera>();
      cameraT = &cam->transform();
      s.CreateObject("Map")->AddComponent<Map>();
      s.CreateObject("HeroInfo")->AddComponent<HeroInfoManager2D>();
      enemies = &s.CreateObject("Enemies")->transform();
      engine::GameObject* ui = s.CreateObject("UI");
      clockText = s.CreateObject("time", &ui->transform())->AddComponent<engine::Text>();
      moneyText = s.CreateObject("money", &ui->transform())->AddComponent<engine::Text>();
      director = s.CreateObject("GameManager")->AddComponent<GameManager2D>();
      // The fields are set after AddComponent has returned, so they are ready for the first frame
      // but not for code that runs inside AddComponent itself.
      director->mapPrefab = &tile;
      for (auto& p : pictures) director->mapSprites.push_back(&p);
      director->bgms = {nullptr};
      director->mEnemyParent = enemies;
      director->myTime_text = clockText;
      director->myMoney_text = moneyText;
      WireFightScreen(s, *director);
      if (adjust) adjust(*director);
    });
    if (noWaves) director->mSpawnDataList.clear();
  }
  /// Plain stand-ins for the rest of what the director requires; a test that
  /// watches one of them puts its own in `adjust`.
  void WireFightScreen(engine::Scene& s, GameManager2D& d) {
    engine::Transform* screen = &engine::CreateCanvas(s, "FightScreen")->transform();
    auto part = [&](const char* name) { return s.CreateObject(name, screen); };
    auto text = [&](const char* name) { return part(name)->AddComponent<engine::Text>(); };
    auto tween = [&](const char* name) { return part(name)->AddComponent<engine::tween::TweenScale>(); };
    d._soundSource = d.gameObject().AddComponent<engine::AudioSource>();
    d._bgmSource = d.gameObject().AddComponent<engine::AudioSource>();
    d.musicToggle = part("musicToggle")->AddComponent<engine::Image>();
    d.soundToggle = part("soundToggle")->AddComponent<engine::Image>();
    // The same pictures serve again as result titles and map sprites: a pointer tells open from
    // close or win from lose, but not a toggle from a title.
    d.toggle_open = &pictures[0];
    d.toggle_close = &pictures[1];
    d.fightGameObject = part("Fight");
    d.goTips = {part("goRight"), part("goLeft")};
    d.myJoystick = engine::CreateJoystick(s, "myJoystick", screen, {0, 0}, {0, 0}, nullptr, nullptr);
    d.bossWarn = part("bossWarn");
    d.bossDiscoverBgTween = tween("bossDiscoverBg");
    d.timeImage = part("timeImage")->AddComponent<engine::Image>();
    d.myMoney_UI_text = text("knapsackMoney");
    d.showVedioWindow = part("showVedioWindow");
    d.mTween = tween("results");
    d.GameResultTitle = part("resultTitle")->AddComponent<engine::Image>();
    d.winTitleSprite = &pictures[0];
    d.loseTitleSprite = &pictures[1];
    d.comboCount = text("comboCount");
    d.timeCount = text("timeCount");
    d.coinCount = text("coinCount");
    d.coinEarned = text("coinEarned");
    d.GameUI = tween("GameUI");
    d.hitTween = tween("hitTween");
    d._countText = text("hitCount");
  }
  /// Spawn entries for the level, as EnemyList elements.
  static std::string Entries(std::initializer_list<int> ids) {
    // One element per id, in the order given and alike but for the id; an empty list gives an
    // empty string, which leaves the level without entries.
    std::string out;
    for (int id : ids)
      out += "<Info enemyId=\"" + std::to_string(id) + "\" hp=\"30\" atk=\"5\" thinkTime=\"2\" addMoney=\"10\"/>";
    return out;
  }
  // Replaces the whole document, level 0's list included, so it goes before Build and only suits
  // Build(1).
  void SetLevelOneEnemies(std::initializer_list<int> ids) {
    shipped["xml/EnemyList"] = "<Infos><level1>" + Entries(ids) + "</level1></Infos>";
  }
  // Needs Build first, which sets `enemies`, the same parent the director has as mEnemyParent.
  void AddEnemyAt(float x) {
    engine::GameObject* e = h.scene().Instantiate(enemy, {x, -1, 0}, {}, enemies);
    e->tag = "Enemy";
  }
};

}  // namespace testing_support
