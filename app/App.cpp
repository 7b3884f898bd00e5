#include "app/App.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/DesktopHost.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/QuitSignals.h"
#include "app/SessionRecorder.h"
#include "battle/MessageToJava.h"
#include "battle/LevelCheck.h"
#include "core/DesignScreen.h"
#include "core/GameSetting.h"
#include "data/DataFolderLock.h"
#include "data/IOUntility.h"
#include "data/PlayerDocuments.h"
#include "data/SaveJournal.h"
#include "data/Settings.h"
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
  // Next to the binary (a copied build), then where an install puts them
  // (bin/../share/bandbrawl/resources), then the build tree.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  const fs::path bin = exe.parent_path();
  for (const fs::path& dir : {bin / "resources", bin / ".." / BB_INSTALLED_RESOURCE_DIR})
    if (fs::is_directory(dir, ec)) return fs::weakly_canonical(dir, ec).string();
  return BB_DEFAULT_RESOURCE_DIR;
}

// A window needs a display; without one SDL fails deep inside with less to say.
bool HasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// Sets the data folder to the recording's start: its documents, and none of
// the game's that the session did not have (the game seeds those from the
// shipped ones). Only the game's own documents are touched, each replaced by
// a rename that follows no link, and only where a plain file (or nothing) is.
bool LayDocuments(const InputScript& script, const fs::path& dir, std::string& error) {
  for (const InputScript::Document& d : script.documents)
    if (!IsPlayerDocumentFile(d.name))
      engine::Log::Warning("the recording's " + d.name + " is not one of the game's documents; it is left out");
  for (const char* doc : kPlayerDocuments) {
    const std::string name = std::string(doc) + ".xml";
    const fs::path path = dir / name;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
      error = "cannot lay the recording's documents in \"" + dir.string() + "\": " + name + " there is not a file" +
              (fs::is_symlink(st) ? " but a link" : "") + "; move it away first";
      return false;
    }
    auto recorded = std::find_if(script.documents.begin(), script.documents.end(),
                                 [&](const InputScript::Document& d) { return d.name == name; });
    try {
      if (recorded != script.documents.end())
        IOUntility::CreateFile(path.string(), recorded->text);
      else if (fs::exists(st) && !fs::remove(path, ec))
        throw std::runtime_error("cannot remove \"" + path.string() + "\": " + ec.message());
    } catch (const std::runtime_error& e) {
      error = e.what();
      return false;
    }
  }
  return true;
}

// A folder of its own for a replay that was given none: made fresh and
// private (no folder planted under a guessed name is ever used), gone when
// the replay ends.
struct ReplayFolder {
  fs::path path;
  bool Make(std::string& error) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "bandbrawl-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      error = "cannot make a folder for the replay in \"" + fs::path(pattern).parent_path().string() +
              "\": " + std::strerror(errno);
      return false;
    }
    path = pattern;
    return true;
  }
  ~ReplayFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

}  // namespace

