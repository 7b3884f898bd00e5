/*
 * Sets up a level in Awake, then runs the fight from Update: the clock, the spawns, the go arrows
 * and the combo. Awake checks the level and fills the map and enemy data; a problem found there is
 * kept in levelProblem_ and leads to AbandonLevel, which schedules a notice and the return to the
 * level select. Start comes later and takes over the shared profile. GameSetting::isGame is the
 * gate: while it is false, Update handles the knapsack button and nothing else.
 */
#include "battle/GameManager2D.h"

#include <algorithm>

#include "battle/Dialogue.h"
#include "battle/FightClock.h"
#include "battle/LevelCheck.h"
#include "battle/MainCamera.h"
#include "core/GameSetting.h"
#include "data/HeroInfoManager2D.h"
#include "data/XmlManager.h"
#include "data/XmlText.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

// Invoke and CancelInvoke name methods by these strings, as with "PlayReadyGo", so a rename must
// change both places. The spellings are part of the key.
void GameManager2D::BindMethods(engine::MethodTable<GameManager2D>& m) {
  m.Add("PlayReadyGo", &GameManager2D::PlayReadyGo);
  m.Add("HideBossWarn", &GameManager2D::HideBossWarn);
  m.Add("StartGame", &GameManager2D::StartGame);
  m.Add("OnRelive", &GameManager2D::OnRelive);
  m.Add("OnPauseClick", &GameManager2D::OnPauseClick);
  m.Add("OnPauseCloseClick", &GameManager2D::OnPauseCloseClick);
  m.Add("OnPasueRestartClick", &GameManager2D::OnPasueRestartClick);
  m.Add("OnPauseMenuClick", &GameManager2D::OnPauseMenuClick);
  m.Add("OnOpenKnapsackClick", &GameManager2D::OnOpenKnapsackClick);
  m.Add("OnCloseKnapsackClick", &GameManager2D::OnCloseKnapsackClick);
  m.Add("OnToggleMusicClick", &GameManager2D::OnToggleMusicClick);
  m.Add("OnToggleSoundClick", &GameManager2D::OnToggleSoundClick);
  m.Add("OnGaemResultContinueClick", &GameManager2D::OnGaemResultContinueClick);
  m.Add("OnReliveClick", &GameManager2D::OnReliveClick);
  m.Add("BackToLevelSelect", &GameManager2D::BackToLevelSelect);
  m.Add("ShowLevelProblem", &GameManager2D::ShowLevelProblem);
}

void GameManager2D::Awake() {
  share = this;
  GameSetting::isGame = false;
  curLevelId = GameSetting::curLevelId;
  if (engine::Camera* cam = engine::Camera::main(scene())) mCamera = &cam->transform();
  // A level the documents cannot describe is refused with its reason, never
  // left as a fight frozen halfway through its set-up.
  levelProblem_ = LevelProblem(curLevelId, mapSprites.size(), bgms.size());
  if (levelProblem_.empty()) {
    // InitMap throws when the Map object or the tile template is absent. Caught here, the failure
    // becomes levelProblem_ and the scene still comes up to show the notice.
    try {
      InitMap();
      InitEnemy();
      InitEnemySprites();
    } catch (const std::exception& e) {
      levelProblem_ = "level " + std::to_string(curLevelId) + ": " + e.what();
    }
  }
  if (!levelProblem_.empty()) AbandonLevel();
}

// InitMap may have opened the gate and scheduled the opening call before a later step threw, so
// both are undone here. With isGame false and the spawn list empty, no wave starts during the
// delay.
void GameManager2D::AbandonLevel() {
  engine::Log::Error("cannot play " + levelProblem_ + "; back to the level select");
  GameSetting::isGame = false;
  fightStopped_ = true;
  mSpawnDataList.clear();
  // No tutorial and no "ready, go" for a fight that will not start: only the notice.
  CancelInvoke("PlayReadyGo");
  isCourse = false;
  Invoke("ShowLevelProblem", 0);  // once the notice box has started
  Invoke("BackToLevelSelect", kAbandonDelay);
}

void GameManager2D::ShowLevelProblem() {
  if (Dialogue::share) Dialogue::share->Show(engine::Color{1, 0.25f, 0.25f, 1}, kUnplayableNotice);
}

void GameManager2D::BackToLevelSelect() { engine().scenes.LoadScene(GameSetting::level_select); }

// Start and OnCheckGoTips use these two pointers without a null check, so they have to be listed
// here.
void GameManager2D::RequiresOthers(engine::Requirements& r) {
  r("MainCamera::share", &MainCamera::share)("HeroInfoManager2D::share", &HeroInfoManager2D::share);
}

