#include "scenes/BattleScene.h"

#include <string>

#include "battle/FightKeys.h"
#include "battle/GameManager2D.h"
#include "battle/HitFeel.h"
#include "battle/MainCamera.h"
#include "battle/QuitGuard.h"
#include "battle/StripsAway.h"
#include "battle/Map.h"
#include "data/HeroInfoManager2D.h"
#include "data/LevelStages.h"
#include "data/SkillManager2D.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "hero/BarSpread.h"
#include "frontend/SettingsWindow.h"
#include "knapsack/Knapsack.h"
#include "scenes/BattleBossBar.h"
#include "scenes/BattleCourse.h"
#include "scenes/BattleEnding.h"
#include "scenes/BattleHero.h"
#include "scenes/BattleKnapsack.h"
#include "scenes/BattleSkillTabs.h"
#include "scenes/BattleWindows.h"
#include "scenes/DropTemplates.h"
#include "scenes/FightLayout.h"
#include "scenes/SceneParts.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

using engine::Vector2;
namespace anchor = ui::anchor;

const engine::Font* Bold(engine::Scene& s) { return s.engine().resources.LoadFont("DejaVuSans-Bold"); }

// Makes the objects that do not need the director, so it can run before there is one.
void BuildWorld(engine::Scene& s) {
  engine::GameObject* cam = AddMainCamera(s);
  auto* lens = cam->GetComponent<engine::Camera>();
  lens->orthographicSize = fightlayout::kOrthographicSize;
  lens->lensShift = {0, fightlayout::kLensShiftY};
  cam->AddComponent<MainCamera>();

  // The street art was drawn for a 4.8-unit-high view: it grows with the view
  // and keeps its pavement under the band.
  engine::GameObject* map = s.CreateObject("Map");
  // A view 4.8 units high has a half height of 2.4, the measure used by orthographicSize, so the
  // quotient is the growth. The extra 2 % makes the street slightly larger than the view: a size
  // of 3 would give 3 / 2.4 * 1.02 = 1.275.
  const float grow = fightlayout::kOrthographicSize / 2.4f * 1.02f;
  map->transform().SetLocalScale({grow, grow, 1});
  // The same shift as the lens, so a change to the constant moves street and view together.
  map->transform().SetLocalPosition({0, fightlayout::kLensShiftY, 0});
  map->AddComponent<Map>();
  s.CreateObject("HeroInfoManager")->AddComponent<HeroInfoManager2D>();
  // SkillWindow2D looks skills up through SkillManager2D, so the manager has to be in the scene
  // before rows are added.
  s.CreateObject("SkillManager")->AddComponent<SkillManager2D>();
  s.CreateObject("Enemies");
  AddItemManager(s);
}

