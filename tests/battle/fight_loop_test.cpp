/*
 * Checks the rules of a running fight: combos, coins, the results panel, spawning, the boss, the
 * revive, pausing, sound and the messages sent to the host. Enemies and shipped documents are set
 * before the battle is built, because the director reads them as it starts; timers and counters
 * are set afterwards to reach a moment quickly. BuildTalking also records host messages and runs
 * one frame, which tests that count frames have to include. The recording host lasts for the whole
 * test, so its calls pile up when a test builds more than one battle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/MainCamera.h"

#include <filesystem>

#include "battle/MessageToJava.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Host.h"
#include "engine/tween/TweenComponents.h"
#include "support/BattleFixture.h"

using testing_support::BattleFixture;

namespace {

class FightLoop : public BattleFixture {
 protected:
  engine::RecordingHost host;
  engine::Text* comboText = nullptr;
  void TearDown() override {
    // MessageToJava holds a pointer to the fixture's own host, so it is detached before the host
    // is destroyed.
    MessageToJava::AttachHost(nullptr);
    BattleFixture::TearDown();
  }
  // The director with a results panel's combo text and a talking host.
  void BuildTalking(int level) {
    // Attached before the battle is built, so that a message sent during the start would be
    // recorded too.
    MessageToJava::AttachHost(&host);
    Build(level, [&](GameManager2D& d) {
      // The tests that look at host.calls all clear this flag.
      d.isTest = false;
      comboText = h.scene().CreateObject("comboCount")->AddComponent<engine::Text>();
      d.comboCount = comboText;
    });
    h.Frames(1);
  }
  int Alive() const { return enemies->childCount(); }
};

TEST_F(FightLoop, TheBestComboCountsOnlyWhenACombLapses) {
  SetLevelOneEnemies({1001, 1001, 1001, 1001, 1001, 1001, 1001});
  BuildTalking(1);
  for (int i = 0; i < 7; ++i) director->AddHitCount();
  // Half a second is too short for the combo to lapse, so its seven hits have not yet become the
  // best.
  h.Frames(30);
  director->OnGameWin();
  EXPECT_EQ(comboText->text, "0") << "a running combo is not counted";

  BuildTalking(1);
  for (int i = 0; i < 7; ++i) director->AddHitCount();
  // 65 frames pass the one second a combo may wait for its next hit. It lapses, and only then is 7
  // taken as the best.
  h.Frames(65);
  EXPECT_EQ(director->hitCount_max, 7);
  director->OnGameWin();
  EXPECT_EQ(comboText->text, "7");
}

TEST_F(FightLoop, AHitWithinASecondContinuesTheCombo) {
  BuildTalking(1);
  director->AddHitCount();
  h.Frames(54);  // 0.9 s
  director->AddHitCount();
  EXPECT_EQ(director->hitCount, 2);
  h.Frames(66);  // 1.1 s
  director->AddHitCount();
  // The gap of 1.1 s ended the combo of two, so this hit starts a new one at 1 and the best stays
  // 2.
  EXPECT_EQ(director->hitCount, 1);
  EXPECT_EQ(director->hitCount_max, 2);
}

TEST_F(FightLoop, CoinsHaveNoLowerBound) {
  Build(1);
  h.Frames(1);
  director->myMoney = 30;
  director->CostMoney(50);
  EXPECT_EQ(moneyText->text, "-20");
  director->AddMoney(25);
  EXPECT_EQ(moneyText->text, "5");
}

// The results' coins are the coins held, what the fight screen shows; what
// the kills paid stands under them, and nothing when they paid nothing.
TEST_F(FightLoop, TheResultsShowTheCoinsHeldAndWhatTheKillsPaid) {
  struct Case {
    bool won;
    std::vector<int> kills;
    // The rows depend on their order, as each fight starts from the coins saved by the last: 400 -
    // 349 + 25 = 76, then 76 + 10 = 86, then 86 - 30 + 30 = 86, then 86 - 100 + 20 + 100 = 106. A
    // lost fight saves its coins as well.
    int spent, refunded;
    const char* held;
    const char* earned;
  } cases[] = {
      {true, {10, 15}, 349, 0, "76", "+25"},  // each fight starts from the coins the last one saved
      {false, {10}, 0, 0, "86", "+10"},
      {true, {}, 30, 30, "86", ""},
      {false, {40, 60}, 100, 20, "106", "+100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    Build(1);
    h.Frames(1);
    director->CostMoney(c.spent);
    director->AddMoney(c.refunded);  // points cancelled in the knapsack
    // EarnMoney adds to the coins held and also to the sum under them. AddMoney above changes only
    // the coins held, so a refund never shows as earned.
    for (int k : c.kills) director->EarnMoney(k);
    if (c.won) director->OnGameWin(); else director->OnGameLose();
    EXPECT_EQ(director->coinCount->text, c.held);
    EXPECT_EQ(director->coinEarned->text, c.earned);
  }
}

// The beaten boss's empty bar stayed on screen, half under the results' title.
TEST_F(FightLoop, TheResultsTakeTheBossBarAwayWithTheFightScreen) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won);
    Build(1);
    engine::GameObject* bar = h.scene().CreateObject("BossBar");
    auto* pop = bar->AddComponent<engine::tween::TweenScale>();
    pop->from = {0, 0, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.4f;
    // Kept from playing by itself, so that the bar stays at scale 0 until PlayForward.
    pop->SetEnabled(false);
    bar->transform().SetLocalScale({0, 0, 1});
    h.Frames(1);
    pop->PlayForward();
    // 40 frames are 0.67 s, enough for the 0.4 s tween to finish; the same wait below covers its
    // way back to 0.
    h.Frames(40);
    ASSERT_FLOAT_EQ(bar->transform().localScale().x, 1);
    if (won) director->OnGameWin(); else director->OnGameLose();
    h.Frames(40);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0);
  }
}

TEST_F(FightLoop, NobodyLeftToSpawnWinsAtTheFiftiethRunningFrameButNotInTheLastSecond) {
  noWaves = true;
  BuildTalking(1);  // one frame run
  // With the frame run in BuildTalking this makes 49, one short of the check.
  h.Frames(48);
  EXPECT_TRUE(GameSetting::isGame);
  h.Frames(1);
  EXPECT_FALSE(GameSetting::isGame);
  EXPECT_EQ(host.calls, std::vector<std::string>{"pass"});

  BuildTalking(1);
  director->timerTime = 0.9f;
  // From 10 the counter needs 40 more frames to reach 50. By then 0.67 s of the 0.9 s are gone and
  // 0.23 s are left, which is 0 in whole seconds.
  director->countResult = 10;
  h.Frames(40);  // the check comes at 0 whole seconds and does not win
  EXPECT_TRUE(GameSetting::isGame);
  // 0.9 s last 54 frames, so the clock runs out within these twenty.
  h.Frames(20);  // the clock settles it: nobody alive is a win
  EXPECT_FALSE(GameSetting::isGame);
  EXPECT_EQ(host.calls.back(), "pass");
}

TEST_F(FightLoop, WinningLevelThreeOpensTheElementWithIdFourWhereverItStands) {
  // The element with id 4 stands first, so a lookup by position would miss it. Index 0 below is
  // that element.
  shipped["xml/levelLock"] = "<Infos><Info id=\"4\" lock=\"0\"/><Info id=\"3\" lock=\"1\"/></Infos>";
  shipped["xml/MapInfo"] = "<Infos><Info levelId=\"3\" time=\"60\" mapId=\"0\" music=\"0\"/></Infos>";
  Build(3);
  director->OnGameWin();
  EXPECT_STREQ(XmlManager::GetXml("levelLock", "/Infos/Info")[0].attribute("lock").value(), "1");
}

TEST_F(FightLoop, PauseAndResumeTellTheHostOnceAndTheClockGoesOn) {
  SetLevelOneEnemies({1001, 1001, 1001});
  BuildTalking(1);
  const float before = director->timerTime;
  director->OnPauseClick();
  h.Frames(120);
  // Two seconds of frames go by in the pause and take nothing off the clock.
  EXPECT_FLOAT_EQ(director->timerTime, before);
  director->OnPauseCloseClick();
  h.Frames(60);
  EXPECT_NEAR(director->timerTime, before - 1.0f, 1e-3);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(FightLoop, AFightTellsTheHostItsEventsInOrder) {
  SetLevelOneEnemies({1001});
  BuildTalking(1);
  director->OnPauseClick();
  director->OnPauseCloseClick();
  director->OnOpenKnapsackClick();
  // Closing the knapsack sends nothing: the expected list goes from "shop" straight to "gameOver".
  director->OnCloseKnapsackClick();
  // Less than one frame's time, so the clock runs out at once.
  director->timerTime = 0.01f;
  h.Frames(2);  // time out with the enemy alive
  // The restart loads scene 3, which has to be registered before the click; an empty one is enough
  // here.
  h.engine.scenes.Register(3, {"Battle again", [](engine::Scene&) {}, {}});
  director->OnPasueRestartClick();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"pause", "resume", "shop", "gameOver", "restart"}));
  h.Frames(1);
  // The new battle must run at full speed, with nothing left of the holds from the old one.
  EXPECT_FLOAT_EQ(h.engine.time.timeScale, 1);
  EXPECT_EQ(h.engine.scenes.currentIndex(), 3) << "the battle again";
}

TEST_F(FightLoop, AReviveGivesBackHalfTheLevelsTimeAndTheSecondDeathIsFinal) {
  struct Case {
    int levelTime;
    // Half the level's time is added, in whole seconds and never above the full time: 20 + 45 =
    // 65; 70 + 45 = 115 is cut to 90; half of 25 counts as 12, so 10 becomes 22.
    float left, after;
  } cases[] = {{90, 20, 65}, {90, 70, 90}, {25, 10, 22}};
  for (const Case& c : cases) {
    shipped["xml/MapInfo"] = "<Infos><Info levelId=\"1\" time=\"" + std::to_string(c.levelTime) +
                             "\" mapId=\"0\" music=\"0\"/></Infos>";
    // Without this the next case would still read the copy with the previous level time.
    std::filesystem::remove(XmlManager::CopyPath("MapInfo"));
    engine::GameObject* window = nullptr;
    BuildTalking(1);
    window = h.scene().CreateObject("revive");
    window->SetActive(false);
    director->showVedioWindow = window;
    director->timerTime = c.left;
    director->OnHeroDie();
    EXPECT_FALSE(GameSetting::isGame);
    EXPECT_TRUE(window->activeSelf()) << "the first death offers the revive";
    director->OnReliveClick();
    EXPECT_FLOAT_EQ(director->timerTime, c.after) << c.levelTime << " " << c.left;
    EXPECT_TRUE(GameSetting::isGame);
    EXPECT_FALSE(window->activeSelf());
    // The revive has been used, so this death goes straight to the lost fight.
    director->OnHeroDie();
    EXPECT_FALSE(window->activeSelf()) << "no second revive";
    EXPECT_EQ(host.calls.back(), "gameOver");
  }
}

TEST_F(FightLoop, ClosingTheTutorialKnapsackStartsTheFightAndEndsTheTutorialEverywhere) {
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::GameObject> overlay;
  MessageToJava::AttachHost(&host);
  Build(0, [&](GameManager2D& d) {
    d.isTest = false;
    overlay = h.scene().CreateObject("course");
    d.courseWindow = overlay.get();
  });
  h.Frames(1);
  EXPECT_TRUE(director->isCourse);
  director->OnOpenKnapsackClick();
  EXPECT_FLOAT_EQ(h.engine.time.timeScale, 0);
  director->OnCloseKnapsackClick();
  h.Frames(1);
  EXPECT_TRUE(GameSetting::isGame);
  EXPECT_FALSE(overlay);
  // Each entry of MapInfo is cleared, not only that of the level played, so no level starts as a
  // tutorial again.
  for (auto& node : XmlManager::GetXml("MapInfo", "/Infos/Info")) EXPECT_STREQ(node.attribute("course").value(), "0");
  EXPECT_TRUE(host.calls.empty()) << "no \"shop\" in the tutorial";
}

TEST_F(FightLoop, TheSoundSwitchSilencesLaterSoundsAndTheMusicSwitchStopsTheMusic) {
  engine::AudioSource* music = nullptr;
  const engine::AudioClip* clip = h.engine.resources.LoadClip("Sound/ui/ready_go");
  Build(1, [&](GameManager2D& d) {
    engine::GameObject* o = h.scene().CreateObject("Audio");
    d._soundSource = o->AddComponent<engine::AudioSource>();
    music = o->AddComponent<engine::AudioSource>();
    d.bgms = {h.engine.resources.LoadClip("Music/battle_01")};
    d._bgmSource = music;
  });
  auto& mixer = h.engine.service<engine::AudioMixer>();
  h.Frames(1);
  EXPECT_TRUE(music->isPlaying());
  director->OnToggleMusicClick();
  h.Frames(1);
  EXPECT_FALSE(GameSetting::isMusic);
  EXPECT_FALSE(music->isPlaying());
  director->OnToggleMusicClick();
  h.Frames(1);
  EXPECT_TRUE(music->isPlaying());

  // Forgets the sounds so far, so that the checks below see only the two PlaySound calls.
  mixer.ClearPlayed();
  director->OnToggleSoundClick();
  GameManager2D::PlaySound(clip);
  h.Frames(1);
  EXPECT_TRUE(mixer.played().empty());
  director->OnToggleSoundClick();
  GameManager2D::PlaySound(clip);
  h.Frames(1);
  ASSERT_EQ(mixer.played().size(), 1u);
  EXPECT_EQ(mixer.played()[0].clip, "Sound/ui/ready_go");
}

TEST_F(FightLoop, SpawningPacesItselfByTheLivingCount) {
  SetLevelOneEnemies({1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001});
  Build(1);
  h.Frames(1);
  EXPECT_EQ(Alive(), 1) << "the first spawn comes at once";
  // After the first enemy four more are due, one every 120 frames. 121 for each and four on top
  // leave some slack, and the fifth enemy then stops the spawning.
  h.Frames(4 * 121 + 4);  // a spawn every 2 s
  EXPECT_EQ(Alive(), 5);
  h.Frames(600);
  EXPECT_EQ(Alive(), 5) << "nothing spawns while five are alive";
  h.scene().Destroy(&enemies->GetChild(0)->gameObject());
  // One frame short of the two seconds. Had the long wait with five alive counted, the next enemy
  // would have come at once.
  h.Frames(119);
  EXPECT_EQ(Alive(), 4) << "the wait counts only frames with four or fewer alive";
  h.Frames(3);
  EXPECT_EQ(Alive(), 5);
  for (engine::Transform* e : enemies->children()) {
    const engine::Vector3 p = e->position();
    // The camera stands at x 0, so enemies come out five units to its left or right.
    EXPECT_TRUE(std::fabs(p.x - 5) < 1e-4 || std::fabs(p.x + 5) < 1e-4) << p.x;
    EXPECT_GE(p.y, -1.7f);
    EXPECT_LE(p.y, -0.3f);
  }
}

// A boss id no character fights as must not become some other boss: the
// level says which entries it cannot spawn when it starts, and fights the rest.
TEST_F(FightLoop, AnIdWithNoEnemyIsNamedAtTheStartAndLeftOut) {
  SetLevelOneEnemies({1001, 2005, 1005, 2001});
  testing_support::LogCapture log;
  Build(1);
  std::vector<int> ids;
  for (const EnemySpawnData& d : director->mSpawnDataList) ids.push_back(d.enemyId);
  EXPECT_EQ(ids, (std::vector<int>{1001, 2001}));
  ASSERT_EQ(log.lines.size(), 1u) << "one line for the kind of fault";
  // One line covers both bad entries: the first id is named in full and the other is added as a
  // count with its id.
  EXPECT_TRUE(log.Contains("EnemyList level1: no enemy or boss has the id 2005; the entry is left out (and 1 more like it: 1005)"));
}

TEST_F(FightLoop, TheBossComesLastBehindItsWarning) {
  // Boss ids here are those from 2001 on. The boss entry stands first in the list, yet 1001 has to
  // be the first to appear.
  SetLevelOneEnemies({2001, 1001});  // out of order on purpose: a boss drawn first takes the other entry
  engine::GameObject* banner = nullptr;
  Build(1, [&](GameManager2D& d) {
    banner = h.scene().CreateObject("bossWarn");
    banner->SetActive(false);
    d.bossWarn = banner;
  });
  h.Frames(1);
  ASSERT_EQ(Alive(), 1);
  EXPECT_EQ(director->mEnemySpawnData.enemyId, 1001);
  cameraT->SetPosition({2, 0, -10});
  // Just over the two seconds between spawns, so the second entry, the boss, is out.
  h.Frames(122);
  ASSERT_EQ(Alive(), 2);
  EXPECT_EQ(director->mEnemySpawnData.enemyId, 2001);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(director->mWait, 15);
  // Five units ahead would be past the edge of the view: it comes out inside.
  const engine::Vector3 p = enemies->GetChild(1)->position();
  // The camera is at 2, so five units ahead is 7, or the arena's right end if that comes sooner.
  EXPECT_FLOAT_EQ(p.x, MainCamera::share ? std::min(7.0f, MainCamera::share->ArenaMaxX()) : 7.0f);
  EXPECT_LT(p.x, 2 + MainCamera::kDesignHalfWidth);
  EXPECT_FLOAT_EQ(p.y, -1.45f);
  // The banner is taken down again after about a second.
  h.Frames(61);
  EXPECT_FALSE(banner->activeSelf());
}

TEST_F(FightLoop, TheWarningEndingAfterTheFightStoppedDoesNotRestartIt) {
  SetLevelOneEnemies({2001});
  Build(1, [&](GameManager2D& d) { d.bossWarn = h.scene().CreateObject("bossWarn"); });
  h.Frames(1);
  // With a boss alone in the list its warning begins on the first frame, so the call that hides
  // the banner is still pending when the fight is lost.
  ASSERT_TRUE(director->IsInvoking("HideBossWarn"));
  director->OnGameLose();
  // Long enough for the pending call to run: the banner goes, but isGame must stay false.
  h.Frames(70);
  EXPECT_FALSE(director->bossWarn->activeSelf());
  EXPECT_FALSE(GameSetting::isGame);
}

}  // namespace
