/*
 * Builds the level-select screen from the levelLock document and answers the taps on it. Start
 * loads the document, has ShowLevel fill open_ and ids_ button by button, then ShowCleared works
 * out the marks from them, and last the progress and stage are derived. These vectors run parallel
 * to _maps, so one index means the same button throughout, and later taps read them instead of the
 * document. A tap on a locked level raises a bubble that Update takes down again.
 */
#include "frontend/SelectManager.h"

#include <algorithm>
#include <stdexcept>

#include "battle/MessageToJava.h"
#include "core/GameSetting.h"
#include "data/LevelLock.h"
#include "data/LevelStages.h"
#include "data/XmlText.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Button.h"

namespace {
// How far above a locked level's middle its bubble sits.
constexpr float kTipAbove = 62;
}  // namespace

// The strings are the names these methods are called by, as Start does with Invoke and "ShowAd",
// so a changed string must change at its callers too.
void SelectManager::BindMethods(engine::MethodTable<SelectManager>& m) {
  m.Add("ShowAd", &SelectManager::ShowAd);
  m.Add("OnBackClick", &SelectManager::OnBackClick);
  m.Add("OnMoreClick", &SelectManager::OnMoreClick);
  m.Add("HideIOSMore", &SelectManager::HideIOSMore);
}

void SelectManager::Start() {
  namespace tw = engine::tween;
  GameSetting::isTest = false;
  if (GameSetting::isMusic)
    _audioSource->Play();
  else
    _audioSource->Stop();

  levelList = LevelLock::Load();
  myXmlList = XmlManager::GetXml(LevelLock::kDoc, LevelLock::kPath);
  won_.clear();
  // The win marks are matched to the buttons by position alone, so the elements must stand in the
  // same order as levelList.
  for (const pugi::xml_node& node : myXmlList) won_.push_back(xmltext::Attr(node, "clear") == "1");

  // Both are reset to "locked, no id" first, because ShowLevel returns early for a level it can't
  // open and leaves these values standing.
  open_.assign(_maps.size(), false);
  ids_.assign(_maps.size(), -1);
  for (size_t i = 0; i < _maps.size(); ++i) ShowLevel(i);
  ShowCleared();

  progress_ = 0;
  // The last open level with a locked one after it decides. With nine buttons and the first four
  // open, i = 0 to 2 set progress_ to 8, then i = 3 finds its neighbour locked, pulses and sets 3.
  // With all nine open nothing pulses and progress_ stays 8.
  for (size_t i = 0; i + 1 < _maps.size(); ++i) {
    if (!Open(i)) continue;
    if (Open(i + 1)) {
      moreBtn->sprite = moreSprite;
      progress_ = static_cast<int>(_maps.size()) - 1;
    } else {
      tw::DOScale(_maps[i]->transform(), 1.1f, 0.2f).SetLoops(-1, tw::LoopType::Yoyo).SetUpdate(true);
      progress_ = static_cast<int>(i);
    }
  }

  stage_ = StageOfLevel(progress_);
  if (!_stageBtn.empty()) {
    // A screen with fewer stages than the progress reaches lights what it has.
    const int last = std::min({stage_, static_cast<int>(_stageBtn.size()) - 1, static_cast<int>(_fightBtn.size()) - 1});
    // With no fight buttons last is -1, so neither this loop nor the blink below touches an
    // element.
    for (int k = 0; k <= last; ++k) {
      _stageBtn[k]->SetEnabled(true);
      _fightBtn[k]->SetActive(true);
      _stageBtn[k]->color = engine::Color::white();
    }
    if (last >= 0) {
      if (engine::Transform* image = _fightBtn[last]->transform().Find("Image")) {
        if (auto* pulse = image->gameObject().GetComponent<engine::tween::TweenComponent>()) pulse->PlayForward();
        if (auto* picture = image->gameObject().GetComponent<engine::Image>())
          tw::DOColor(*picture, engine::Color{1, 0, 0, 1}, 0.3f).SetLoops(-1, tw::LoopType::Yoyo).SetUpdate(true);
      }
    }
  }
  // The range check also covers a screen without buttons, where progress_ is 0 but there is no
  // element 0.
  if (focusScope && progress_ >= 0 && progress_ < static_cast<int>(_maps.size()))
    focusScope->firstFocus = &_maps[static_cast<size_t>(progress_)]->gameObject();
  Invoke("ShowAd", 0.2f);
}

void SelectManager::ShowLevel(size_t i) {
  LevelEvent* map = _maps[i];
  auto* button = map->GetComponent<engine::Button>();
  if (i >= levelList.size()) {
    // A level of the screen the document lost: said, and shown locked.
    engine::Log::Error(engine::Log::Str("levelLock has no entry for the level-select button ", i, "; shown locked"));
    if (button) button->interactable = false;
    return;
  }
  map->level = levelList[i];
  if (i < levelNames.size() && levelNames[i]) levelNames[i]->text = levelList[i].Name;
  int id = 0;
  try {
    id = xmltext::ToInt(levelList[i].ID);
  } catch (const std::exception&) {
    engine::Log::Warning(engine::Log::Str("levelLock: id \"", levelList[i].ID, "\" is not a number; shown locked"));
    if (button) button->interactable = false;
    return;
  }
  // Stored before the lock is looked at: a locked level needs its id too, for OnLockedLevelClick
  // to find the level that opens it.
  ids_[i] = id;
  if (!levelList[i].UnLock) {
    if (button) button->interactable = false;
    return;
  }
  open_[i] = true;
  if (button) button->interactable = true;
  if (auto* image = map->GetComponent<engine::Image>()) {
    // Ids, not button positions, choose the picture; 2, 5, 8 and any id outside both lists take
    // the third.
    if (id == 0 || id == 3 || id == 6 || id == 9)
      image->sprite = level1UnLock;
    else if (id == 1 || id == 4 || id == 7 || id == 10)
      image->sprite = level2UnLock;
    else
      image->sprite = level3UnLock;
  }
}

