#include "app/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>

#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
#include "app/WebInspect.h"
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
#include "engine/platform/SdlWindow.h"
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
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#else
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#endif
}

// The libraries the game runs on, and the renderer a window would draw with here.
void PrintVersionDetails(const Options& o) {
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  const SDL_version* image = IMG_Linked_Version();
  const SDL_version* ttf = TTF_Linked_Version();
  const SDL_version* mixer = Mix_Linked_Version();
  std::printf("SDL %d.%d.%d, SDL_image %d.%d.%d, SDL_ttf %d.%d.%d, SDL_mixer %d.%d.%d, Box2D %d.%d.%d\n", sdl.major,
              sdl.minor, sdl.patch, image->major, image->minor, image->patch, ttf->major, ttf->minor, ttf->patch,
              mixer->major, mixer->minor, mixer->patch, b2_version.major, b2_version.minor, b2_version.revision);
  if (!HasDisplay()) {
    std::printf("renderer: none (no display)\n");
    return;
  }
  const engine::RendererChoice r = engine::ProbeRenderer(o.renderer);
  if (r.name.empty()) std::printf("renderer: none (%s)\n", r.why.c_str());
  else std::printf("renderer: %s (%s)\n", r.name.c_str(), r.why.c_str());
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

// Everything one run holds from its set-up to its end. A browser runs the
// frames from its own loop after main() has returned, so none of it may live
// on RunApp's stack. Members go in the order the run needs them and are
// destroyed in reverse: the scene's own saves, then the engine, then the last
// try at what is still unsaved, then the folder's lock.
class Run {
 public:
  /// Parses the command line and sets everything up; an exit code, or -1 to play.
  int Start(int argc, char** argv, const FrameDriverMaker& autoplay);
  /// One frame; false once the run is over.
  bool Step();
  /// Writes what was asked for at the end and leaves the scene; the exit code.
  int Finish();
  bool headless() const { return options_.headless; }
  engine::Engine* engine() { return engine_ ? &*engine_ : nullptr; }

 private:
  Options options_;
  std::optional<InputScript> script_;
  bool replay_ = false;
  ReplayFolder replayFolder_;
  DataFolderLock dataLock_;
  // Runs after the engine is gone, so after the scene's own saves on the way out.
  struct SaveBeforeExit {
    ~SaveBeforeExit() { XmlManager::SaveBeforeExit(); }
  };
  std::optional<SaveBeforeExit> saveBeforeExit_;
  std::optional<engine::Engine> engine_;
  struct Detach {
    ~Detach() { MessageToJava::AttachHost(nullptr); }
  };
  std::optional<Detach> detach_;
  FrameDriver player_;
  std::optional<SessionRecorder> recorder_;
  long frameLimit_ = -1;
  bool fixedSteps_ = false;
  Uint64 last_ = 0;
  double freq_ = 1;
  long frames_ = 0;
};

int Run::Start(int argc, char** argv, const FrameDriverMaker& autoplay) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = ParseOptions(args, error);
  if (!parsed) return Fail(error + "\n" + UsageText());
  options_ = *parsed;
  const Options& o = options_;
  if (o.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("bandbrawl %s\n", BB_VERSION);
    PrintVersionDetails(o);
    return 0;
  }
  if (o.verbose) engine::Log::SetLevel(engine::LogLevel::Debug);
  if (o.autoplay && !autoplay) return Fail("this build has no built-in player for --autoplay");

  replay_ = !o.replayFile.empty();
  const std::string& scriptFile = replay_ ? o.replayFile : o.inputFile;
  if (!scriptFile.empty()) {
    script_ = InputScript::Load(scriptFile, error, replay_ ? "recording" : "input script");
    if (!script_) return Fail(error);
  }
  if (!o.headless && !HasDisplay())
    return Fail("no display to open a window on (run with --headless, or under xvfb-run)");

  // A replay is the recorded session: its seed, scene, level, screen, host and documents.
  uint64_t seed = o.seed;
  int sceneIndex = o.scene;
  std::optional<int> level = o.level;
  std::string hostAnswer = o.hostAnswer;
  std::string dataDir = o.dataDir;
  if (replay_) {
    if (script_->seed) seed = *script_->seed;
    if (script_->scene) sceneIndex = *script_->scene;
    if (script_->level) level = *script_->level;
    if (script_->hostAnswer) hostAnswer = *script_->hostAnswer;
    if (dataDir.empty()) {
      if (!replayFolder_.Make(error)) return Fail(error);
      dataDir = replayFolder_.path.string();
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
  if (replay_ && script_->screen) eo.screenSize = *script_->screen;
  eo.resourceDir = o.resourceDir.empty() ? DefaultResourceDir(argv[0]) : o.resourceDir;
  if (!fs::is_directory(eo.resourceDir)) return Fail("no game resources at \"" + eo.resourceDir + "\"");
  engine::Log::Debug("resources at " + eo.resourceDir);
  eo.dataDir = dataDir.empty() ? DefaultDataDir() : dataDir;
  if (eo.dataDir.empty()) return Fail("no folder for the player's documents; pass --data-dir DIR");
  std::error_code ec;
  fs::create_directories(eo.dataDir, ec);
  if (!fs::is_directory(eo.dataDir)) return Fail("cannot use \"" + eo.dataDir + "\" for the player's documents");
  if (!dataLock_.Acquire(eo.dataDir, error)) return Fail(error);
  if (replay_) {
    // An unfinished save in the folder is finished first, then the
    // recording's documents are laid over it: the replay plays the session.
    SaveJournal::Recover(eo.dataDir);
    if (!LayDocuments(*script_, eo.dataDir, error)) return Fail(error);
  }

  const std::string playerFolder = eo.dataDir;
  saveBeforeExit_.emplace();
  engine_.emplace(std::move(eo));
  engine::Engine& engine = *engine_;
  engine.dumpSettings = [](engine::FieldWriter& f) { GameSetting::Dump(f); };
  if (level) GameSetting::curLevelId = *level;
  GameSetting::isDev = o.dev || (script_ && script_->dev);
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
#ifdef __EMSCRIPTEN__
  host.exitQuits = o.headless;  // a page stays open
#endif
  if (!o.hostEventsFile.empty() && !host.OpenEventLog(o.hostEventsFile, error)) return Fail(error);
  MessageToJava::AttachHost(&host);
  detach_.emplace();

  if (!o.headless) {
    // Quit signals are ours to handle (saves first), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    engine::WindowOptions wo;
    wo.fullscreen = o.fullscreen || Settings::fullscreen;
    wo.width = o.width;
    wo.height = o.height;
    wo.uprightHint = "Turn your phone sideways";
    wo.renderer = o.renderer;
    // A scripted run goes as fast as it draws (its frames are fixed steps).
    wo.vsync = !script_;
    auto window = engine::CreateWindow(engine, wo, error);
    if (!window) {
      std::fprintf(stderr, "bandbrawl: %s\n", error.c_str());
      return 1;
    }
    engine.SetWindow(std::move(window));
  }
  InstallQuitSignals();
  player_ = o.autoplay ? autoplay(o) : FrameDriver{};
  engine.onPlatformEvents = [this](engine::Engine& e) {
    if (script_) script_->Apply(e);
    if (player_) player_(e);
    if (TakeQuitSignal()) e.Feed({.kind = engine::PlatformEvent::Kind::Close});
  };

  if (!o.recordFile.empty()) {
    recorder_.emplace();
    SessionRecorder::Session session{seed,       sceneIndex, level, engine.screenSize(), hostAnswer, playerFolder,
                                     GameSetting::isDev};
    if (!recorder_->Open(o.recordFile, session, error)) return Fail(error);
    recorder_->Attach(engine);
  }

  // After the recorder has listed the documents the session starts with: the
  // check reads (and so seeds) the level's tables.
  if (level)
    if (const std::string problem = LevelProblem(*level, 0, 0); !problem.empty()) return Fail("--level: " + problem);
  engine.scenes.LoadNow(sceneIndex);

  const double frameTime = 1.0 / 60.0;
  if (o.frames) frameLimit_ = *o.frames;
  if (o.seconds) frameLimit_ = std::lround(*o.seconds / frameTime);
  // A headless run without a limit plays its script and a moment after it, or 10 s.
  // The built-in player stops the run when it is done; an hour of game a fight is the most.
  if (o.headless && frameLimit_ < 0)
    frameLimit_ = o.autoplay ? 60L * 3600 * (o.campaign ? 36 : 1) : script_ ? script_->lastFrame() + 13 : 600;
  // A replay runs as long as its session did.
  if (replay_ && script_->frames && !o.frames && !o.seconds) frameLimit_ = *script_->frames;

  // A scripted run steps 1/60 s a frame in a window too, so a slow renderer
  // (software, a large window) plays the same fight and the script's presses
  // land at the same moments.
  fixedSteps_ = o.headless || script_;
  last_ = SDL_GetPerformanceCounter();
  freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
  return -1;
}

bool Run::Step() {
  engine::Engine& engine = *engine_;
  if (engine.quitRequested() || (frameLimit_ >= 0 && frames_ >= frameLimit_)) return false;
  float dt = static_cast<float>(1.0 / 60.0);
  if (replay_) {
    dt = script_->FrameLength(frames_);
  } else if (!fixedSteps_) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // A suspended machine's frame is at most the longest a script may replay.
    dt = static_cast<float>(std::min(static_cast<double>(now - last_) / freq_, double{InputScript::kLongestFrame}));
    last_ = now;
  }
  if (recorder_) recorder_->FrameLength(frames_, dt);
  engine.Frame(dt);
  ++frames_;
  return true;
}

int Run::Finish() {
  engine::Engine& engine = *engine_;
  const Options& o = options_;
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
  std::string error;
  if (recorder_ && !recorder_->Close(frames_, error)) code = Fail(error);
  return code;
}

#ifdef __EMSCRIPTEN__
// The browser draws at its own pace and must get its thread back between
// frames: it calls one frame at a time (requestAnimationFrame).
void BrowserFrame(void* arg) {
  auto* run = static_cast<Run*>(arg);
  const double start = emscripten_get_now();
  if (run->Step()) {
    NoteFrameTime(emscripten_get_now() - start);
    return;
  }
  emscripten_cancel_main_loop();
  AttachWebInspect(nullptr);
  const int code = run->Finish();
  delete run;
  MAIN_THREAD_EM_ASM({ if (Module["bbEnded"]) Module["bbEnded"]($0); }, code);
}
#endif

}  // namespace

int RunApp(int argc, char** argv, const FrameDriverMaker& autoplay) {
  auto run = std::make_unique<Run>();
  if (const int code = run->Start(argc, argv, autoplay); code >= 0) return code;
#ifdef __EMSCRIPTEN__
  if (!run->headless()) {
    AttachWebInspect(run->engine());
    emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, false);
    return 0;
  }
#endif
  while (run->Step()) {
  }
  return run->Finish();
}

}  // namespace bandbrawl
