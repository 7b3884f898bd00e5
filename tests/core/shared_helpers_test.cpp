#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "core/GameSetting.h"
#include "core/Tilvo.h"
#include "engine/core/Json.h"
#include "engine/scene/Fields.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"
#include "support/RunGame.h"

TEST(Tilvo, ClampsTestTheUpperBoundFirst) {
  // The last two rows have crossed bounds, which make the order visible: with lo 10 and hi 3, 7 is
  // over hi and gives 3, while 2 passes that test and is then raised to 10.
  struct Case {
    int value, lo, hi, expected;
  } cases[] = {{5, 0, 5, 5}, {-2, 0, 5, 0}, {3, 0, 5, 3}, {7, 10, 3, 3}, {2, 10, 3, 10}};
  for (const Case& c : cases) EXPECT_EQ(Tilvo::Clamp(c.value, c.lo, c.hi), c.expected) << c.value;
  EXPECT_FLOAT_EQ(Tilvo::Clamp(2.5f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Tilvo::ClampMin(3, 3), 3);
  EXPECT_EQ(Tilvo::ClampMax(3, 3), 3);
  EXPECT_FLOAT_EQ(Tilvo::ClampMin(-1.5f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(Tilvo::ClampMax(120.0f, 100.0f), 100.0f);
}

// The distance along one axis ignores the other two and the order of the
// two points, and is never negative.
TEST(Tilvo, DistancesAlongOneAxisIgnoreTheOtherAxesAndTheOrder) {
  struct Case {
    engine::Vector3 a, b;
    float alongX, alongY;
  } cases[] = {
      {{1, 5, 0}, {4, -5, 9}, 3, 10},            // apart on every axis
      {{2, -1.25f, 0}, {2, -1.25f, 7}, 0, 0},    // only depth differs
      {{-3, 2, 0}, {-3, -0.5f, 0}, 0, 2.5f},     // straight above: nothing along x
      {{-7.5f, -1, 0}, {2.5f, -1, -3}, 10, 0},   // across zero, on one ground line
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Tilvo::GetDisX(c.a, c.b), c.alongX) << c.a.x << " to " << c.b.x;
    EXPECT_FLOAT_EQ(Tilvo::GetDisX(c.b, c.a), c.alongX) << c.b.x << " to " << c.a.x;
    EXPECT_FLOAT_EQ(Tilvo::GetDisY(c.a, c.b), c.alongY) << c.a.y << " to " << c.b.y;
    EXPECT_FLOAT_EQ(Tilvo::GetDisY(c.b, c.a), c.alongY) << c.b.y << " to " << c.a.y;
  }
}

namespace {

std::string WithoutSpace(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
  return s;
}

// The "settings" entry of a dump, or of GameSetting as it stands now.
std::string SettingsIn(const std::string& json) {
  const std::string text = WithoutSpace(json);
  const size_t from = text.find("\"settings\":");
  return from == std::string::npos ? "" : text.substr(from, text.find('}', from) - from + 1);
}

std::string SettingsNow() {
  engine::JsonWriter json;
  json.BeginObject();
  json.Key("settings");
  json.BeginObject();
  engine::FieldWriter fields(json);
  GameSetting::Dump(fields);
  json.EndObject();
  json.EndObject();
  return SettingsIn(json.str());
}

}  // namespace

// Nothing of the settings is kept from one launch to the next: the music the
// last one switched off is on again. And Reset, which the tests use as a
// fresh process, gives back what a launch starts with, also after a fight
// has changed the settings.
TEST(GameSettingDefaults, AFreshLaunchStartsFromTheDefaultsWhateverTheLastOneSwitched) {
  testing_support::TempDir tmp;
  const std::string folder = " --data-dir '" + tmp.path.string() + "'";
  const auto script = tmp.path / "music_off.txt";
  std::ofstream(script) << "0.5 press UI/music\n";
  const auto first = tmp.path / "first.json", next = tmp.path / "next.json";
  ASSERT_EQ(testing_support::RunGame("--scene 0 --frames 60 --input '" + script.string() + "' --dump '" +
                                     first.string() + "'" + folder),
            0);
  ASSERT_NE(SettingsIn(testing_support::ReadAll(first)).find("\"isMusic\":false"), std::string::npos)
      << "the first launch switched the music off";
  ASSERT_EQ(testing_support::RunGame("--scene 100 --frames 1 --dump '" + next.string() + "'" + folder), 0);
  const std::string atLaunch = SettingsIn(testing_support::ReadAll(next));
  EXPECT_NE(atLaunch.find("\"isMusic\":true"), std::string::npos) << atLaunch;

  testing_support::EngineHarness h;
  GameSetting::curLevelId = 1;
  bandbrawl::SetUpGame(h.engine);
  h.engine.scenes.LoadNow(GameSetting::level_play);
  h.Frames(5);
  GameSetting::isMusic = GameSetting::isSound = false;  // the switches a player flips
  ASSERT_NE(SettingsNow(), atLaunch) << "a fight changes the settings";
  GameSetting::Reset();
  EXPECT_EQ(SettingsNow(), atLaunch);
}