bool SelectManager::Open(size_t i) const { return i < open_.size() && open_[i]; }

// Won: marked so by the win, or the level its win opens is open.
void SelectManager::ShowCleared() {
  cleared_.assign(_maps.size(), false);
  for (size_t i = 0; i < _maps.size(); ++i) {
    if (!Open(i)) continue;
    bool won = i < won_.size() && won_[i];
    // The next level is sought by id, not by position: an open level with id 5 proves the one with
    // id 4 won. The highest id has no successor, so only clear="1" can mark it.
    for (size_t j = 0; j < _maps.size() && !won; ++j) won = Open(j) && ids_[j] == ids_[i] + 1;
    cleared_[i] = won;
    if (i < clearedMarks.size() && clearedMarks[i]) clearedMarks[i]->SetActive(won);
  }
}

void SelectManager::OnLockedLevelClick(int i) {
  if (i < 0 || static_cast<size_t>(i) >= _maps.size() || Open(static_cast<size_t>(i))) return;
  namespace tw = engine::tween;
  engine::Transform& level = _maps[static_cast<size_t>(i)]->transform();
  // Without this a second tap would start a new shake from a displaced position and leave the
  // level off its place.
  tw::DOKill(level, true);  // a shake under way ends where it began
  engine::Transform* marks = level.Find("rattle");
  engine::GameObject* rattle = marks ? &marks->gameObject() : nullptr;
  if (rattle) rattle->SetActive(true);
  tw::DOShakePosition(level, 0.45f, 7, 28).SetUpdate(true).OnComplete([rattle] {
    if (rattle) rattle->SetActive(false);
  });
  if (lockedSound && GameSetting::isSound) engine::PlayClipAtPoint(engine(), lockedSound, transform().position());
  if (!lockedTip || !lockedTipText) return;
  // The win that opens it: the level whose id is one lower.
  std::string opener;
  // A level with id 5 looks for id 4 and names it. One without a number id finds no opener and
  // gets the general sentence below.
  for (size_t j = 0; j < levelList.size() && j < ids_.size(); ++j)
    if (ids_[static_cast<size_t>(i)] >= 0 && ids_[j] == ids_[static_cast<size_t>(i)] - 1) opener = levelList[j].Name;
  lockedTipText->text = opener.empty() ? std::string("Win the level before it first") : "Win " + opener + " first";
  auto* levelRect = level.gameObject().GetComponent<engine::RectTransform>();
  auto* tipRect = lockedTip->GetComponent<engine::RectTransform>();
  if (levelRect && tipRect) {
    // The level's anchored position is reused for the bubble, so both need the same parent space
    // and anchors to line up. A level at y = 100 puts the bubble at 162.
    const engine::Vector2 at = levelRect->anchoredPosition();
    tipRect->SetAnchoredPosition({at.x, at.y + kTipAbove});
  }
  lockedTip->transform().SetAsLastSibling();
  lockedTip->SetActive(true);
  // Another tap starts the count anew for the moved bubble. lockedTipSeconds must be above zero,
  // since Update skips a count of zero and would leave the bubble up.
  tipLeft_ = lockedTipSeconds;
}

void SelectManager::Update() {
  if (tipLeft_ <= 0) return;
  tipLeft_ -= time().unscaledDeltaTime;
  if (tipLeft_ <= 0 && lockedTip) lockedTip->SetActive(false);
}

void SelectManager::ShowAd() { MessageToJava::StartButtonToJava(); }

void SelectManager::OnBackClick() { engine().scenes.LoadScene(GameSetting::level_mainMenu); }

void SelectManager::OnMoreClick() { MessageToJava::MoreGame2ToJava(); }

void SelectManager::OnFightClick(int stage) {
  const int first = kLevelsPerStage * stage;
  // Walks down from the stage's last button, cut to the row's end, so the newest open level is met
  // first. If a stage holds three levels, stage 1 tries 5, 4, 3 and plays 4 when 5 is locked. A
  // stage with none open does nothing.
  for (int i = std::min(first + kLevelsPerStage - 1, static_cast<int>(_maps.size()) - 1); i >= first && i >= 0; --i)
    if (Open(static_cast<size_t>(i))) {
      _maps[i]->OnClick();
      return;
    }
}

void SelectManager::HideIOSMore() {
  iosMore->SetActive(false);
}

void SelectManager::DumpFields(engine::FieldWriter& f) const {
  f("levelList", static_cast<int>(levelList.size()));
  f("progress", progress_);
  f("stage", stage_);
  f("moreBtn", moreBtn && moreBtn->sprite ? moreBtn->sprite->path : std::string());
  int won = 0;
  for (bool c : cleared_) won += c ? 1 : 0;
  f("cleared", won);
  f("lockedTip", lockedTip && lockedTip->activeSelf() && lockedTipText ? lockedTipText->text : std::string());
}