// The fight screen: clock, coins, combo counter, go arrows, boss banner, joystick.
void BuildFightScreen(engine::Scene& s, GameManager2D& gm) {
  engine::Canvas* canvas = engine::CreateCanvas(s, "UI");
  engine::Transform* root = &canvas->transform();
  // The enemies' bars (and the damage numbers) keep to the band the fight fills.
  engine::RectTransform* bars = ui::Stretched(s, "BarManager", root);
  bars->SetSizeDelta({0, -(fightlayout::kTopStrip + fightlayout::kBottomStrip)});
  bars->SetAnchoredPosition({0, (fightlayout::kBottomStrip - fightlayout::kTopStrip) / 2});
  bars->gameObject().AddComponent<BarSpread>();

  engine::Transform* fight = &ui::Stretched(s, "Fight", root)->transform();
  gm.fightGameObject = &fight->gameObject();

  // Top strip: clock in the middle, coins at the right before the pause button.
  gm.timeImage = ui::Picture(s, "timeImage", fight, anchor::Top, {-30, -28}, "ui/battle/clock");
  gm.timeImage->rectTransform().SetSize({42, 42});
  auto* warn = gm.timeImage->gameObject().AddComponent<engine::tween::TweenColor<engine::Image>>();
  warn->to = {1, 0.35f, 0.3f, 1};
  warn->duration = 0.6f;
  warn->ignoreTimeScale = false;
  warn->SetEnabled(false);
  gm.myTime_text = ui::Label(s, "time", fight, anchor::Top, {24, -28}, {64, 40}, 28, "0", engine::TextAnchor::MiddleLeft);
  gm.myTime_text->font = Bold(s);
  gm.myTime_text->outline = 1.5f;

  ui::Picture(s, "coinIcon", fight, anchor::TopRight, {-150, -30}, "ui/icon/coin")->rectTransform().SetSize({28, 28});
  gm.myMoney_text = ui::Label(s, "money", fight, anchor::TopRight, {-96, -30}, {76, 36}, 22, "0",
                              engine::TextAnchor::MiddleLeft);
  gm.myMoney_text->font = Bold(s);
  gm.myMoney_text->color = {1.0f, 0.88f, 0.35f, 1};
  gm.myMoney_text->outline = 1.5f;

  // The combo counter pops up from nothing on each hit, in the top strip
  // between the clock and the coins: the count over its caption, small
  // enough for a 4:3 window, and never over a fighter or an enemy's bar.
  engine::RectTransform* combo = ui::Element(s, "combo", fight, anchor::Top, {fightlayout::kComboAtX, -28}, {96, 48});
  combo->transform().SetLocalScale({0, 0, 1});
  engine::Image* caption = ui::Picture(s, "caption", &combo->transform(), anchor::Bottom, {0, 10}, "ui/battle/combo");
  caption->rectTransform().SetSize({60, 20});
  caption->SetRaycastTarget(false);
  gm._countText = ui::Label(s, "count", &combo->transform(), anchor::Top, {0, -16}, {96, 32}, 30, "0");
  gm._countText->font = Bold(s);
  gm._countText->color = {1.0f, 0.75f, 0.2f, 1};
  gm._countText->outline = 2;
  gm.hitTween = ui::PopIn(combo->gameObject(), {0, 0, 1}, {1, 1, 1}, 0.18f, true);

  // The go arrows sit in the bottom strip beside the controls, pointing the
  // way: where they stood at the edges of the fight they covered the very
  // enemies they pointed at. A small nudge toward their side catches the eye.
  auto arrow = [&](const char* name, engine::Vector2 at, engine::Vector2 pos, const char* picture, float nudge) {
    engine::RectTransform* holder = ui::Element(s, name, fight, at, pos, fightlayout::kGoArrowSize);
    engine::Image* image = ui::Picture(s, "picture", &holder->transform(), anchor::Centre, {0, 0}, picture);
    image->rectTransform().SetSize(fightlayout::kGoArrowSize);
    image->SetRaycastTarget(false);
    auto* bob = image->gameObject().AddComponent<engine::tween::TweenPosition>();
    bob->to = {nudge, 0, 0};
    bob->duration = 0.45f;
    bob->style = engine::tween::TweenStyle::PingPong;
    bob->ease = engine::tween::Ease::InOutSine;
    bob->ignoreTimeScale = false;
    return &holder->gameObject();
  };
  gm.goTips = {arrow("goRight", anchor::BottomRight, fightlayout::kGoRightAt, "ui/battle/go_right", 8),
               arrow("goLeft", anchor::BottomLeft, fightlayout::kGoLeftAt, "ui/battle/go_left", -8)};

  auto& res = s.engine().resources;
  // Bottom strip, left: the joystick, thumb-sized (92 px across).
  gm.myJoystick = engine::CreateJoystick(s, "myJoystick", fight, anchor::BottomLeft, {64, 50},
                                         res.LoadSprite("ui/joystick/base"), res.LoadSprite("ui/joystick/center"));
  gm.myJoystick->zoneRadius = 46;
  gm.myJoystick->touchSize = 20;
  gm.myJoystick->Update();
}

// The "WARNING" banner when the boss comes out: across the top strip, over
// the HUD and the boss bar, under the panels. In the middle of the screen it
// stood over the hero while the fight ran on.
void BuildBossWarning(engine::Scene& s, GameManager2D& gm, engine::Transform* root) {
  engine::Image* banner = ui::Picture(s, "bossWarn", root, anchor::Top, {0, -fightlayout::kTopStrip / 2}, "ui/battle/boss_warn");
  banner->SetRaycastTarget(false);
  gm.bossWarn = &banner->gameObject();
  const float fit = (fightlayout::kTopStrip - 12) / banner->rectTransform().size().y;
  gm.bossDiscoverBgTween = ui::PopIn(banner->gameObject(), {0.4f * fit, 0.4f * fit, 1}, {fit, fit, 1}, 0.35f, true);
  banner->transform().SetLocalScale({fit, fit, 1});
  gm.bossWarn->SetActive(false);
}

