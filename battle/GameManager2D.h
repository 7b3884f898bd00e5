#pragma once
// The director of the battle: reads the level's map entry and enemy list,
// lays the background, runs the clock and the waves, keeps the combo and the
// coins, ends the fight, and answers the pause, knapsack and audio controls.
#include <map>
#include <vector>

#include "battle/DirectorLinks.h"
#include "battle/EnemySpawnData.h"
#include "data/HeroInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

class XmlTransaction;

class GameManager2D : public engine::Behaviour<GameManager2D> {
 public:
  /// The battle's director; nullptr outside a battle.
  static inline GameManager2D* share = nullptr;
  static void BindMethods(engine::MethodTable<GameManager2D>& m);
  /// What the fight cannot run without. The creation step already uses the
  /// audio sources, the switches and the fight screen (before this list is
  /// checked), so it keeps its guards on them; the tutorial overlay is optional.
  static void Requires(engine::Requirements& r) {
    using G = GameManager2D;
    r("_soundSource", &G::_soundSource)("_bgmSource", &G::_bgmSource)("musicToggle", &G::musicToggle)
        ("soundToggle", &G::soundToggle)("toggle_open", &G::toggle_open)("toggle_close", &G::toggle_close)
        ("fightGameObject", &G::fightGameObject)("mapPrefab", &G::mapPrefab)("mEnemyParent", &G::mEnemyParent)("goTips", &G::goTips)("myJoystick", &G::myJoystick)
        ("bossWarn", &G::bossWarn)("bossDiscoverBgTween", &G::bossDiscoverBgTween)("timeImage", &G::timeImage)
        ("myTime_text", &G::myTime_text)("myMoney_text", &G::myMoney_text)("myMoney_UI_text", &G::myMoney_UI_text)
        ("showVedioWindow", &G::showVedioWindow)("mTween", &G::mTween)("GameResultTitle", &G::GameResultTitle)
        ("winTitleSprite", &G::winTitleSprite)("loseTitleSprite", &G::loseTitleSprite)("comboCount", &G::comboCount)
        ("timeCount", &G::timeCount)("coinCount", &G::coinCount)("GameUI", &G::GameUI)("hitTween", &G::hitTween)
        ("_countText", &G::_countText);
    RequiresOthers(r);
  }
  /// The singletons the fight reads: the camera it steers and the profile's owner.
  static void RequiresOthers(engine::Requirements& r);

  // --- Scene values ---------------------------------------------------------
  /// Copied into GameSetting::isTest when first enabled.
  bool isTest = true;
  /// The level runs the tutorial.
  bool isCourse = false;
  /// The level being fought, copied from GameSetting::curLevelId at creation.
  int curLevelId = 0;
  /// One background tile, carrying a sprite renderer.
  const engine::Template* mapPrefab = nullptr;
  /// Background pictures; as many tiles are laid as there are pictures.
  engine::SpriteArray mapSprites;
  /// Index into mapSprites of the level's picture.
  int myMapId = 0;
  /// Index into bgms of the level's music.
  int myBgmId = 0;
  /// Battle music.
  std::vector<const engine::AudioClip*> bgms;
  /// The call at the start of an ordinary level.
  const engine::AudioClip* readyGo = nullptr;

  // --- Waves ------------------------------------------------------------------
  /// Entries not spawned yet, in document order.
  std::vector<EnemySpawnData> mSpawnDataList;
  /// Preloaded enemy sprite sets, in order of first appearance.
  std::vector<engine::SpriteArray> _curLevelEnmeySpritesList;
  /// The distinct ordinary enemy ids of the level.
  std::vector<int> _curLevelEnemyIdList;
  /// Preloaded sprite sets by enemy id.
  std::map<int, engine::SpriteArray> _curLevelEnemySpritesDict;
  /// The entry spawned last.
  EnemySpawnData mEnemySpawnData;
  /// Parent of every living enemy: its child count is the number alive.
  engine::Transform* mEnemyParent = nullptr;
  /// Seconds between two spawns: 2, then 15 once the boss is out.
  int mWait = 2;
  /// Seconds since the last spawn.
  float timerWait = 0;
  /// The main camera's transform.
  engine::Transform* mCamera = nullptr;
  /// The go arrows: 0 while enemies wait to the right, 1 to the left.
  std::vector<engine::GameObject*> goTips;
  /// Frames counted for the arrow check.
  int countGo = 0;
  /// Frames counted for the cleared-field check.
  int countResult = 0;
  /// Disabled while the fight stands still.
  engine::Joystick* myJoystick = nullptr;
  /// The profile record; an empty one until the start step takes the shared one.
  HeroInfo* heroInfo = &emptyHeroInfo_;
  /// Plays the sound effects.
  engine::AudioSource* _soundSource = nullptr;
  /// Plays the music.
  engine::AudioSource* _bgmSource = nullptr;
  /// The boss warning banner.
  engine::GameObject* bossWarn = nullptr;
  /// Played with the boss warning.
  engine::tween::TweenComponent* bossDiscoverBgTween = nullptr;

