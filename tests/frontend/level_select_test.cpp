/*
 * Builds a level-select screen by hand, gives it a levelLock document and checks what
 * SelectManager makes of it: which levels can be clicked, their pictures, which one pulses, which
 * stages are lit and which fight button blinks. Build stores the document, attaches a recording
 * host, loads the scene and runs it for a moment; the small helpers then read the result from the
 * components. A player's copy has to be written before Build, since it is read during the load.
 * The attached host and GameSetting are shared static state, so TearDown undoes both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/MessageToJava.h"
#include "core/GameSetting.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Host.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "frontend/LevelEvent.h"
#include "frontend/SelectManager.h"
#include "support/EngineHarness.h"
#include "support/XmlStoreFixture.h"

namespace {

using engine::Image;

// A levelLock document from one "lock" text per level ("-" leaves the attribute out).
std::string Locks(const std::vector<std::string>& locks, int firstId = 0) {
  std::string xml = "<Infos>";
  for (size_t i = 0; i < locks.size(); ++i) {
    // Ids count up from firstId whatever the position: Locks({"1", "0"}, 6) gives ids 6 and 7.
    xml += "<Info id=\"" + std::to_string(firstId + static_cast<int>(i)) + "\" name=\"L\"";
    // An empty text still writes lock="", which is a different case from leaving the attribute
    // out.
    if (locks[i] != "-") xml += " lock=\"" + locks[i] + "\"";
    xml += "/>";
  }
  return xml + "</Infos>";
}

// A level-select screen of `buttons` level buttons and four stages, built the
// way the editor would: stages hidden and grey, fight buttons inactive.
struct SelectScreen : testing_support::XmlStoreFixture {
  testing_support::EngineHarness h;
  engine::RecordingHost host;
  engine::Sprite l1, l2, l3, lockPic, more, moreDefault;  // told apart by address
  SelectManager* sm = nullptr;

  void TearDown() override {
    // The host is a member of this fixture, so it is detached before it is destroyed.
    MessageToJava::AttachHost(nullptr);
    GameSetting::Reset();
    XmlStoreFixture::TearDown();
  }

  // May run more than once in a test: the document becomes the shipped one, while a copy already
  // on disk stays for the new screen to read.
  void Build(const std::string& doc, int buttons = 9) {
    shipped["xml/levelLock"] = doc;
    // Leaves only the calls of this build, so tests can compare the whole list.
    host.calls.clear();
    MessageToJava::AttachHost(&host);
    // An empty scene stands at the loading index, so a chosen level has somewhere to go and stays
    // there to be checked.
    h.engine.scenes.Register(2, {"LoadingStub", [](engine::Scene&) {}, {}});
    h.Load(
        [&](engine::Scene& s) {
          engine::Transform* root = &engine::CreateCanvas(s, "UI")->transform();
          sm = s.CreateObject("SelectManager")->AddComponent<SelectManager>();
          sm->level1UnLock = &l1;
          sm->level2UnLock = &l2;
          sm->level3UnLock = &l3;
          sm->moreSprite = &more;
          for (int i = 0; i < buttons; ++i) {
            engine::GameObject* b = &engine::CreateUIObject(s, "level" + std::to_string(i), root)->gameObject();
            // Each button starts with the locked picture and not clickable, so any other state
            // seen later was set by SelectManager.
            b->AddComponent<Image>()->sprite = &lockPic;
            b->AddComponent<engine::Button>()->interactable = false;
            sm->_maps.push_back(b->AddComponent<LevelEvent>());
          }
          for (int k = 0; k < 4; ++k) {
            auto* stage = engine::CreateUIObject(s, "stage" + std::to_string(k), root)->gameObject().AddComponent<Image>();
            stage->color = {0.5f, 0.5f, 0.5f, 1};
            // Disabled as well as grey, so StageLit can only hold after both have been changed and
            // the fight button shown.
            stage->SetEnabled(false);
            sm->_stageBtn.push_back(stage);
            engine::GameObject* fight = &engine::CreateUIObject(s, "fight" + std::to_string(k), root)->gameObject();
            engine::GameObject* face = &engine::CreateUIObject(s, "Image", &fight->transform())->gameObject();
            face->AddComponent<Image>();
            // The tween starts switched off; Blinking relies on this to see that it was turned on.
            face->AddComponent<engine::tween::TweenScale>()->SetEnabled(false);
            fight->SetActive(false);
            sm->_fightBtn.push_back(fight);
          }
          auto* moreBtn = engine::CreateUIObject(s, "more", root)->gameObject().AddComponent<Image>();
          // A sprite of its own, so a test can tell whether the picture was swapped for
          // moreSprite.
          moreBtn->sprite = &moreDefault;
          sm->moreBtn = moreBtn;
          sm->_audioSource = sm->gameObject().AddComponent<engine::AudioSource>();
          sm->iosMore = &moreBtn->gameObject();
        },
        1);
    // At 60 frames a second, 15 frames are 0.25 s.
    h.Frames(15);  // past 0.2 s: the pulse and the blink are under way, "startbutton" has gone
  }

  // The margin above 1 keeps rounding in a resting scale from passing as a pulse.
  bool Pulsing(int i) const { return sm->_maps[static_cast<size_t>(i)]->transform().localScale().x > 1.001f; }
  bool Clickable(int i) const { return sm->_maps[static_cast<size_t>(i)]->GetComponent<engine::Button>()->interactable; }
  const engine::Sprite* Picture(int i) const { return sm->_maps[static_cast<size_t>(i)]->GetComponent<Image>()->sprite; }
  // Needs all three signs at once: image enabled, colour white and fight button active. A stage
  // that is only partly switched on counts as unlit.
  bool StageLit(int k) const {
    const Image* st = sm->_stageBtn[static_cast<size_t>(k)];
    return st->enabled() && st->color == engine::Color::white() && sm->_fightBtn[static_cast<size_t>(k)]->activeSelf();
  }
  // Looks for the running tween and for a colour that has begun to leave white; the green channel
  // is enough to show it. Build must have made the "Image" child, as the lookup is not checked for
  // null.
  bool Blinking(int k) const {
    engine::GameObject& face = sm->_fightBtn[static_cast<size_t>(k)]->transform().Find("Image")->gameObject();
    return face.GetComponent<engine::tween::TweenScale>()->enabled() && face.GetComponent<Image>()->color.g < 0.99f;
  }
};

// One row of the progress table. With 5 levels open, the newest is index 4 and its stage is 4 / 3
// = 1.
struct ProgressCase {
  const char* name;
  int open;  // levels 0 .. open-1 open, the rest locked
  int progress, stage;
  bool moreChanged;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

// SelectScreen is already a fixture, so the parameter is added through the interface class rather
// than TestWithParam.
struct SelectProgress : SelectScreen, ::testing::WithParamInterface<ProgressCase> {};

TEST_P(SelectProgress, PicksThePulsingLevelTheStagesAndTheBlinkingFightButton) {
  const ProgressCase& c = GetParam();
  std::vector<std::string> locks(9, "0");
  for (int i = 0; i < c.open; ++i) locks[static_cast<size_t>(i)] = "1";
  Build(Locks(locks));
  EXPECT_EQ(sm->progressIndex(), c.progress);
  EXPECT_EQ(sm->currentStage(), c.stage);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(Clickable(i), i < c.open) << "level " << i;
    // Only the newest open level pulses, and none does once all nine are open: with 5 open it is
    // level 4, with 9 open none, although progressIndex is 8.
    EXPECT_EQ(Pulsing(i), c.open < 9 && i == c.open - 1) << "level " << i;
  }
  for (int k = 0; k < 4; ++k) {
    // Stages up to the current one are lit but only the current one blinks: with 5 levels open,
    // stages 0 and 1 are lit and 1 blinks.
    EXPECT_EQ(StageLit(k), k <= c.stage) << "stage " << k;
    EXPECT_EQ(Blinking(k), k == c.stage) << "stage " << k;
  }
  EXPECT_EQ(sm->moreBtn->sprite, c.moreChanged ? &more : &moreDefault);
  EXPECT_EQ(host.calls, std::vector<std::string>{"startbutton"});
  EXPECT_FALSE(GameSetting::isTest);
}

// Nine levels fill three stages, so even the last case (8 / 3 = 2) leaves the fourth stage unlit.
INSTANTIATE_TEST_SUITE_P(OpenLevels, SelectProgress,
                         ::testing::Values(ProgressCase{"only_the_first", 1, 0, 0, false},
                                           ProgressCase{"five_into_the_second_stage", 5, 4, 1, true},
                                           ProgressCase{"all_nine", 9, 8, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// "0" locks and "1" opens. Anything else in the player's copy (no lock, a
// word, "00", "") would open a level the player never won: it takes the
// shipped value, logged and written back; level 0, where every game starts,
// is always open; a copy with no levels at all gets the shipped ones.
TEST_F(SelectScreen, AnyLockButZeroOrOneTakesTheShippedValueAndLevelZeroIsAlwaysOpen) {
  // Levels 0 to 2 open and the rest locked, so a repaired lock shows which value it took: in the
  // first case levels 1 and 2 open while level 3 stays locked. Level 4 keeps the valid "1" of the
  // copy although it is shipped locked.
  const std::string ship = Locks({"1", "1", "1", "0", "0", "0", "0", "0", "0"});
  struct Case {
    const char* what;
    std::string copy;
    std::vector<bool> open;
    const char* logged;
  } cases[] = {
      {"bad locks", Locks({"-", "yes", "00", "", "1", "0", "0", "0", "0"}),
       {true, true, true, false, true, false, false, false, false},
       "level 0 has no lock; the shipped value 1 is used (and 3 more like it: level 1, level 2, level 3)"},
      {"no levels", "<Infos/>", {true, true, true, false, false, false, false, false, false},
       "has no levels; the shipped ones are used"},
      {"level 0 locked", Locks({"0", "0", "0", "0", "0", "0", "0", "0", "0"}),
       {true, false, false, false, false, false, false, false, false}, "level 0 is locked; it is opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteCopy("levelLock", c.copy);
    // Made before Build, because the repairs are logged while the screen loads.
    testing_support::LogCapture log;
    Build(ship);
    ASSERT_EQ(sm->levelList.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Clickable(i), c.open[static_cast<size_t>(i)]) << "level " << i;
    EXPECT_TRUE(log.Contains(c.logged));
    // Written back: the next visit reads sound values and logs nothing.
    pugi::xml_document saved;
    // Reads the file itself rather than the screen's list, since only the file shows that the
    // repair was kept.
    ASSERT_TRUE(saved.load_file(XmlManager::CopyPath("levelLock").c_str()));
    for (const pugi::xpath_node& n : saved.select_nodes("/Infos/Info")) {
      const std::string lock = n.node().attribute("lock").value();
      EXPECT_TRUE(lock == "0" || lock == "1") << lock;
    }
    // The second build reads the copy the first one repaired, and this capture sees only what is
    // logged from here on.
    testing_support::LogCapture again;
    Build(ship);
    EXPECT_FALSE(again.Contains("levelLock")) << "repaired once";
    // GoogleTest sets the fixture up once per test, so each case renews it by hand. Ending on
    // SetUp leaves the final automatic TearDown something to undo.
    TearDown();
    SetUp();
  }
}

struct PictureCase {
  const char* name;
  std::string doc;
  int buttons;
  std::vector<int> pictures;  // per button: 1, 2, 3 the open picture of that place, 0 the editor's
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

struct SelectPictures : SelectScreen, ::testing::WithParamInterface<PictureCase> {};

TEST_P(SelectPictures, AnOpenLevelShowsThePictureOfItsPlaceInTheStageById) {
  const PictureCase& c = GetParam();
  Build(c.doc, c.buttons);
  // The locked picture sits at index 0, so the numbers in the table index this array directly.
  const engine::Sprite* byPlace[] = {&lockPic, &l1, &l2, &l3};
  for (int i = 0; i < c.buttons; ++i)
    EXPECT_EQ(Picture(i), byPlace[c.pictures[static_cast<size_t>(i)]]) << "button " << i;
}

// The place is not a plain remainder by three: ids 12 and 13 expect picture 3, where a remainder
// would give 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Ids, SelectPictures,
    ::testing::Values(
        // Ids 6..14: 6 and 9 first place, 7 and 10 second, the rest (8, above 10) third.
        PictureCase{"ids_6_to_14", Locks(std::vector<std::string>(9, "1"), 6), 9, {1, 2, 3, 1, 2, 3, 3, 3, 3}},
        // A negative id takes the third picture; a locked level keeps the editor's.
        PictureCase{"negative_and_locked", "<Infos><Info id=\"-1\" lock=\"1\"/><Info id=\"1\" lock=\"0\"/></Infos>", 2,
                    {3, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three entries for nine buttons, the middle one with an id that is no number. One bad entry must
// not stop the later ones, and each button without an entry stays locked and is named in the log.
TEST_F(SelectScreen, AShortOrDamagedDocumentStillBuildsTheRestOfTheScreen) {
  testing_support::LogCapture log;
  Build("<Infos><Info id=\"0\" lock=\"1\"/><Info id=\"x\" lock=\"1\"/><Info id=\"2\" lock=\"1\"/></Infos>", 9);
  EXPECT_TRUE(Clickable(0));
  EXPECT_FALSE(Clickable(1)) << "an id that is not a number cannot be started";
  EXPECT_TRUE(Clickable(2));
  for (int i = 3; i < 9; ++i) {
    EXPECT_FALSE(Clickable(i)) << "no element for level " << i;
    EXPECT_TRUE(log.Contains("levelLock has no entry for the level-select button " + std::to_string(i))) << i;
  }
  // Both usable open levels pulse here, whereas a complete document has at most one that does.
  EXPECT_TRUE(Pulsing(0));
  EXPECT_TRUE(Pulsing(2));
  EXPECT_TRUE(StageLit(0));
  EXPECT_EQ(host.calls, std::vector<std::string>{"startbutton"});
}

TEST_F(SelectScreen, ChoosingALevelGoesThroughTheLoadingSceneToItsBattle) {
  Build(Locks({"1", "1", "1", "1", "1", "0", "0", "0", "0"}, 0));
  // Calls the handler directly, without a pointer. The settings and the host call are there at
  // once, but the scene changes during a frame, so one has to run before the index is checked.
  sm->_maps[4]->OnClick();
  EXPECT_EQ(GameSetting::curLevelId, 4);
  EXPECT_EQ(GameSetting::NextSceneId, GameSetting::level_play);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"startbutton", "levelStart"}));
  h.Frames(1);
  EXPECT_EQ(h.engine.scenes.currentIndex(), GameSetting::level_loading);
}

// Uses LevelEvent alone, with an id set by hand. The id is text, and one that does not parse must
// leave both the current scene and the next one as they were.
TEST(LevelEvent, ALevelWithoutANumberIdChangesNothing) {
  testing_support::EngineHarness h;
  h.engine.scenes.Register(2, {"LoadingStub", [](engine::Scene&) {}, {}});
  LevelEvent* ev = nullptr;
  h.Load([&](engine::Scene& s) { ev = s.CreateObject("level")->AddComponent<LevelEvent>(); }, 1);
  // Set to something other than level_play, so a click that wrote the next scene would show.
  GameSetting::NextSceneId = GameSetting::level_select;
  ev->level.ID = "four";
  ev->OnClick();
  // A switch would only show after a frame, so one is run before checking that none happened.
  h.Frames(1);
  EXPECT_EQ(h.engine.scenes.currentIndex(), 1);
  EXPECT_EQ(GameSetting::NextSceneId, GameSetting::level_select);
  GameSetting::Reset();
}

}  // namespace
