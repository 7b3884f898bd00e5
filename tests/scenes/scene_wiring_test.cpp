#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "engine/scene/GameObject.h"
#include "frontend/Loading.h"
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

// Everything wrong with a built scene's wiring, one readable line each.
std::vector<std::string> WiringProblems(const engine::Scene& s, const SceneCase& c) {
  std::vector<std::string> out;
  for (const std::string& missing : s.MissingRequired()) out.push_back("not set: " + missing);
  for (const Receiver& r : c.hostCalls) {
    const std::string call = std::string(r.object) + "." + r.method;
    if (const engine::GameObject* o = Named(s, r.object); !o)
      out.push_back("the host calls " + call + ": no such object");
    else if (!Answers(*o, r.method))
      out.push_back("the host calls " + call + ": no component answers it");
  }
  for (const char* name : c.foundByName)
    if (!Named(s, name)) out.push_back(std::string("looked up by name: ") + name + ": no such object");
  return out;
}

// Every template the game registers, built on its own: what it declares
// required is set by the template itself.
std::vector<std::string> TemplateProblems(engine::Engine& engine) {
  std::vector<std::string> out;
  for (const std::string& path : engine.resources.templatePaths()) {
    engine::Scene& s = *engine.scene();
    engine::GameObject* root = s.Instantiate(engine.resources.LoadTemplate(path));
    const std::string prefix = root->path();
    for (const std::string& missing : s.MissingRequired())
      if (missing.starts_with(prefix + " ") || missing.starts_with(prefix + "/"))
        out.push_back("template " + path + ": not set: " + missing);
    s.Destroy(root);
    engine.Frame(1.0f / 60.0f);
  }
  return out;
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
  for (const std::string& p : WiringProblems(h.scene(), c)) ADD_FAILURE() << p;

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
                   "myJoystick", "btn_Shop", "ShortCut", "Hero"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Enemies, drops, rows, effects and tips are built from templates while the
// fight runs; each must come out wired, whether or not a level spawns it.
TEST(TemplateWiring, EveryRegisteredTemplateSetsWhatItsComponentsRequire) {
  EngineHarness h;
  GameSetting::curLevelId = 2;
  bandbrawl::SetUpGame(h.engine);
  h.engine.scenes.LoadNow(3);
  ASSERT_FALSE(h.engine.resources.templatePaths().empty());
  for (const std::string& p : TemplateProblems(h.engine)) ADD_FAILURE() << p;
  GameSetting::Reset();
}

// What a wiring fault looks like: a loading bar left out of the builder, a
// host receiver without its method, an object looked up by name that is gone.
TEST(WiringProblems, EachFaultIsOneLineNamingObjectComponentAndField) {
  EngineHarness h;
  h.Load([](engine::Scene& s) {
    s.CreateObject("Loading")->AddComponent<Loading>();  // processBar never set
    s.CreateObject("StartScene");
  });
  const SceneCase broken{"broken", 0, {{"StartScene", "ExitFromJava"}, {"SelectManager", "HideIOSMore"}}, {"title"}};
  EXPECT_EQ(WiringProblems(h.scene(), broken),
            (std::vector<std::string>{"not set: Loading Loading.processBar",
                                      "the host calls StartScene.ExitFromJava: no component answers it",
                                      "the host calls SelectManager.HideIOSMore: no such object",
                                      "looked up by name: title: no such object"}));

  testing_support::LogCapture log;
  h.Frames(1);
  EXPECT_TRUE(log.Contains("wiring: Loading Loading.processBar is required but not set; the component stays disabled"));
  EXPECT_FALSE(h.scene().Find("Loading")->GetComponent<Loading>()->enabled());
}

}  // namespace
