/*
 * Opens the real menu scene with or without a recording host, presses its buttons through
 * StartScene and checks the scene change, the sounds, the music and the messages sent. The host
 * has to be attached before the scene loads, because creating the menu already sends "start". That
 * message also depends on GameSetting::isTest, which is static and is switched off by the first
 * creation, so the number of loads in a test decides whether "start" is recorded.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/MessageToJava.h"
#include "core/GameSetting.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Host.h"
#include "frontend/StartScene.h"
#include "scenes/MenuScene.h"
#include "support/EngineHarness.h"

namespace {

struct MainMenu : ::testing::Test {
  testing_support::EngineHarness h;
  engine::RecordingHost host;
  StartScene* menu = nullptr;

  // The host dies with the fixture, so the static link to it is cut first.
  void TearDown() override {
    MessageToJava::AttachHost(nullptr);
    GameSetting::Reset();
  }
  void Open(bool withHost) { menu = OpenIn(h, withHost); }
  // Takes the harness as a parameter so that one test can run two engines that share the static
  // settings and the host.
  StartScene* OpenIn(testing_support::EngineHarness& e, bool withHost) {
    MessageToJava::AttachHost(withHost ? &host : nullptr);
    e.engine.scenes.Register(0, bandbrawl::MenuScene());
    e.engine.scenes.Register(1, {"Select", [](engine::Scene&) {}, {}});
    e.engine.scenes.LoadNow(0);
    e.Frames(1);
    return e.scene().FindObjectOfType<StartScene>();
  }
  bool Played(const std::string& clip) {
    for (auto& r : h.engine.service<engine::AudioMixer>().played())
      if (r.clip == clip) return true;
    return false;
  }
};

TEST_F(MainMenu, TheFirstStartMessageOfALaunchStaysUnsentALaterOneIsDelivered) {
  Open(true);
  EXPECT_TRUE(host.calls.empty()) << "test mode is still on at the first creation";
  EXPECT_FALSE(GameSetting::isTest);
  // The second creation in the same launch finds test mode off, so its message goes out.
  h.engine.scenes.LoadNow(0);
  EXPECT_EQ(host.calls, std::vector<std::string>{"start"});
}

TEST_F(MainMenu, StartWaitsHalfASecondWithTheSwordSoundThenLevelSelect) {
  Open(false);
  EXPECT_TRUE(menu->title->enabled());
  menu->OnStartClick();
  menu->OnStartClick();  // a second press changes nothing
  EXPECT_TRUE(Played("Sound/ui/sword"));
  h.Frames(27);  // 0.45 s
  EXPECT_EQ(h.engine.scenes.currentIndex(), 0);
  // Makes 33 frames in all, or 0.55 s, just past the half second.
  h.Frames(6);
  EXPECT_EQ(h.engine.scenes.currentIndex(), 1);
}

TEST_F(MainMenu, MusicSwitchFlipsTheMusicAndItsPicture) {
  // Set before the scene opens, because the menu picks its music state and picture when it is
  // created.
  GameSetting::isMusic = false;
  Open(false);
  EXPECT_FALSE(menu->bgMusic->isPlaying());
  EXPECT_EQ(menu->musicButton->sprite, menu->musicClose);
  menu->OnMusicClick();
  EXPECT_TRUE(GameSetting::isMusic);
  EXPECT_TRUE(menu->bgMusic->isPlaying());
  EXPECT_EQ(menu->musicButton->sprite, menu->musicOpen);
  EXPECT_EQ(menu->musicButton->rectTransform().size(), (engine::Vector2{80, 80}));
  menu->OnMusicClick();
  EXPECT_FALSE(menu->bgMusic->isPlaying());
  EXPECT_EQ(menu->musicButton->sprite, menu->musicClose);
}

TEST_F(MainMenu, ExitQuitsAtOnceWithoutAHostElseWaitsForTheHostsTrue) {
  Open(false);
  menu->OnExitClick();
  EXPECT_TRUE(h.engine.quitRequested()) << "no host would ever answer";

  // The first engine has already been asked to quit, so the hosted case needs an engine of its
  // own. "start" is recorded here because the menu opened above has already switched test mode
  // off.
  testing_support::EngineHarness hosted;
  StartScene* hostedMenu = OpenIn(hosted, true);
  hostedMenu->OnExitClick();
  hosted.Frames(60);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"start", "exit"}));
  EXPECT_FALSE(hosted.engine.quitRequested()) << "the host decides";
  hosted.engine.CallFromHost("StartScene", "ExitFromJava", "true");
  hosted.Frames(1);
  EXPECT_TRUE(hosted.engine.quitRequested());
}

TEST_F(MainMenu, WithAHostOnlyExitFromJavaTrueQuits) {
  Open(true);
  menu->OnExitClick();
  EXPECT_EQ(host.calls, std::vector<std::string>{"exit"});
  // The answer is compared exactly, including its case; an empty text does not quit either.
  for (const char* key : {"false", "", "TRUE", "yes"}) {
    h.engine.CallFromHost("StartScene", "ExitFromJava", key);
    h.Frames(1);
    EXPECT_FALSE(h.engine.quitRequested()) << key;
  }
  h.engine.CallFromHost("StartScene", "ExitFromJava", "true");
  h.Frames(1);
  EXPECT_TRUE(h.engine.quitRequested());
}

TEST_F(MainMenu, MoreGamesGoesToTheHost) {
  Open(true);
  h.engine.scenes.LoadNow(0);
  h.Frames(1);
  // Looked up again, since menu belongs to the scene that the second load replaced.
  h.scene().FindObjectOfType<StartScene>()->OnMoreClick();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"start", "moreGame"}));
}

}  // namespace
