/*
 * Shows load progress while the next scene is prepared. Start launches loadScene, which stores the
 * operation in async with activation held back; Update then moves the bar towards its progress and
 * releases activation once the bar is full. A separate routine animates the label.
 */
#include "frontend/Loading.h"

#include <algorithm>

#include "core/GameSetting.h"
#include "data/XmlManager.h"
#include "data/XmlText.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

void Loading::Start() {
  _nowprocess = 0;
  StartCoroutine(loadScene());
  if (loadingText) StartCoroutine(changeLoadText1());
}

void Loading::Update() {
  if (!async) return;
  if (StepBar(async->progress())) async->allowSceneActivation = true;
}

bool Loading::StepBar(float progress) {
  // From 0.9 up the target is already 100, so the bar can fill before the load reports 1; below
  // that, 0.5 gives 50.
  const unsigned int target = progress >= 0.9f ? 100u : static_cast<unsigned int>(progress * 100);
  // One point per call at most, so filling from 0 takes at least 100 frames however fast the load
  // is, and the bar never runs backwards.
  if (_nowprocess < target) ++_nowprocess;
  processBar->SetFillAmount(static_cast<float>(_nowprocess) / 100.0f);
  return _nowprocess == 100;
}

engine::Routine Loading::loadScene() {
  int next = GameSetting::NextSceneId;
  // Loading ourselves, or a scene that does not exist, would hold the player here forever.
  if (next == GameSetting::level_loading || !engine().scenes.Has(next)) {
    engine::Log::Warning(engine::Log::Str("loading: no scene ", next, " to go to; back to the main menu"));
    next = GameSetting::level_mainMenu;
  }
  async = engine().scenes.LoadSceneAsync(next);
  // Set before the first wait below, so the scene cannot take over until Update sees a full bar.
  async->allowSceneActivation = false;
  if (next == GameSetting::level_play)
    for (const std::string& art : LevelArt(GameSetting::curLevelId)) async->AddPreload(art);
  auto op = async;
  while (!op->isDone()) co_await engine::NextFrame{};
}

std::vector<std::string> Loading::LevelArt(int level) {
  std::vector<std::string> art;
  for (const auto& node : XmlManager::GetXml("EnemyList", "/Infos/level" + std::to_string(level) + "/Info")) {
    const int id = xmltext::AttrInt(node, "enemyId");
    // The id picks the folder: 2001 gives "boss/2001", while 2000 still gives "enemy/2000".
    const std::string folder = (id > 2000 ? "boss/" : "enemy/") + std::to_string(id);
    // Enemies listed several times are kept once, in order of first appearance; ids of 0 or less
    // are dropped.
    if (id > 0 && std::find(art.begin(), art.end(), folder) == art.end()) art.push_back(folder);
  }
  return art;
}

// One routine that goes round, rather than one that starts itself again:
// the same dots, and clang does not mistake it for endless recursion.
engine::Routine Loading::changeLoadText1() {
  // Start runs this only when loadingText is set, as it is used unchecked here. One round lasts
  // 0.1 + 0.2 + 0.3 + 0.4 = 1 second.
  for (;;) {
    co_await engine::WaitForSeconds{0.1f};
    loadingText->text = "Loading.";
    co_await engine::WaitForSeconds{0.2f};
    loadingText->text = "Loading..";
    co_await engine::WaitForSeconds{0.3f};
    loadingText->text = "Loading...";
    co_await engine::WaitForSeconds{0.4f};
  }
}

void Loading::DumpFields(engine::FieldWriter& f) const {
  f("_nowprocess", static_cast<int>(_nowprocess));
  f("progress", async ? async->progress() : 0.0f);
  f("processBar", processBar);
  f("loadingText", loadingText);
}
