#pragma once
// Keeps what a fight has earned when the app quits (window closed, a quit
// signal) or goes to the background: the saves that leaving the fight runs
// (the pack, the coins, the hero's progress). Going to the background mid-fight also
// opens the pause panel, as the pause button does, so the fight waits.
#include "engine/scene/Component.h"

class QuitGuard : public engine::Behaviour<QuitGuard> {
 public:
  /// The pause panel, and the director whose saves and pause it runs.
  static void Requires(engine::Requirements& r);
  /// The pause panel that going to the background opens (scene).
  engine::GameObject* pausePanel = nullptr;

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void SaveWhatLeavingSaves();
};