int RunApp(int argc, char** argv, const FrameDriverMaker& autoplay) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = ParseOptions(args, error);
  if (!parsed) return Fail(error + "\n" + UsageText());
  const Options& o = *parsed;
  if (o.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("bandbrawl %s\n", BB_VERSION);
    return 0;
  }
  if (o.verbose) engine::Log::SetLevel(engine::LogLevel::Debug);
  if (o.autoplay && !autoplay) return Fail("this build has no built-in player for --autoplay");

  std::optional<InputScript> script;
  const bool replay = !o.replayFile.empty();
  const std::string& scriptFile = replay ? o.replayFile : o.inputFile;
  if (!scriptFile.empty()) {
    script = InputScript::Load(scriptFile, error, replay ? "recording" : "input script");
    if (!script) return Fail(error);
  }
  if (!o.headless && !HasDisplay())
    return Fail("no display to open a window on (run with --headless, or under xvfb-run)");

  // A replay is the recorded session: its seed, scene, level, screen, host and documents.
  uint64_t seed = o.seed;
  int sceneIndex = o.scene;
  std::optional<int> level = o.level;
  std::string hostAnswer = o.hostAnswer;
  ReplayFolder replayFolder;
  std::string dataDir = o.dataDir;
  if (replay) {
    if (script->seed) seed = *script->seed;
    if (script->scene) sceneIndex = *script->scene;
    if (script->level) level = *script->level;
    if (script->hostAnswer) hostAnswer = *script->hostAnswer;
    if (dataDir.empty()) {
      if (!replayFolder.Make(error)) return Fail(error);
      dataDir = replayFolder.path.string();
    }
  }
  const auto answer = HostAnswerFromName(hostAnswer);
  if (!answer) return Fail("unknown host answer \"" + hostAnswer + "\"");

  engine::EngineOptions eo;
  eo.headless = o.headless;
  eo.seed = seed;
  eo.designSize = {DesignScreen::width, DesignScreen::height};
  // Headless runs keep the design screen unless a size is asked for.
  if (o.sized) eo.screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
  if (replay && script->screen) eo.screenSize = *script->screen;
  eo.resourceDir = o.resourceDir.empty() ? DefaultResourceDir(argv[0]) : o.resourceDir;
  if (!fs::is_directory(eo.resourceDir)) return Fail("no game resources at \"" + eo.resourceDir + "\"");
  engine::Log::Debug("resources at " + eo.resourceDir);
  eo.dataDir = dataDir.empty() ? DefaultDataDir() : dataDir;
  if (eo.dataDir.empty()) return Fail("no folder for the player's documents; pass --data-dir DIR");
  std::error_code ec;
  fs::create_directories(eo.dataDir, ec);
  if (!fs::is_directory(eo.dataDir)) return Fail("cannot use \"" + eo.dataDir + "\" for the player's documents");
  DataFolderLock dataLock;
  if (!dataLock.Acquire(eo.dataDir, error)) return Fail(error);
  if (replay) {
    // An unfinished save in the folder is finished first, then the
    // recording's documents are laid over it: the replay plays the session.
    SaveJournal::Recover(eo.dataDir);
    if (!LayDocuments(*script, eo.dataDir, error)) return Fail(error);
  }

  const std::string playerFolder = eo.dataDir;
  // Runs after the engine is gone, so after the scene's own saves on the way out.
  struct SaveBeforeExit {
    ~SaveBeforeExit() { XmlManager::SaveBeforeExit(); }
  } saveBeforeExit;
  engine::Engine engine(std::move(eo));
  engine.dumpSettings = [](engine::FieldWriter& f) { GameSetting::Dump(f); };
  if (level) GameSetting::curLevelId = *level;
  GameSetting::isDev = o.dev || (script && script->dev);
  SetUpGame(engine);
  if (!engine.scenes.Has(sceneIndex)) return Fail("no scene " + std::to_string(sceneIndex));
  // The player's settings: volumes, full screen, key and pad bindings.
  try {
    Settings::Load();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("the settings cannot be read (") + e.what() + "); the defaults are used");
    Settings::Reset();
  }
  Settings::ApplyVolumes(engine);

  // The desktop's own host answers the game as a phone's would.
  DesktopHost& host = engine.service<DesktopHost>();
  host.answer = *answer;
  if (!o.hostEventsFile.empty() && !host.OpenEventLog(o.hostEventsFile, error)) return Fail(error);
  MessageToJava::AttachHost(&host);
  struct Detach {
    ~Detach() { MessageToJava::AttachHost(nullptr); }
  } detach;

  if (!o.headless) {
    // Quit signals are ours to handle (saves first), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    engine::WindowOptions wo;
    wo.fullscreen = o.fullscreen || Settings::fullscreen;
    wo.width = o.width;
    wo.height = o.height;
    wo.uprightHint = "Turn your phone sideways";
    auto window = engine::CreateWindow(engine, wo, error);
    if (!window) {
      std::fprintf(stderr, "bandbrawl: %s\n", error.c_str());
      return 1;
    }
    engine.SetWindow(std::move(window));
  }
  InstallQuitSignals();
  FrameDriver player = o.autoplay ? autoplay(o) : FrameDriver{};
  engine.onPlatformEvents = [&script, player](engine::Engine& e) {
    if (script) script->Apply(e);
    if (player) player(e);
    if (TakeQuitSignal()) e.Feed({.kind = engine::PlatformEvent::Kind::Close});
  };

  std::optional<SessionRecorder> recorder;
  if (!o.recordFile.empty()) {
    recorder.emplace();
    SessionRecorder::Session session{seed,       sceneIndex, level, engine.screenSize(), hostAnswer, playerFolder,
                                     GameSetting::isDev};
    if (!recorder->Open(o.recordFile, session, error)) return Fail(error);
    recorder->Attach(engine);
  }

  // After the recorder has listed the documents the session starts with: the
  // check reads (and so seeds) the level's tables.
  if (level)
    if (const std::string problem = LevelProblem(*level, 0, 0); !problem.empty()) return Fail("--level: " + problem);
  engine.scenes.LoadNow(sceneIndex);

  const double frameTime = 1.0 / 60.0;
  long frameLimit = -1;
  if (o.frames) frameLimit = *o.frames;
  if (o.seconds) frameLimit = std::lround(*o.seconds / frameTime);
  // A headless run without a limit plays its script and a moment after it, or 10 s.
  // The built-in player stops the run when it is done; an hour of game a fight is the most.
  if (o.headless && frameLimit < 0)
    frameLimit = o.autoplay ? 60L * 3600 * (o.campaign ? 36 : 1) : script ? script->lastFrame() + 13 : 600;
  // A replay runs as long as its session did.
  if (replay && script->frames && !o.frames && !o.seconds) frameLimit = *script->frames;

  // A scripted run steps 1/60 s a frame in a window too, so a slow renderer
  // (software, a large window) plays the same fight and the script's presses
  // land at the same moments.
  const bool fixedSteps = o.headless || script;
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  long frames = 0;
  while (!engine.quitRequested() && (frameLimit < 0 || frames < frameLimit)) {
    float dt = static_cast<float>(frameTime);
    if (replay) {
      dt = script->FrameLength(frames);
    } else if (!fixedSteps) {
      const Uint64 now = SDL_GetPerformanceCounter();
      // A suspended machine's frame is at most the longest a script may replay.
      dt = static_cast<float>(std::min(static_cast<double>(now - last) / freq, double{InputScript::kLongestFrame}));
      last = now;
    }
    if (recorder) recorder->FrameLength(frames, dt);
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
  // Leaving the scene saves what it has earned, as a change of scene would.
  engine.Shutdown();
  if (recorder && !recorder->Close(frames, error)) code = Fail(error);
  return code;
}

}  // namespace bandbrawl