  // --- Clock and coins ----------------------------------------------------------
  /// The level's time in seconds.
  int myTime = 0;
  /// Coins owned, as shown on screen.
  int myMoney = 0;
  /// Seconds left on the clock.
  float timerTime = 0;
  /// The clock picture; its tween is the ten-second warning.
  engine::Image* timeImage = nullptr;
  /// Seconds left, whole.
  engine::Text* myTime_text = nullptr;
  /// Coins on the fight screen.
  engine::Text* myMoney_text = nullptr;
  /// A second display of the coins.
  engine::Text* myMoney_UI_text = nullptr;

  // --- Revive, tutorial, results ------------------------------------------------
  /// The hero has been revived once in this fight.
  bool isVedio = false;
  /// The revive window.
  engine::GameObject* showVedioWindow = nullptr;
  /// The tutorial overlay.
  engine::Ref<engine::GameObject> courseWindow;
  /// Background of the tutorial overlay.
  engine::Ref<engine::GameObject> courseBg;
  /// The fight's controls and display, hidden during the tutorial.
  engine::GameObject* fightGameObject = nullptr;
  /// Shows the results panel.
  engine::tween::TweenComponent* mTween = nullptr;
  /// Title of the results panel.
  engine::Image* GameResultTitle = nullptr;
  /// Title picture of a win.
  const engine::Sprite* winTitleSprite = nullptr;
  /// Title picture of a loss.
  const engine::Sprite* loseTitleSprite = nullptr;
  /// Results panel: best combo.
  engine::Text* comboCount = nullptr;
  /// Results panel: seconds left.
  engine::Text* timeCount = nullptr;
  /// Results panel: coins held.
  engine::Text* coinCount = nullptr;
  /// Results panel, under the coins: what the kills paid in this fight ("+129"),
  /// empty when they paid nothing. Optional.
  engine::Text* coinEarned = nullptr;
  /// Music after a revive.
  const engine::AudioClip* _gameing = nullptr;
  /// Music of a win.
  const engine::AudioClip* _gameWin = nullptr;
  /// Music of a loss.
  const engine::AudioClip* _gameLose = nullptr;
  /// Forward when the fight stops for results or revive, backward when it resumes.
  engine::tween::TweenComponent* GameUI = nullptr;
  /// The knapsack button: off while the hero dies or lies dead. Optional.
  engine::Button* knapsackButton = nullptr;
  /// The results panel's continue button: "next" after a win, "back" after a loss.
  engine::Image* continueImage = nullptr;
  const engine::Sprite* nextSprite = nullptr;
  const engine::Sprite* backSprite = nullptr;

  // --- Combo ----------------------------------------------------------------------
  /// Shows the combo counter.
  engine::tween::TweenComponent* hitTween = nullptr;
  /// A combo is running.
  bool isHit = false;
  /// Seconds since the running combo's last hit.
  float hitTimer = 0;
  /// Hits in the running combo.
  int hitCount = 0;
  /// Best combo of this fight.
  int hitCount_max = 0;
  /// The combo counter.
  engine::Text* _countText = nullptr;

  // --- Above the director (set by the scene; a director test may have none) ---------
  /// The hero the revive stands up again, and whose death holds the knapsack.
  engine::Ref<FightHero> hero;
  /// The potion pack: saved as the fight is left, given the tutorial's potion.
  engine::Ref<FightPack> pack;
  /// The attribute window: its unconfirmed points' coins are saved as owned.
  engine::Ref<PendingPoints> attrPoints;

