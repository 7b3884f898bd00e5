#pragma once
// The level-select screen: reads "levelLock" each time it is entered, opens
// the buttons of open levels with a picture by their place in the stage,
// pulses the last open level, lights the stages up to the current one and
// blinks its fight button.
//
// A document shorter than the row of buttons leaves the extra buttons
// locked, and a level whose id is not a number stays locked; the rest of the
// screen is still built.
//
// A level won carries a mark: its element has clear="1" (the win writes it),
// or the level after it is open (wins from before the mark was kept). A tap
// on a locked level shakes it, rattles its padlock and says which win opens it.
#include <vector>

#include "data/Level.h"
#include "data/XmlManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/LevelEvent.h"

class SelectManager : public engine::Behaviour<SelectManager> {
 public:
  static void BindMethods(engine::MethodTable<SelectManager>& m);
  static void Requires(engine::Requirements& r) {
    r("_audioSource", &SelectManager::_audioSource)("moreBtn", &SelectManager::moreBtn)
        ("moreSprite", &SelectManager::moreSprite)("iosMore", &SelectManager::iosMore)
        ("level1UnLock", &SelectManager::level1UnLock)("level2UnLock", &SelectManager::level2UnLock)
        ("level3UnLock", &SelectManager::level3UnLock);
  }

  engine::AudioSource* _audioSource = nullptr;
  XmlNodeList myXmlList;
  std::vector<LevelEvent*> _maps;
  std::vector<engine::Image*> _stageBtn;
  /// Each has a child "Image" with a tween component and an image.
  std::vector<engine::GameObject*> _fightBtn;
  const engine::Sprite* moreSprite = nullptr;
  engine::Image* moreBtn = nullptr;
  std::vector<Level> levelList;
  std::vector<engine::Vector2> bgPos;
  engine::RectTransform* bg = nullptr;
  const engine::Sprite* level1UnLock = nullptr;
  const engine::Sprite* level1Lock = nullptr;
  const engine::Sprite* level2UnLock = nullptr;
  const engine::Sprite* level2Lock = nullptr;
  const engine::Sprite* level3UnLock = nullptr;
  const engine::Sprite* level3Lock = nullptr;
  engine::GameObject* iosMore = nullptr;
  /// A label per level button, same order, for the level's name (may be empty).
  std::vector<engine::Text*> levelNames;
  /// A mark per level button, same order, shown on a level won.
  std::vector<engine::GameObject*> clearedMarks;
  /// The bubble over a locked level that was tapped, and its text.
  engine::GameObject* lockedTip = nullptr;
  engine::Text* lockedTipText = nullptr;
  /// Played when a locked level is tapped.
  const engine::AudioClip* lockedSound = nullptr;
  /// Real seconds the bubble stays up.
  float lockedTipSeconds = 2.0f;
  /// The screen's keyboard and pad focus, which starts on the newest open level (may be unset).
  engine::FocusScope* focusScope = nullptr;

  void Start() override;
  void Update() override;

  void ShowAd();
  void OnBackClick();
  void OnMoreClick();
  void HideIOSMore();
  /// The stage's fight button: plays the stage's newest open level.
  void OnFightClick(int stage);
  /// A press on level button `i`: a locked level shakes and says which win
  /// opens it; an open one is left to its own button.
  void OnLockedLevelClick(int i);
  /// Level button `i` shows the mark of a level won.
  bool cleared(size_t i) const { return i < cleared_.size() && cleared_[i]; }

  /// The index of the last open level (the final index once two neighbours are open).
  int progressIndex() const { return progress_; }
  /// The stage that holds the progress index.
  int currentStage() const { return stage_; }

  void DumpFields(engine::FieldWriter& f) const override;

 private:
  bool Open(size_t i) const;
  void ShowLevel(size_t i);
  void ShowCleared();
  int progress_ = 0;
  int stage_ = 0;
  std::vector<bool> open_;     // shown open: unlocked and a number id
  std::vector<int> ids_;       // the level's id, or -1 when it is not a number
  std::vector<bool> won_;      // its element says clear="1"
  std::vector<bool> cleared_;  // shown with the mark
  float tipLeft_ = 0;          // real seconds the bubble has left
};
