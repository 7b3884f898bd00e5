// A tutorial left halfway can always be finished by its boxes' own words.
// Whatever the first try left behind (skills bought, loaded or unloaded, coins
// spent, points bought), the next start is played by touch the way a new
// player plays it: look at the box shown, do what it points at. It used to
// lock a player out: with Whirlwind unloaded the skill button stayed empty,
// an empty button answers no tap, and the knapsack button never came in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "battle/Course2D.h"
#include "battle/CourseSteps.h"
#include "battle/CourseTip.h"
#include "battle/GameManager2D.h"
#include "core/GameSetting.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"
#include "support/RunGame.h"

extern char** environ;

using namespace testing_support;

namespace {

// Level 0 of the shipped game in this process, on the documents the test leaves in its folder.
struct TutorialHalfway : ::testing::Test {
  EngineHarness h;
  long finger = 100;
  std::vector<int> played;  // the boxes answered, in order

  void SetUp() override {
    GameSetting::Reset();
    bandbrawl::SetUpGame(h.engine);
  }
  void TearDown() override { GameSetting::Reset(); }

  fs::path folder() const { return h.folder.path; }
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories(folder());
    std::ofstream(folder() / (name + ".xml")) << text;
  }
  std::string Doc(const std::string& name) const { return ReadAll(folder() / (name + ".xml")); }

  void Enter() {
    if (h.engine.scene()) h.engine.scenes.Unload();
    GameSetting::Reset();
    GameSetting::curLevelId = 0;
    h.engine.scenes.LoadNow(GameSetting::level_play);
    h.Frames(2);
  }