  // --- Switches ---------------------------------------------------------------------
  /// The sound switch button.
  engine::Image* soundToggle = nullptr;
  /// The music switch button.
  engine::Image* musicToggle = nullptr;
  /// Picture of a switch that is on.
  const engine::Sprite* toggle_open = nullptr;
  /// Picture of a switch that is off.
  const engine::Sprite* toggle_close = nullptr;
  /// The sound switch's picture when on; without it, toggle_open.
  const engine::Sprite* soundToggle_open = nullptr;
  /// The sound switch's picture when off; without it, toggle_close.
  const engine::Sprite* soundToggle_close = nullptr;

  /// Half-width of the band around the camera where enemies need no arrow.
  static constexpr float kArrowReach = 4.0f;
  /// Distance between two background tiles.
  static constexpr float kTileWidth = 8.53f;

  // --- Lifecycle --------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  // --- The fight (director) ---------------------------------------------------------
  void StartGame();
  void PlayReadyGo();
  void InitMap();
  void TimerManager();
  void OnCheckGoTips();
  void SetGoTips(int i);
  void SetSlowMotion(float time);
  engine::Routine ResetTime(float time);

  // --- Waves ---------------------------------------------------------------------------
  void InitEnemy();
  void InitEnemySprites();
  /// nullptr when that id has no preloaded set.
  const engine::SpriteArray* GetEnemySpeitesById(int enemyId) const;
  void EnemySpawn();
  void HideBossWarn();
  void OnCheckEnemySkill();

  // --- Results ---------------------------------------------------------------------------
  void AddHitCount();
  void AddMoney(int value);
  /// A kill's coins: added as AddMoney does, and counted for the results.
  void EarnMoney(int value);
  void CostMoney(int value);
  void UpdateMoney();
  void SaveMyMoneyToXml();
  void SaveMyMoneyToXml(XmlTransaction& t);
  /// Coins, profile and (outside a tutorial) the pack, as parts of one commit:
  /// what leaving the battle saves.
  void SaveProgress(XmlTransaction& t);
  /// SaveProgress committed; the player hears when it could not be written.
  void SaveProgress();
  void SetLevelState(int levelId, bool isLock);
  void SetLevelState(XmlTransaction& t, int levelId, bool isLock);
  /// Commits the end of a fight (the unlock on a win, then SaveProgress) as one.
  void SaveFightResult(bool won);
  /// Tells the player that progress lives only in memory for now.
  void ShowUnsavedNotice();
  static inline const char* kUnsavedNotice = "Progress could not be saved!";
  static inline const char* kUnplayableNotice = "This level cannot be played!";
  /// Why this level cannot be played ("" when it can).
  const std::string& levelProblem() const { return levelProblem_; }
  /// The fight has ended (won, lost, or the hero lies dead): no more steering.
  bool fightStopped() const { return fightStopped_; }
  void OnGameWin();
  void OnGameLose();
  void OnGaemResultContinueClick();
  /// The hero's death sequence has ended: offer the revive, or lose a second time.
  void OnHeroDie();
  /// The revive button: the hero stands again and the clock gains half the level's time.
  void OnReliveClick();
  void OnRelive(std::string key);

  // --- Pause, knapsack, audio -----------------------------------------------------------
  void OnPauseClick();
  void OnPauseCloseClick();
  void OnPasueRestartClick();
  void OnPauseMenuClick();
  void OnOpenKnapsackClick();
  /// The hero is dying or dead and not revived: no knapsack, no potions.
  static bool HeroDown();
  void OnCloseKnapsackClick();
  void OnToggleMusicClick();
  void OnToggleSoundClick();
  void PlayBGM(const engine::AudioClip* clip, bool isLoop);
  /// Any component's sound effect, through the director's source; silent while sound is off.
  static void PlaySound(const engine::AudioClip* sound);
  void UpdateMusicState();
  void UpdateSoundState();

 private:
  void SetJoystickEnabled(bool on);
  const engine::Sprite* SoundPicture(bool on) const;
  void ShowResults(const engine::Sprite* title);
  void ShowResultCounts();
  HeroInfo emptyHeroInfo_;
  // Coins paid by kills in this fight, which the results show: spending in
  // the knapsack does not make them fewer.
  long long earnedMoney_ = 0;
  // Slow motions under way: the last one to end gives the clock back.
  int slowMotions_ = 0;
  // Set while the fight stands stopped by its end or the hero's death.
  bool fightStopped_ = false;
  std::string levelProblem_;
  static constexpr float kAbandonDelay = 3.0f;
  /// Stops a level that cannot be played and goes back after the notice.
  void AbandonLevel();
  void BackToLevelSelect();
  void ShowLevelProblem();
};
