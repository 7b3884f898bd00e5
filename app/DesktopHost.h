#pragma once
// The host the desktop program attaches in place of a phone's activity. It
// answers the bridge by name on the receiving objects, a frame later, as a
// phone would: "playVedio" plays the intermission (the advert loads at once,
// then the revive answer when it ends), "exit" is answered yes to the menu
// (no in a browser);
// every other event is only logged (debug). Each event and answer can be
// written as a JSON line with the frame and game time (--host-events).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Host.h"

namespace bandbrawl {

/// What the intermission answers, to try each outcome of the revive window.
enum class HostAnswer {
  Grant,    // advert loaded and watched: ReliveFromJava("true")
  Dismiss,  // advert loaded, then closed: ReliveFromJava("false")
  Fail,     // the advert never loads: no intermission, no answer
  Silent,   // advert loaded, intermission played, no answer ever
};
std::optional<HostAnswer> HostAnswerFromName(const std::string& name);
const char* HostAnswerName(HostAnswer a);

class DesktopHost : public engine::Host, public engine::EngineService {
 public:
  /// The receivers, by the names their objects have in the scenes.
  static constexpr const char* kReviveWindow = "ShowVedioWindow";
  static constexpr const char* kMenu = "StartScene";

  explicit DesktopHost(engine::Engine& engine) : engine_(engine) {}
  ~DesktopHost() override;
  HostAnswer answer = HostAnswer::Grant;
  /// "exit" is answered yes (the program quits). A page cannot close itself:
  /// in a browser it is answered no, the menu stays and the page leaves full screen.
  bool exitQuits = true;
  /// Writes one JSON line per event and answer to `path`; false and the
  /// reason in `error` if it cannot be opened. A later failed write is logged
  /// once and ends the event log; the game goes on.
  bool OpenEventLog(const std::string& path, std::string& error);

  void Call(const std::string& method, int arg) override;
  void PlatformEvents() override;

 private:
  struct Answer {
    std::string object, method, arg;
  };
  /// One line of the event log; `frame` counts from 0, the first frame run.
  void Line(long frame, const std::string& key, const std::string& value, const std::string* arg = nullptr);

  engine::Engine& engine_;
  std::vector<Answer> pending_;  // handed to the game in the next frame's first phase
  std::FILE* log_ = nullptr;
  std::string logPath_;
};

}  // namespace bandbrawl