void GameManager2D::OnDestroy() {
  if (share == this) share = nullptr;
  // A slow motion cut short by leaving the scene must not slow the next one.
  if (slowMotions_ > 0) FightClock::End(time(), FightClock::SlowMotion);
  slowMotions_ = 0;
}

void GameManager2D::Start() {
  // Points at the shared record, not a copy, so changes made through heroInfo reach the profile
  // itself.
  heroInfo = &HeroInfoManager2D::share->heroInfo;
  myMoney = heroInfo->money;
  UpdateMoney();
  SetGoTips(0);
  GameSetting::isTest = isTest;
  if (!levelProblem_.empty()) {
    // The scene is wired after the set-up that found the problem.
    if (courseWindow) courseWindow->SetActive(false);
    if (courseBg) courseBg->SetActive(false);
  }
  // Progress that lives only in memory (an unwritable data folder), or a save
  // given up since the last fight: say so at once.
  if (levelProblem_.empty() && (XmlManager::TakeLostSave() || XmlManager::HasUnsavedChanges())) ShowUnsavedNotice();
}

void GameManager2D::Update() {
  // Stands before the gate so that the button also follows the hero's state while the fight is
  // stopped.
  if (knapsackButton) knapsackButton->interactable = !HeroDown();
  if (!GameSetting::isGame) return;
  TimerManager();
  // Five or more living enemies hold back the next spawn.
  if (mEnemyParent->childCount() <= 4 && !mSpawnDataList.empty()) EnemySpawn();
  OnCheckGoTips();
  OnCheckEnemySkill();
  // A combo ends after more than a second of game time without a hit; at the slow-motion scale of
  // 0.2 that is five real seconds. The best count is taken before hitCount is cleared: a combo of
  // 12 against a best of 9 leaves 12.
  if (isHit) {
    hitTimer += time().deltaTime;
    if (hitTimer > 1.0f) {
      hitTween->PlayReverse();
      if (hitCount > hitCount_max) hitCount_max = hitCount;
      isHit = false;
      hitTimer = 0;
      hitCount = 0;
    }
  }
}

// Opens the gate that InitMap leaves shut for a tutorial level.
void GameManager2D::StartGame() { GameSetting::isGame = true; }

void GameManager2D::PlayReadyGo() { PlaySound(readyGo); }

void GameManager2D::InitMap() {
  using namespace xmltext;
  // The loop does not stop at a match, so if two entries share a level id, the later one's map,
  // music and time hold.
  for (const auto& node : XmlManager::GetXml("MapInfo", "/Infos/Info")) {
    if (AttrInt(node, "levelId") != curLevelId) continue;
    const int time = AttrInt(node, "time");
    const int mapId = AttrInt(node, "mapId");
    const int music = AttrInt(node, "music");
    if (Attr(node, "course") == "1") {
      if (courseWindow) courseWindow->SetActive(true);
      GameSetting::isGame = false;
      if (fightGameObject) fightGameObject->SetActive(false);
      isCourse = true;
    } else {
      GameSetting::isGame = true;
      Invoke("PlayReadyGo", 0.5f);
      if (fightGameObject) fightGameObject->SetActive(true);
      if (courseWindow) courseWindow->SetActive(false);
      if (courseBg) courseBg->SetActive(false);
    }
    myMapId = mapId;
    myBgmId = music;
    myTime = time;
    timerTime = static_cast<float>(time);
  }

  engine::GameObject* map = scene().Find("Map");
  if (!map) throw std::runtime_error("the battle scene has no object named \"Map\"");
  // The number of pictures sets only the number of tiles; all of them show the level's one
  // picture. Four pictures and map id 2 give tiles at x = 0, 8.53, 17.06 and 25.59, each with
  // picture 2.
  for (size_t i = 0; i < mapSprites.size(); ++i) {
    if (!mapPrefab) throw std::runtime_error("no background tile template");
    engine::GameObject* tile =
        Instantiate(*mapPrefab, {static_cast<float>(i) * kTileWidth, 0, 0}, {}, &map->transform());
    // Laid along the map, so a map the scene scales keeps its tiles edge to edge.
    tile->transform().SetLocalPosition({static_cast<float>(i) * kTileWidth, 0, 0});
    tile->transform().SetLocalScale({1, 1, 1});
    if (auto* sr = tile->GetComponent<engine::SpriteRenderer>())
      sr->sprite = mapSprites.at(static_cast<size_t>(myMapId));
  }

  // A negative id turns into a huge size_t, so at() throws for it as for one past the end, and
  // Awake reports the level as unplayable.
  PlayBGM(bgms.at(static_cast<size_t>(myBgmId)), true);
  UpdateMusicState();
  UpdateSoundState();
}

