#include "app/App.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/InputScript.h"
#include "app/Options.h"
#include "battle/LevelCheck.h"
#include "core/GameSetting.h"
#include "data/DataFolderLock.h"
#include "data/XmlManager.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WindowFactory.h"
#include "scenes/GameSetup.h"

namespace fs = std::filesystem;

namespace bandbrawl {
namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "bandbrawl: %s\n", message.c_str());
  return 2;
}

std::string DefaultDataDir() {
  char* p = SDL_GetPrefPath("", "bandbrawl");
  std::string dir = p ? p : "";
  SDL_free(p);
  return dir;
}

std::string DefaultResourceDir(const char* argv0) {
  // Next to the binary first (an installed or copied build), then the build tree.
  std::error_code ec;
  const fs::path besides = fs::absolute(argv0, ec).parent_path() / "resources";
  if (fs::is_directory(besides, ec)) return besides.string();
  return BB_DEFAULT_RESOURCE_DIR;
}

}  // namespace

int RunApp(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = ParseOptions(args, error);
  if (!parsed) return Fail(error + "\n" + UsageText());
  const Options& o = *parsed;
  if (o.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (o.verbose) engine::Log::SetLevel(engine::LogLevel::Debug);

  std::optional<InputScript> script;
  if (!o.inputFile.empty()) {
    script = InputScript::Load(o.inputFile, error);
    if (!script) return Fail(error);
  }

  engine::EngineOptions eo;
  eo.headless = o.headless;
  eo.seed = o.seed;
  eo.resourceDir = o.resourceDir.empty() ? DefaultResourceDir(argv[0]) : o.resourceDir;
  if (!fs::is_directory(eo.resourceDir)) return Fail("no game resources at \"" + eo.resourceDir + "\"");
  eo.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  if (eo.dataDir.empty()) return Fail("no folder for the player's documents; pass --data-dir DIR");
  std::error_code ec;
  fs::create_directories(eo.dataDir, ec);
  if (!fs::is_directory(eo.dataDir)) return Fail("cannot use \"" + eo.dataDir + "\" for the player's documents");
  DataFolderLock dataLock;
  if (!dataLock.Acquire(eo.dataDir, error)) return Fail(error);

  // Runs after the engine is gone, so after the scene's own saves on the way out.
  struct SaveBeforeExit {
    ~SaveBeforeExit() { XmlManager::SaveBeforeExit(); }
  } saveBeforeExit;
  engine::Engine engine(std::move(eo));
  engine.dumpSettings = [](engine::FieldWriter& f) { GameSetting::Dump(f); };
  if (o.level) GameSetting::curLevelId = *o.level;
  SetUpGame(engine);
  if (!engine.scenes.Has(o.scene)) return Fail("no scene " + std::to_string(o.scene));
  if (o.level)
    if (const std::string problem =
            LevelProblem(*o.level, 0, 0,
                         [&](int id) { return engine.resources.FindTemplate(EnemyTemplatePath(id)) != nullptr; });
        !problem.empty())
      return Fail("--level: " + problem);

  if (!o.headless) {
    engine::WindowOptions wo;
    wo.fullscreen = o.fullscreen;
    auto window = engine::CreateWindow(engine, wo, error);
    if (!window) {
      std::fprintf(stderr, "bandbrawl: %s\n", error.c_str());
      return 1;
    }
    engine.SetWindow(std::move(window));
  }
  if (script) engine.onPlatformEvents = [&script](engine::Engine& e) { script->Apply(e); };

  engine.scenes.LoadNow(o.scene);

  const double frameTime = 1.0 / 60.0;
  long frameLimit = -1;
  if (o.frames) frameLimit = *o.frames;
  if (o.seconds) frameLimit = std::lround(*o.seconds / frameTime);
  // A headless run without a limit plays its script and a moment after it, or 10 s.
  if (o.headless && frameLimit < 0) frameLimit = script ? script->lastFrame() + 13 : 600;

  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  long frames = 0;
  while (!engine.quitRequested() && (frameLimit < 0 || frames < frameLimit)) {
    float dt = static_cast<float>(frameTime);
    if (!o.headless) {
      const Uint64 now = SDL_GetPerformanceCounter();
      dt = static_cast<float>(static_cast<double>(now - last) / freq);
      last = now;
    }
    engine.Frame(dt);
    ++frames;
  }

  int code = 0;
  if (!o.dumpFile.empty()) {
    std::ofstream out(o.dumpFile, std::ios::binary);
    out << engine.DumpJson();
    if (!out) code = Fail("cannot write dump \"" + o.dumpFile + "\"");
  }
  if (!o.screenshotFile.empty()) {
    if (!engine.window())
      code = Fail("--screenshot needs a window (run without --headless, e.g. under xvfb-run)");
    else if (!engine.window()->Screenshot(o.screenshotFile))
      code = Fail("cannot write screenshot \"" + o.screenshotFile + "\"");
  }
  return code;
}

}  // namespace bandbrawl
