#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "scenes/GameSetup.h"
#include "support/EngineHarness.h"

using testing_support::EngineHarness;

namespace {

// What code reaches by name in a scene: the host's receivers (object and
// method) and the objects components look up by name or path.
struct Receiver {
  const char* object;
  const char* method;
};

struct SceneCase {
  const char* name;
  int index;
  std::vector<Receiver> hostCalls;
  std::vector<const char*> foundByName;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// Active or not: the revive window and the boss bar wait hidden until needed.
engine::GameObject* Named(const engine::Scene& s, const std::string& nameOrPath) {
  for (engine::GameObject* o : s.objects()) {
    const std::string p = o->path();
    if (o->name == nameOrPath || p == nameOrPath ||
        (p.size() > nameOrPath.size() && p.ends_with("/" + nameOrPath)))
      return o;
  }
  return nullptr;
}

bool Answers(const engine::GameObject& o, const std::string& method) {
  for (auto& c : o.components())
    if (c->methods().Find(method)) return true;
  return false;
}

struct SceneWiring : ::testing::TestWithParam<SceneCase> {
  EngineHarness h;
  void TearDown() override { GameSetting::Reset(); }
};

// Built as the game builds it; what the components cannot work without is
// set, and whatever is reached by name is there to be reached.
TEST_P(SceneWiring, EveryRequiredReferenceIsSetAndEveryNameReachesItsObject) {
  const SceneCase& c = GetParam();
  GameSetting::curLevelId = 2;  // a boss level: the boss bar is built too
  bandbrawl::SetUpGame(h.engine);
  testing_support::LogCapture log;
  h.engine.scenes.LoadNow(c.index);
  const engine::Scene& s = h.scene();

  for (const std::string& missing : s.MissingRequired()) ADD_FAILURE() << "not set: " << missing;
  for (const Receiver& r : c.hostCalls) {
    const engine::GameObject* o = Named(s, r.object);
    ASSERT_NE(o, nullptr) << "the host calls " << r.object << "." << r.method;
    EXPECT_TRUE(Answers(*o, r.method)) << r.object << " has no " << r.method;
  }
  for (const char* name : c.foundByName) EXPECT_NE(Named(s, name), nullptr) << name << " is looked up by name";

  h.Frames(3);  // the start steps: a reference unset then would be logged
  for (const std::string& line : log.lines)
    if (line.find("wiring:") != std::string::npos) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, SceneWiring,
    ::testing::Values(
        SceneCase{"menu", 0, {{"StartScene", "ExitFromJava"}}, {"title", "Main Camera"}},
        SceneCase{"level_select", 1, {{"SelectManager", "HideIOSMore"}}, {"Main Camera"}},
        SceneCase{"loading", 2, {}, {}},
        SceneCase{"battle",
                  3,
                  {{"ShowVedioWindow", "LoadVedioSeccessFromJava"},
                   {"ShowVedioWindow", "ReliveFromJava"},
                   {"GameManager", "OnRelive"}},
                  {"UI", "Map", "Main Camera", "Enemies", "BarManager", "BossBar", "bossBar", "bossBar2", "BossBar/fire",
                   "myJoystick"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
