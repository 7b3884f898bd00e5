/*
 * Checks how the director starts a level from its documents and runs it: the clock, the verdict
 * when time runs out, the arrows that point to enemies and slow motion. Build makes the battle for
 * a level number, and its optional callback lets a test attach objects to the director while the
 * scene is set up. Documents in shipped therefore have to be set before Build, while counters and
 * timers are set on the director afterwards to bring a moment close, and then a few frames are
 * run.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenComponents.h"
#include "engine/ui/Image.h"
#include "support/BattleFixture.h"

using testing_support::BattleFixture;

namespace {

class Director : public BattleFixture {};

TEST_F(Director, AnOrdinaryLevelLaysTilesStartsTheClockAndTakesTheCoins) {
  Build(1);
  EXPECT_TRUE(GameSetting::isGame);
  EXPECT_FALSE(director->isCourse);
  EXPECT_EQ(director->myTime, 95);
  engine::GameObject* map = h.scene().Find("Map");
  ASSERT_EQ(map->transform().childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    engine::Transform* t = map->transform().GetChild(i);
    EXPECT_NEAR(t->position().x, 8.53f * static_cast<float>(i), 1e-4);
    EXPECT_EQ(t->gameObject().GetComponent<engine::SpriteRenderer>()->sprite, &pictures[1]);
  }
  h.Frames(90);
  // Ninety frames are 1.5 s, so 95 falls to 93.5, which the text cuts to "93".
  EXPECT_NEAR(director->timerTime, 93.5f, 1e-3);
  EXPECT_EQ(clockText->text, "93");
  EXPECT_EQ(director->myMoney, 400);
  EXPECT_EQ(moneyText->text, "400");
}

TEST_F(Director, ATutorialLevelHoldsTheClockStill) {
  engine::GameObject* overlay = nullptr;
  Build(0, [&](GameManager2D& d) {
    overlay = h.scene().CreateObject("course");
    d.courseWindow = overlay;
  });
  EXPECT_TRUE(director->isCourse);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FALSE(GameSetting::isGame);
  h.Frames(120);
  // Two seconds of frames pass and the time left is still the full 60.
  EXPECT_FLOAT_EQ(director->timerTime, 60.0f);
  EXPECT_FALSE(director->IsInvoking("PlayReadyGo"));

  Build(0);  // a scene without an overlay still holds the tutorial level still
  EXPECT_TRUE(director->isCourse);
  EXPECT_FALSE(GameSetting::isGame);
}

TEST_F(Director, TheLaterOfTwoMapEntriesWinsAndAMissingLevelNeverStarts) {
  // Both entries describe level 2. The second has to win in every value: time 120 over 80 and map
  // 2 over 0.
  shipped["xml/MapInfo"] =
      "<Infos><Info levelId=\"2\" time=\"80\" mapId=\"0\" music=\"0\"/>"
      "<Info levelId=\"2\" time=\"120\" mapId=\"2\" music=\"0\" course=\"0\"/></Infos>";
  shipped["xml/EnemyList"] = "<Infos><level2>" + Entries({1001}) + "</level2></Infos>";
  Build(2);
  EXPECT_EQ(director->myTime, 120);
  EXPECT_EQ(director->myMapId, 2);
  EXPECT_TRUE(GameSetting::isGame);

  // No entry has levelId 7, so the time stays 0 and the clock does not run below it.
  Build(7);
  EXPECT_EQ(director->myTime, 0);
  EXPECT_FALSE(GameSetting::isGame);
  h.Frames(10);
  EXPECT_FLOAT_EQ(director->timerTime, 0.0f);
}

TEST_F(Director, TheClockTruncatesAndWarnsFromTenSeconds) {
  engine::tween::TweenComponent* warn = nullptr;
  Build(1, [&](GameManager2D& d) {
    d.timeImage = h.scene().CreateObject("timeImage")->AddComponent<engine::Image>();
    warn = d.timeImage->gameObject().AddComponent<engine::tween::TweenColor<engine::Image>>();
    // Switched off first, so that finding it on later can only come from the director.
    warn->SetEnabled(false);
  });
  const float frame = 1.0f / 60.0f;
  struct Case {
    float left;  // after the frame
    const char* shown;
    bool warning;
  };
  for (const Case& c : {Case{10.5f, "10", false}, Case{10.005f, "10", false}, Case{9.99f, "9", true}}) {
    SCOPED_TRACE(c.left);
    // The frame takes 1/60 s off before the text is written, so that much is added to end at the
    // wanted value. At 10.005 there is no warning yet; at 9.99 there is.
    director->timerTime = c.left + frame;
    h.Frames(1);
    EXPECT_EQ(clockText->text, c.shown);
    EXPECT_EQ(warn->enabled(), c.warning);
  }
  h.Frames(30);
  EXPECT_GT(warn->factor(), 0) << "the warning plays";
}

TEST_F(Director, TimeRunningOutIsAWinOnlyWithNoEnemyAlive) {
  Build(1);
  director->timerTime = 0.01f;
  director->timerWait = -100;
  AddEnemyAt(1);
  h.Frames(1);
  EXPECT_FALSE(GameSetting::isGame);
  EXPECT_EQ(XmlManager::GetXml("levelLock", "/Infos/Info")[2].attribute("lock").value(), std::string("0"))
      << "a loss opens nothing";

  Build(1);
  director->timerTime = 0.01f;
  director->mSpawnDataList.push_back(director->mSpawnDataList.front());  // entries left do not matter
  // Holds back the spawn that otherwise comes on the first frame. An enemy put out then would be
  // alive when the time ends and spoil the win.
  director->timerWait = -100;
  h.Frames(1);
  EXPECT_FALSE(GameSetting::isGame);
  EXPECT_EQ(XmlManager::GetXml("levelLock", "/Infos/Info")[2].attribute("lock").value(), std::string("1"))
      << "winning level 1 opens level 2";
}

TEST_F(Director, GoArrowsUseStrictBoundsAndTheCameraLimit) {
  engine::GameObject *right = nullptr, *left = nullptr;
  Build(1, [&](GameManager2D& d) {
    right = h.scene().CreateObject("goRight");
    left = h.scene().CreateObject("goLeft");
    d.goTips = {right, left};
  });
  struct Case {
    float camera, enemy;
    bool right, left, canGo;
  } cases[] = {
      {0, 4, false, false, true},    // exactly 4 to the right: neither shows nor hides
      {0, 5, true, false, true},     // 5 to the right: arrow 0, follow on
      {17, 22, false, false, true},  // the camera at its limit does not follow right
      {3, -2, false, true, false},   // waiting to the left: arrow 1, camera stops
      {3, 4, false, false, true},
  };
  for (const Case& c : cases) {
    // Loops over a copy of the list, because DestroyImmediate takes the child out of the real one
    // during the loop.
    for (engine::Transform* e : std::vector<engine::Transform*>(enemies->children())) h.scene().DestroyImmediate(&e->gameObject());
    // Both arrows and the follow flag go back to a known state, since a case that neither shows
    // nor hides would otherwise keep what the case before it left.
    director->SetGoTips(0);
    MainCamera::share->canGo = true;
    AddEnemyAt(c.enemy);
    // Brings the counter to the brink, so that the single call below makes the check.
    director->countGo = 49;
    cameraT->SetPosition({c.camera, 0, -10});
    director->OnCheckGoTips();
    EXPECT_EQ(right->activeSelf(), c.right) << c.camera << " " << c.enemy;
    EXPECT_EQ(left->activeSelf(), c.left) << c.camera << " " << c.enemy;
    EXPECT_EQ(MainCamera::share->canGo, c.canGo) << c.camera << " " << c.enemy;
  }
}

TEST_F(Director, SlowMotionLastsOneRealSecond) {
  Build(1);
  director->SetSlowMotion(0.2f);
  EXPECT_FLOAT_EQ(h.engine.time.timeScale, 0.2f);
  // 58 frames are 0.97 s and the next four pass one second. Counted in slowed time, a second at
  // 0.2 would take 300 frames.
  h.Frames(58);
  EXPECT_FLOAT_EQ(h.engine.time.timeScale, 0.2f);
  h.Frames(4);
  EXPECT_FLOAT_EQ(h.engine.time.timeScale, 1.0f);
}

}  // namespace
