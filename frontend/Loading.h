#pragma once
// The loading scene: loads GameSetting::NextSceneId in the background, fills
// the bar one percent per frame (never ahead of the load) and switches once
// the bar is full, so even a ready load shows a full bar first. Before a
// battle it also reads ahead the art of every enemy and boss the level's
// EnemyList names, so that none waits for its pictures when it comes on.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Loading : public engine::Behaviour<Loading> {
 public:
  static void Requires(engine::Requirements& r) { r("processBar", &Loading::processBar); }
  engine::Image* processBar = nullptr;
  /// May be absent.
  engine::Text* loadingText = nullptr;
  std::shared_ptr<engine::AsyncOperation> async;
  unsigned int _nowprocess = 0;

  void Start() override;
  void Update() override;

  engine::Routine loadScene();
  engine::Routine changeLoadText1();
  /// One bar step against the load's progress; true once the bar is full.
  bool StepBar(float progress);
  /// The sprite folders of the enemies and bosses `level` fields ("enemy/1001",
  /// "boss/2001"), in the order its list first names them.
  static std::vector<std::string> LevelArt(int level);

  void DumpFields(engine::FieldWriter& f) const override;
};