// The pause button and its panel: resume, restart, main menu, music and sound.
void BuildPausePanel(engine::Scene& s, GameManager2D& gm, engine::Transform* root, engine::Transform* fight) {
  engine::GameObject* panel = &ui::Stretched(s, "PausePanel", root)->gameObject();
  auto* dim = panel->AddComponent<engine::Image>();
  dim->color = {0, 0, 0, 0.55f};
  engine::Transform* box = &ui::Picture(s, "box", &panel->transform(), anchor::Centre, {0, 0}, "ui/panel/pause")->transform();
  engine::Button* resume = ui::Focus(ui::PictureButton(s, "resume", box, anchor::Centre, {0, 30}, "ui/btn/resume", [&gm, panel] {
    panel->SetActive(false);
    gm.OnPauseCloseClick();
  }));
  ui::Focus(ui::PictureButton(s, "restart", box, anchor::Centre, {0, -45}, "ui/btn/restart", [&gm] { gm.OnPasueRestartClick(); }));
  ui::Focus(ui::PictureButton(s, "home", box, anchor::Centre, {0, -120}, "ui/btn/home", [&gm] { gm.OnPauseMenuClick(); }));
  gm.musicToggle = ui::Focus(ui::PictureButton(s, "music", box, anchor::TopLeft, {60, -40}, "ui/btn/music_on",
                                               [&gm] { gm.OnToggleMusicClick(); }))
                       ->gameObject()
                       .GetComponent<engine::Image>();
  gm.soundToggle = ui::Focus(ui::PictureButton(s, "sound", box, anchor::TopRight, {-60, -40}, "ui/btn/sound_on",
                                               [&gm] { gm.OnToggleSoundClick(); }))
                       ->gameObject()
                       .GetComponent<engine::Image>();
  // Keys and pad: the focus starts on RESUME, and Escape (or the pause keys) resumes.
  auto* scope = panel->AddComponent<engine::FocusScope>();
  scope->firstFocus = &resume->gameObject();
  scope->cancelTarget = &resume->gameObject();
  panel->SetActive(false);
  gm.gameObject().AddComponent<QuitGuard>()->pausePanel = panel;
  engine::Button* pause = ui::PictureButton(s, "pause", fight, anchor::TopRight, {-30, -27}, "ui/btn/pause", [&gm, panel] {
    panel->SetActive(true);
    panel->transform().SetAsLastSibling();
    gm.OnPauseClick();
  });
  pause->gameObject().GetComponent<engine::RectTransform>()->SetSize({48, 48});
  auto* keys = gm.gameObject().AddComponent<FightKeys>();
  keys->pauseButton = pause;
  keys->pausePanel = scope;
  keys->resumeButton = resume;
  auto& res = s.engine().resources;
  gm.toggle_open = res.LoadSprite("ui/btn/music_on");
  gm.toggle_close = res.LoadSprite("ui/btn/music_off");
  gm.soundToggle_open = res.LoadSprite("ui/btn/sound_on");
  gm.soundToggle_close = res.LoadSprite("ui/btn/sound_off");
}

// The results panel grows into view when a fight ends; the fight screen's
// strips slide away meanwhile, the boss bar with the top one.
void BuildResultsPanel(engine::Scene& s, GameManager2D& gm, engine::Transform* root, engine::Transform* fight) {
  engine::Image* panel = ui::Picture(s, "ResultPanel", root, anchor::Centre, {0, -10}, "ui/result/panel");
  engine::Transform* p = &panel->transform();
  p->SetLocalScale({0, 0, 1});
  gm.mTween = ui::PopIn(panel->gameObject(), {0, 0, 1}, {1, 1, 1}, 0.45f, false);
  panel->gameObject().SetActive(false);  // until the fight ends
  gm.GameResultTitle = ui::Picture(s, "title", p, anchor::Top, {0, 10}, "ui/result/win");
  auto row = [&](const char* name, const char* caption, float y) {
    ui::Label(s, std::string(name) + "Caption", p, anchor::Centre, {-70, y}, {180, 40}, 24, caption,
              engine::TextAnchor::MiddleLeft);
    engine::Text* value = ui::Label(s, name, p, anchor::Centre, {110, y}, {120, 40}, 28, "0", engine::TextAnchor::MiddleRight);
    value->font = Bold(s);
    value->color = {1.0f, 0.85f, 0.3f, 1};
    return value;
  };
  gm.comboCount = row("comboCount", "Best combo", 40);
  gm.timeCount = row("timeCount", "Time left", 0);
  gm.coinCount = row("coinCount", "Coins", -40);
  // What the kills paid, small under the coins held.
  gm.coinEarned = ui::Label(s, "coinEarned", p, anchor::Centre, {110, -66}, {120, 20}, 16, "", engine::TextAnchor::MiddleRight);
  gm.coinEarned->color = {0.55f, 0.95f, 0.45f, 1};
  engine::Button* next = ui::Focus(
      ui::PictureButton(s, "continue", p, anchor::Bottom, {0, 50}, "ui/btn/next", [&gm] { gm.OnGaemResultContinueClick(); }));
  // It comes up by itself: a press meant for the last blow must not go on to the map.
  auto* scope = panel->gameObject().AddComponent<engine::FocusScope>();
  scope->firstFocus = &next->gameObject();
  scope->settleSeconds = 0.5f;
  auto& res = s.engine().resources;
  gm.continueImage = next->gameObject().GetComponent<engine::Image>();
  gm.nextSprite = res.LoadSprite("ui/btn/next");
  gm.backSprite = res.LoadSprite("ui/btn/back");
  gm.winTitleSprite = res.LoadSprite("ui/result/win");
  gm.loseTitleSprite = res.LoadSprite("ui/result/lose");
  gm.timeUpTitleSprite = res.LoadSprite("ui/result/timeup");

  // The strips leave the way they came: the top one up, the bottom one down,
  // neither crossing the fight or the panel.
  auto* away = fight->gameObject().AddComponent<StripsAway>();
  away->distance = fightlayout::kTopStrip + 20;
  away->duration = 0.35f;
  away->ease = engine::tween::Ease::InQuad;
  away->SetEnabled(false);
  if (engine::GameObject* bossBar = s.FindByPath("UI/BossBar")) away->others.emplace_back(bossBar);
  gm.GameUI = away;
}

