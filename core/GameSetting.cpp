/*
 * Puts the process-wide switches back to the values their declarations start with, so the two sets
 * of defaults must change together, and writes values by name to a field writer.
 */
#include "core/GameSetting.h"

#include "engine/scene/Fields.h"

void GameSetting::Reset() {
  isMusic = true;
  isSound = true;
  curLevelId = 0;
  isGame = false;
  isTest = true;
  isDev = false;
  NextSceneId = 0;
  MaxGroundHeight = -0.5f;
  MinGroundHeight = -2.0f;
}

void GameSetting::Dump(engine::FieldWriter& f) {
  f("isMusic", isMusic);
  f("isSound", isSound);
  f("curLevelId", curLevelId);
  f("isGame", isGame);
  f("isTest", isTest);
  f("NextSceneId", NextSceneId);
  f("MaxGroundHeight", MaxGroundHeight);
  f("MinGroundHeight", MinGroundHeight);
}
