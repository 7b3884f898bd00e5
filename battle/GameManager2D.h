#pragma once
// The director of the battle: reads the level's map entry and enemy list,
// lays the background, runs the clock and the waves, keeps the combo and the
// coins, ends the fight, and answers the pause, knapsack and audio controls.
#include <map>
#include <vector>

#include "battle/EnemySpawnData.h"
#include "data/HeroInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "hero/AnimaSprites.h"

class XmlTransaction;

class GameManager2D : public engine::Behaviour<GameManager2D> {
 public:
  static inline GameManager2D* share = nullptr;
  static void BindMethods(engine::MethodTable<GameManager2D>& m);

  // --- Scene values ---------------------------------------------------------
  bool isTest = true;
  bool isCourse = false;
  int curLevelId = 0;
  const engine::Template* mapPrefab = nullptr;
  SpriteArray mapSprites;
  int myMapId = 0;
  int myBgmId = 0;
  std::vector<const engine::AudioClip*> bgms;
  const engine::AudioClip* readyGo = nullptr;

  // --- Waves ------------------------------------------------------------------
  std::vector<EnemySpawnData> mSpawnDataList;
  std::vector<SpriteArray> _curLevelEnmeySpritesList;
  std::vector<int> _curLevelEnemyIdList;
  std::map<int, SpriteArray> _curLevelEnemySpritesDict;
  EnemySpawnData mEnemySpawnData;
  engine::Transform* mEnemyParent = nullptr;
  int mWait = 2;
  float timerWait = 0;
  engine::Transform* mCamera = nullptr;
  std::vector<engine::GameObject*> goTips;
  int countGo = 0;
  int countResult = 0;
  engine::Joystick* myJoystick = nullptr;
  /// The profile record; an empty one until the start step takes the shared one.
  HeroInfo* heroInfo = &emptyHeroInfo_;
  engine::AudioSource* _soundSource = nullptr;
  engine::AudioSource* _bgmSource = nullptr;
  engine::GameObject* bossWarn = nullptr;
  engine::tween::TweenComponent* bossDiscoverBgTween = nullptr;

  // --- Clock and coins ----------------------------------------------------------
  int myTime = 0;
  int myMoney = 0;
  float timerTime = 0;
  engine::Image* timeImage = nullptr;
  engine::Text* myTime_text = nullptr;
  engine::Text* myMoney_text = nullptr;
  engine::Text* myMoney_UI_text = nullptr;

  // --- Revive, tutorial, results ------------------------------------------------
  bool isVedio = false;
  engine::GameObject* showVedioWindow = nullptr;
  engine::Ref<engine::GameObject> courseWindow;
  engine::Ref<engine::GameObject> courseBg;
  engine::GameObject* fightGameObject = nullptr;
  engine::tween::TweenComponent* mTween = nullptr;
  engine::Image* GameResultTitle = nullptr;
  const engine::Sprite* winTitleSprite = nullptr;
  const engine::Sprite* loseTitleSprite = nullptr;
  engine::Text* comboCount = nullptr;
  engine::Text* timeCount = nullptr;
  engine::Text* coinCount = nullptr;
  const engine::AudioClip* _gameing = nullptr;
  const engine::AudioClip* _gameWin = nullptr;
  const engine::AudioClip* _gameLose = nullptr;
  engine::tween::TweenComponent* GameUI = nullptr;

  // --- Combo ----------------------------------------------------------------------
  engine::tween::TweenComponent* hitTween = nullptr;
  bool isHit = false;
  float hitTimer = 0;
  int hitCount = 0;
  int hitCount_max = 0;
  engine::Text* _countText = nullptr;

  // --- Switches ---------------------------------------------------------------------
  engine::Image* soundToggle = nullptr;
  engine::Image* musicToggle = nullptr;
  const engine::Sprite* toggle_open = nullptr;
  const engine::Sprite* toggle_close = nullptr;
  /// The sound switch's own pictures; without them it shows toggle_open/close too.
  const engine::Sprite* soundToggle_open = nullptr;
  const engine::Sprite* soundToggle_close = nullptr;

  /// Half-width of the band around the camera where enemies need no arrow.
  static constexpr float kArrowReach = 4.0f;
  /// The camera follows toward enemies on the right only below this x.
  static constexpr float kArrowCameraLimit = 17.0f;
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
  const SpriteArray* GetEnemySpeitesById(int enemyId) const;
  void EnemySpawn();
  void HideBossWarn();
  void OnCheckEnemySkill();

  // --- Results ---------------------------------------------------------------------------
  void AddHitCount();
  void AddMoney(int value);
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
  HeroInfo emptyHeroInfo_;
  // Set while the fight stands stopped by its end or the hero's death.
  bool fightStopped_ = false;
  std::string levelProblem_;
  static constexpr float kAbandonDelay = 3.0f;
  /// Stops a level that cannot be played and goes back after the notice.
  void AbandonLevel();
  void BackToLevelSelect();
  void ShowLevelProblem();
};
