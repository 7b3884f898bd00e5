#pragma once
// Sits on a level button: starts that level through the loading scene.
#include "data/Level.h"
#include "engine/scene/Component.h"

class LevelEvent : public engine::Behaviour<LevelEvent> {
 public:
  static void BindMethods(engine::MethodTable<LevelEvent>& m) { m.Add("OnClick", &LevelEvent::OnClick); }

  /// The level this button starts; the list builders assign it.
  Level level;

  void SetLevelInfo(Level l) { level = std::move(l); }
  /// Loading scene next, then the battle of this level. A level whose id is
  /// not a number is refused before anything changes, so the loading scene
  /// never opens with a stale next scene.
  void OnClick();

  void DumpFields(engine::FieldWriter& f) const override;
};