  void Touch(void (engine::Input::*what)(long, engine::Vector2), engine::Vector2 p) {
    const long id = finger;
    h.engine.onPlatformEvents = [=](engine::Engine& e) { (e.input.*what)(id, p); };
    h.Frames(1);
    h.engine.onPlatformEvents = nullptr;
  }
  static engine::Vector2 Middle(const engine::GameObject* o) {
    const engine::Rect r = o->GetComponent<engine::RectTransform>()->worldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  /// A finger from `from` to `to`, held `hold` frames first.
  void Drag(engine::Vector2 from, engine::Vector2 to, int hold) {
    ++finger;
    Touch(&engine::Input::TouchDown, from);
    h.Frames(hold);
    for (int i = 1; i <= 8; ++i) {
      const float t = static_cast<float>(i) / 8;
      Touch(&engine::Input::TouchMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    h.Frames(10);
    Touch(&engine::Input::TouchUp, to);
  }
  void Tap(engine::Vector2 at) {
    ++finger;
    Touch(&engine::Input::TouchDown, at);
    Touch(&engine::Input::TouchUp, at);
  }

  /// Plays box after box by touch until the tutorial is over; false, with the
  /// box that had nothing to press in `stuck`, when one cannot be followed.
  bool FollowTheBoxes(std::string& stuck) {
    const engine::Vector2 screen = h.engine.screenSize();
    played.clear();
    for (int action = 0; action < 80; ++action) {
      h.Frames(30);  // windows, tabs and the notice finish their motion
      Course2D* course = Course2D::share;
      if (!course) return true;  // the overlay is gone: the tutorial ended
      const int step = course->currentStep();
      CourseTip* tip = step < 0 ? nullptr : course->_tipBoxs[static_cast<size_t>(step)]->GetComponent<CourseTip>();
      engine::GameObject* control = tip && tip->target ? tip->target() : nullptr;
      if (!CourseTip::OnScreen(control, screen)) {
        stuck = "box " + std::to_string(step) + " (\"" + (tip && tip->text ? tip->text->text : "") +
                "\") points at nothing to press";
        return false;
      }
      played.push_back(step);
      const engine::Vector2 at = Middle(control);
      if (step == StepIndex(CourseStep::Walk)) {
        Drag(at, {at.x + 50, at.y}, 2);
      } else if (step == StepIndex(CourseStep::DragPotion)) {
        engine::GameObject* bar = h.scene().FindByPath("UI/Fight/ShortCut");
        Drag(at, Middle(bar), 6);  // held until it lifts, then onto the bar
      } else {
        Tap(at);
      }
    }
    stuck = "still not over after 80 presses; boxes:";
    for (int b : played) stuck += " " + std::to_string(b);
    return false;
  }

  /// `boxes`: how many presses a player makes at least (the shop's box is
  /// done already when the first try bought Wave Slash).
  void ExpectFinished(const std::string& what, size_t boxes) {
    SCOPED_TRACE(what);
    std::string stuck;
    Enter();
    ASSERT_TRUE(GameManager2D::share->isCourse) << "the tutorial starts again";
    EXPECT_TRUE(FollowTheBoxes(stuck)) << stuck;
    h.Frames(2);
    EXPECT_TRUE(GameSetting::isGame) << "the fight runs";
    const std::string maps = Doc("MapInfo");
    EXPECT_EQ(Count(maps, "course=\"1\""), 0) << "no level opens with the tutorial again";
    std::string shown;
    for (int b : played) shown += std::to_string(b) + " ";
    EXPECT_GE(played.size(), boxes) << "every box was answered: " << shown;
  }
};

std::string Skills(const char* whirlwind, const char* waveSlash) {
  return std::string("<Infos><skill id=\"2001\" BS=\"1\" ") + whirlwind +
         " name=\"Whirlwind\" CMV=\"20\" CT=\"5\" BM=\"200\"/><skill id=\"2002\" " + waveSlash +
         " name=\"Wave Slash\" CMV=\"30\" CT=\"8\" BM=\"300\"/><skill id=\"2003\" BS=\"0\" LS=\"0\" "
         "name=\"Dragon Leap\" CMV=\"45\" CT=\"12\" BM=\"800\"/></Infos>";
}
std::string Hero(int hp, int money) {
  return "<Infos><Info hp=\"" + std::to_string(hp) + "\" mp=\"100\" atk=\"10\" def=\"0\" CHM=\"3\" CMM=\"4\" CAM=\"40\" "
         "CDM=\"30\" money=\"" + std::to_string(money) + "\"/></Infos>";
}

// What a first try can leave behind, each finished by following the boxes.
TEST_F(TutorialHalfway, WhateverAFirstTryLeftTheBoxesLeadToTheEnd) {
  struct Case {
    const char* name;
    std::string skills, hero;  // empty: as shipped
    size_t boxes;
  };
  const Case cases[] = {
      {"a new installation", "", "", 16},
      {"Wave Slash bought and loaded", Skills("LS=\"1\"", "BS=\"1\" LS=\"1\""), Hero(200, 100), 15},
      {"Wave Slash bought, UnLoad tapped on Whirlwind: no skill on a button", Skills("LS=\"0\"", "BS=\"1\" LS=\"0\""),
       Hero(200, 100), 15},
      {"Wave Slash loaded in Whirlwind's place", Skills("LS=\"0\"", "BS=\"1\" LS=\"1\""), Hero(200, 100), 15},
      {"the coins spent on health first: Wave Slash out of reach", "", Hero(301, 97), 16},
      {"no coins, no skill on a button", Skills("LS=\"0\"", "BS=\"0\" LS=\"0\""), Hero(200, 0), 16},
  };
  for (const Case& c : cases) {
    if (h.engine.scene()) h.engine.scenes.Unload();
    fs::remove_all(folder());
    if (!c.skills.empty()) Write("SkillInfo", c.skills);
    if (!c.hero.empty()) Write("HeroInfo", c.hero);
    ExpectFinished(c.name, c.boxes);
  }
}

// The real program left at every box, by the close button and by SIGTERM,
// then started again and played to the end by touch.
TEST_F(TutorialHalfway, LeftAtAnyBoxByTheCloseButtonOrSigtermItEndsByTouchNextTime) {
  TempDir tmp;
  std::vector<std::string> script;
  {
    std::ifstream in(BB_TEST_DATA_DIR "/scripts/tutorial.txt");
    for (std::string line; std::getline(in, line);) script.push_back(line);
  }
  // The script up to the touches of box `box` (its comment "# <box>:", or "# the end").
  auto upTo = [&](int box) {
    const std::string mark = box == StepIndex(CourseStep::Close) ? "# the end" : "# " + std::to_string(box) + ":";
    std::string out;
    double last = 0;
    for (const std::string& line : script) {
      if (line.rfind(mark, 0) == 0) break;
      out += line + "\n";
      if (!line.empty() && line[0] != '#') last = std::stod(line);
    }
    return std::make_pair(out, last);
  };
  const fs::path data = tmp.path / "data", log = tmp.path / "log.txt", file = tmp.path / "script.txt";
  for (int box = 0; box <= StepIndex(CourseStep::Close); ++box) {
    for (const bool bySignal : {false, true}) {
      const std::string what = "left at box " + std::to_string(box) + (bySignal ? " by SIGTERM" : " by the close button");
      SCOPED_TRACE(what);
      auto [text, last] = upTo(box);
      if (!bySignal) text += std::to_string(last + 0.5) + " quit\n";
      std::ofstream(file) << text;
      fs::remove_all(data);
      fs::create_directories(data);
      fs::remove(log);

      const std::string bin = BB_BINARY;
      std::vector<std::string> args = {bin, "--headless", "--scene", "3", "--level", "0", "--seconds", "36000",
                                       "--verbose", "--input", file.string(), "--data-dir", data.string()};
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t io;
      posix_spawn_file_actions_init(&io);
      posix_spawn_file_actions_addopen(&io, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
      pid_t pid = -1;
      ASSERT_EQ(posix_spawn(&pid, bin.c_str(), &io, nullptr, argv.data(), environ), 0);
      posix_spawn_file_actions_destroy(&io);
      if (bySignal) {
        // Once the box is up, the script has nothing more: stop it from outside.
        const std::string shown = "tutorial: box " + std::to_string(box) + "\n";
        bool up = false;
        for (int i = 0; i < 3000 && !up; ++i) {
          up = ReadAll(log).find(shown) != std::string::npos;
          if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(up) << "box " << box << " never came up";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(pid, SIGTERM);
      }
      int status = 0;
      bool ended = false;
      for (int i = 0; i < 3000 && !ended; ++i) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
      }
      ASSERT_TRUE(ended && WIFEXITED(status)) << "the program did not end by itself";
      EXPECT_EQ(WEXITSTATUS(status), 0);
      ASSERT_EQ(Count(ReadAll(data / "MapInfo.xml"), "course=\"1\""), 1) << "left with the tutorial not over";

      if (h.engine.scene()) h.engine.scenes.Unload();
      fs::remove_all(folder());
      fs::create_directories(folder());
      for (const auto& f : fs::directory_iterator(data))
        if (f.path().extension() == ".xml") fs::copy_file(f.path(), folder() / f.path().filename());
      // Left after the purchase (box 6 on), the next start has the shop's box done.
      ExpectFinished(what, box > StepIndex(CourseStep::CloseNotice) ? 15u : 16u);
    }
  }
}

}  // namespace