// Counts in game time, so a stopped fight stops the clock. When it runs out, a living enemy means
// a loss and an empty field a win.
void GameManager2D::TimerManager() {
  timerTime -= time().deltaTime;
  if (timerTime <= 10)
    if (auto* warn = timeImage->GetComponent<engine::tween::TweenComponent>()) warn->PlayForward();
  if (timerTime <= 0) {
    timerTime = 0;
    if (mEnemyParent->childCount() >= 1)
      OnGameLose();
    else
      OnGameWin();
  }
  // The cast drops the fraction: 9.9 seconds reads 9, and the last second reads 0 while the fight
  // still runs.
  myTime_text->text = std::to_string(static_cast<int>(timerTime));
}

// 1 lights the first arrow, -1 the second and 0 neither; other values change nothing. The size
// check lets a shorter goTips list pass.
void GameManager2D::SetGoTips(int i) {
  auto show = [&](size_t k, bool on) {
    if (k < goTips.size()) goTips[k]->SetActive(on);
  };
  switch (i) {
    case 1: show(0, true); show(1, false); break;
    case -1: show(0, false); show(1, true); break;
    case 0: show(0, false); show(1, false); break;
    default: break;
  }
}

// Runs its check on every 50th call, so the pace follows the frame rate: a little under a second
// at 60 frames per second.
void GameManager2D::OnCheckGoTips() {
  ++countGo;
  if (countGo % 50 != 0) return;
  if (mEnemyParent->childCount() == 0) {
    SetGoTips(0);
    return;
  }
  const float c = mCamera ? mCamera->position().x : 0.0f;
  // A narrow window keeps enemies closer in; the arrow band never reaches
  // past that, or an enemy held at the edge could never stop the camera.
  const float reach = std::min(kArrowReach, MainCamera::share->ArenaHalfWidth());
  const float limit = MainCamera::share->MaxX();
  // Each enemy may overwrite what the one before it set, so the last to match a case decides. With
  // the camera at 10 and reach 4 the band is 6 to 14: an enemy at 3 stops the camera, while one at
  // 15 frees it unless the camera is already at its limit.
  for (engine::Transform* enemy : mEnemyParent->children()) {
    const float x = enemy->position().x;
    if (c - reach < x && x < c + reach) {
      SetGoTips(0);
    } else if (x < c - reach) {
      MainCamera::share->canGo = false;
      SetGoTips(-1);
    } else if (x > c + reach && c < limit) {
      MainCamera::share->canGo = true;
      SetGoTips(1);
    }
  }
}

// Calls may overlap. Two of them bring the count to 2; the first ResetTime to finish lowers it to
// 1 and keeps the slow motion, the second reaches 0 and ends the request.
void GameManager2D::SetSlowMotion(float t) {
  ++slowMotions_;
  FightClock::Begin(time(), FightClock::SlowMotion);
  StartCoroutine(ResetTime(t));
}

engine::Routine GameManager2D::ResetTime(float t) {
  co_await engine::WaitForSeconds{t};
  if (--slowMotions_ <= 0) {
    slowMotions_ = 0;
    FightClock::End(time(), FightClock::SlowMotion);
  }
}

void GameManager2D::SetJoystickEnabled(bool on) {
  myJoystick->SetEnabled(on);
}

void GameManager2D::DumpFields(engine::FieldWriter& f) const {
  f("isTest", isTest);
  f("isCourse", isCourse);
  f("curLevelId", curLevelId);
  f("myMapId", myMapId);
  f("myBgmId", myBgmId);
  f("mapSprites", static_cast<int>(mapSprites.size()));
  f("mSpawnDataList", static_cast<int>(mSpawnDataList.size()));
  std::vector<int> ids;
  for (auto& d : mSpawnDataList) ids.push_back(d.enemyId);
  f("spawnIds", ids);
  f("mEnemySpawnData.enemyId", mEnemySpawnData.enemyId);
  // The check lets the fields be dumped even when no enemy parent has been set.
  f("enemiesAlive", mEnemyParent ? mEnemyParent->childCount() : 0);
  f("mWait", mWait);
  f("timerWait", timerWait);
  f("countGo", countGo);
  f("countResult", countResult);
  f("myTime", myTime);
  f("timerTime", timerTime);
  f("myMoney", myMoney);
  f("isVedio", isVedio);
  f("isHit", isHit);
  f("hitTimer", hitTimer);
  f("hitCount", hitCount);
  f("hitCount_max", hitCount_max);
}