void BuildBattle(engine::Scene& s) {
  BuildWorld(s);
  engine::GameObject* director = s.CreateObject("GameManager");
  auto* sound = director->AddComponent<engine::AudioSource>();
  sound->group = engine::AudioGroup::Effect;
  auto* music = director->AddComponent<engine::AudioSource>();
  music->group = engine::AudioGroup::Music;
  music->loop = true;

  auto* gm = director->AddComponent<GameManager2D>();
  director->AddComponent<HitFeel>();
  auto& res = s.engine().resources;
  gm->isTest = false;  // the desktop program attaches a host of its own
  gm->mapPrefab = &res.LoadTemplate("Prefabs/mapTile");
  // A level's mapId is its stage's number.
  for (const LevelStage& stage : kLevelStages) gm->mapSprites.push_back(res.LoadSprite(stage.background));
  for (const char* m : {"Music/battle_01", "Music/battle_02", "Music/battle_03", "Music/battle_boss"})
    gm->bgms.push_back(res.LoadClip(m));
  gm->readyGo = res.LoadClip("Sound/ui/ready_go");
  gm->_gameing = res.LoadClip("Music/revive");
  gm->_gameWin = res.LoadClip("Music/win");
  gm->_gameLose = res.LoadClip("Music/lose");
  gm->_soundSource = sound;
  gm->_bgmSource = music;
  gm->mEnemyParent = &s.Find("Enemies")->transform();
  BuildFightScreen(s, *gm);
  BuildBossBar(s, &s.Find("UI")->transform());
  BuildHero(s, *gm);
  engine::Transform* root = &s.Find("UI")->transform();
  BuildBossWarning(s, *gm, root);
  engine::Transform* fight = &s.Find("UI/Fight")->transform();
  BuildPausePanel(s, *gm, root, fight);
  BuildResultsPanel(s, *gm, root, fight);
  Knapsack* knapsack = BuildKnapsack(s, *gm, root, fight);
  BuildSkillTab(s, *knapsack->skillWindow);
  BuildShopTab(s, *knapsack->shopWindow);
  BuildBattleWindows(s, *gm, root);  // the notice box draws above the fight screen
  BuildCourse(s, *gm);  // the tutorial's overlay draws above the fight
  BuildEnding(s);       // the campaign's ending above everything

  // Keys and pad drive the panels; the fight screen keeps its keys to itself.
  engine::FocusNavigator* focus = AddFocusNavigator(s);
  SettingsWindow* settings = BuildSettings(s, root, focus);
  ui::Focus(SettingsButton(s, &s.FindByPath("UI/PausePanel/box")->transform(), anchor::Centre, {160, -120}, settings));
  auto* keys = director->GetComponent<FightKeys>();
  keys->navigator = focus;
  keys->knapsackButton = gm->knapsackButton;
  keys->knapsack = s.FindByPath("UI/Knapsack/frame/window")->GetComponent<engine::FocusScope>();
  keys->closeButton = s.FindByPath("UI/Knapsack/frame/window/close")->GetComponent<engine::Button>();
}

}  // namespace

engine::SceneDefinition BattleScene() {
  engine::SceneDefinition def;
  def.name = "Battle";
  def.build = BuildBattle;
  // Decoded while the loading bar runs, so the first fight frames do not wait
  // on them; the loading scene adds the art of the level's enemies and boss.
  // (The level's one background decodes at its first draw: reading all four
  // ahead kept three nobody drew for the whole fight.)
  // The hero's outline too, drawn when something stands in front of it:
  // ready before the first time, rather than decoded mid-fight.
  def.preload = {"hero", "hero_outline"};
  return def;
}

}  // namespace bandbrawl
