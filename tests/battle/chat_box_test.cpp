/*
 * Drives a chat box through opening, turning pages and closing, with simulated touches and mouse
 * clicks in place of direct calls. A test hands an input action to Frame, which stores it and runs
 * one frame, and the platform-event hook then plays it into the engine's input. Closing a chat
 * sets the shared isGame flag, so the game settings are reset before and after each test.
 */
#include <gtest/gtest.h>

#include "battle/ChatSystem.h"
#include "core/GameSetting.h"
#include "engine/ui/Canvas.h"
#include "scenes/UiBuilder.h"
#include "support/EngineHarness.h"

namespace {

// A chat box as the battle builds it: a scale tween on its object, the
// children "content" and "icon", two speaker pictures.
struct ChatBox : ::testing::Test {
  testing_support::EngineHarness h;
  ChatSystem* chat = nullptr;
  engine::Sprite guide, hero;
  std::function<void(engine::Input&)> feed;

  void SetUp() override {
    GameSetting::Reset();
    h.engine.onPlatformEvents = [this](engine::Engine& e) {
      // The exchange empties feed before the action runs, so an action is played in one frame and
      // later frames get no input from it.
      if (feed) std::exchange(feed, {})(e.input);
    };
    h.Load([&](engine::Scene& s) {
      engine::Canvas* ui = engine::CreateCanvas(s, "UI");
      engine::RectTransform* box = bandbrawl::ui::Element(s, "chat", &ui->transform(), {0.5f, 0}, {0, 90}, {500, 140});
      // The box starts at zero scale with its tween disabled, so it stays unseen until Show.
      // Growing takes 0.25 s, which is 15 frames, so the 30 frames the tests wait are enough.
      box->transform().SetLocalScale({0, 0, 1});
      auto* grow = box->gameObject().AddComponent<engine::tween::TweenScale>();
      grow->from = {0, 0, 1};
      grow->to = {1, 1, 1};
      grow->duration = 0.25f;
      grow->SetEnabled(false);
      bandbrawl::ui::Element(s, "content", &box->transform(), {0.5f, 0.5f}, {}, {300, 100})
          ->gameObject()
          .AddComponent<engine::Text>();
      bandbrawl::ui::Element(s, "icon", &box->transform(), {0, 0.5f}, {60, 0}, {90, 90})
          ->gameObject()
          .AddComponent<engine::Image>();
      chat = box->gameObject().AddComponent<ChatSystem>();
      chat->image_icons = {&guide, &hero};
    });
    h.Frames(1);
  }
  void TearDown() override { GameSetting::Reset(); }
  void Frame(std::function<void(engine::Input&)> f) {
    feed = std::move(f);
    h.Frames(1);
  }
  // Press and release go into separate frames, so the input has a frame with the finger down
  // before the one in which it lifts.
  void Tap() {
    Frame([](engine::Input& in) { in.TouchDown(0, {400, 300}); });
    Frame([](engine::Input& in) { in.TouchUp(0, {400, 300}); });
  }
  std::string Page() const { return chat->contents->text; }
};

TEST_F(ChatBox, ThreePagesTurnOnTapsAndTheThirdTapClosesAndLetsTheFightRun) {
  ASSERT_NE(chat->contents, nullptr);
  ASSERT_NE(chat->icons, nullptr);
  ASSERT_EQ(ChatSystem::share, chat);
  // Speaker 1 is hero in image_icons, yet the first page still has guide, index 0; the first tap
  // brings hero in.
  chat->Show({"one", "two", "three"}, 1);
  EXPECT_TRUE(chat->isChat);
  EXPECT_EQ(Page(), "one");
  EXPECT_EQ(chat->icons->sprite, &guide) << "the first page keeps the speaker before the chat";
  h.Frames(30);
  EXPECT_FLOAT_EQ(chat->transform().localScale().x, 1) << "the box grew";

  Tap();
  EXPECT_EQ(Page(), "two");
  EXPECT_EQ(chat->icons->sprite, &hero);
  Tap();
  EXPECT_EQ(Page(), "three");
  EXPECT_FALSE(GameSetting::isGame);
  Tap();
  EXPECT_FALSE(chat->isChat);
  EXPECT_TRUE(GameSetting::isGame);
  EXPECT_EQ(chat->index, 0);
  h.Frames(30);
  EXPECT_FLOAT_EQ(chat->transform().localScale().x, 0) << "the box shrank away";

  Tap();
  EXPECT_EQ(Page(), "three") << "a closed box ignores taps";
}

TEST_F(ChatBox, ShowWhileAChatIsOpenChangesNothingAndAMouseClickTurnsPagesToo) {
  chat->Show({"one", "two"}, 0);
  chat->Show({"other"}, 1);
  EXPECT_EQ(Page(), "one");
  // The stored pages and the speaker are checked besides the text, because a second Show could
  // replace them without changing the page on display.
  EXPECT_EQ(chat->mContents.size(), 2u);
  EXPECT_EQ(chat->curIconIndex, 0);
  Frame([](engine::Input& in) { in.PointerDown({400, 300}); });
  Frame([](engine::Input& in) { in.PointerUp({400, 300}); });
  EXPECT_EQ(Page(), "two");
}

TEST_F(ChatBox, AChatWithNoPagesClosesOnOpening) {
  // Cleared first, so the true seen below can come only from the empty chat closing.
  GameSetting::isGame = false;
  chat->Show({}, 0);
  EXPECT_FALSE(chat->isChat);
  EXPECT_TRUE(GameSetting::isGame);
}

}  // namespace
