/*
 * Turns a click into a scene change: the id text becomes a number, the loading scene is requested,
 * and the next scene and the level number are left in GameSetting, where Loading reads the scene
 * to open.
 */
#include "frontend/LevelEvent.h"

#include <stdexcept>

#include "battle/MessageToJava.h"
#include "core/GameSetting.h"
#include "data/XmlText.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

void LevelEvent::OnClick() {
  int id = 0;
  try {
    // A throw from the parse ends the click with a warning and leaves GameSetting as it was.
    id = xmltext::ToInt(level.ID);
  } catch (const std::exception&) {
    engine::Log::Warning(engine::Log::Str("level \"", level.ID, "\" has no number id; not started"));
    return;
  }
  engine().scenes.LoadScene(GameSetting::level_loading);
  GameSetting::NextSceneId = GameSetting::level_play;
  GameSetting::curLevelId = id;
  MessageToJava::LevelStartToJava();
}

void LevelEvent::DumpFields(engine::FieldWriter& f) const {
  f("ID", level.ID);
  f("Name", level.Name);
  f("UnLock", level.UnLock);
}
