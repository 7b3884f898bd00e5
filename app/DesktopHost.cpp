/*
 * Turns the calls the game makes by name into answers that reach it later. Call runs while the
 * game steps and only adds to pending_; PlatformEvents empties that list into the engine, so an
 * answer never arrives inside the call that caused it. The end of the intermission adds to the
 * same list. Calls and answers both pass through Line, which writes nothing until OpenEventLog has
 * opened a file.
 */
#include "app/DesktopHost.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Intermission.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace bandbrawl {

std::optional<HostAnswer> HostAnswerFromName(const std::string& name) {
  // Compares against HostAnswerName, so the words live in one place; a new answer must join this
  // list too.
  for (HostAnswer a : {HostAnswer::Grant, HostAnswer::Dismiss, HostAnswer::Fail, HostAnswer::Silent})
    if (name == HostAnswerName(a)) return a;
  return std::nullopt;
}

const char* HostAnswerName(HostAnswer a) {
  switch (a) {
    case HostAnswer::Grant: return "grant";
    case HostAnswer::Dismiss: return "dismiss";
    case HostAnswer::Fail: return "fail";
    case HostAnswer::Silent: return "silent";
  }
  return "";
}

DesktopHost::~DesktopHost() {
  if (log_) std::fclose(log_);
}

bool DesktopHost::OpenEventLog(const std::string& path, std::string& error) {
  if (log_) std::fclose(log_);
  logPath_ = path;
  log_ = std::fopen(path.c_str(), "w");
  if (!log_) error = "cannot write host events \"" + path + "\": " + std::strerror(errno);
  return log_ != nullptr;
}

namespace {
std::string Quoted(const std::string& v) {
  std::string out = "\"";
  for (char c : v) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
      continue;
    }
    out += c;
  }
  return out + "\"";
}
}  // namespace

void DesktopHost::Line(long frame, const std::string& key, const std::string& value, const std::string* arg) {
  if (!log_) return;
  // Game time to the millisecond: the sums of float frames carry noise below it.
  std::string line = "{\"frame\":" + std::to_string(std::max(0L, frame)) + ",\"time\":" +
                     engine::JsonWriter::FormatNumber(std::round(engine_.time.time * 1000.0) / 1000.0) + "," +
                     Quoted(key) + ":" + Quoted(value);
  if (arg) line += ",\"arg\":" + Quoted(*arg);
  line += "}\n";
  // A line at a time, so a killed run leaves whole lines.
  if (std::fputs(line.c_str(), log_) == EOF || std::fflush(log_) != 0) {
    engine::Log::Error("cannot write host events to \"" + logPath_ + "\": " + std::strerror(errno ? errno : EIO) +
                       "; the later events are not written");
    // With log_ null, later lines return at the top and the destructor does not close the file
    // again.
    std::fclose(log_);
    log_ = nullptr;
  }
}

void DesktopHost::Call(const std::string& method, int /*arg*/) {
  // The game calls from its steps, after the frame's count went up.
  Line(engine_.time.frameCount - 1, "event", method);
  if (method == "exit") {
#ifdef __EMSCRIPTEN__
    if (!exitQuits) MAIN_THREAD_EM_ASM({ if (Module["bbExit"]) Module["bbExit"](); });  // the page leaves full screen
#endif
    pending_.push_back({kMenu, "ExitFromJava", exitQuits ? "true" : "false"});
  } else if (method == "playVedio") {
    if (answer == HostAnswer::Fail) {
      engine::Log::Info("host: the advert did not load");
      return;
    }
    Intermission& film = engine_.service<Intermission>();
    if (film.playing()) return;  // one advert at a time, as a phone shows it
    // Queued before the film starts, so the loaded answer goes ahead of the revive answer.
    pending_.push_back({kReviveWindow, "LoadVedioSeccessFromJava", "true"});
    film.Play([this](bool /*skipped*/) {
      // Reads answer when the film ends, not when it began; Silent matches neither line and queues
      // nothing.
      if (answer == HostAnswer::Grant) pending_.push_back({kReviveWindow, "ReliveFromJava", "true"});
      if (answer == HostAnswer::Dismiss) pending_.push_back({kReviveWindow, "ReliveFromJava", "false"});
    });
  } else {
    engine::Log::Debug(engine::Log::Str("host: ", method));
  }
}

void DesktopHost::PlatformEvents() {
  // Taking the list first lets an answer lead the game into Call again: the new entry waits for
  // the next round, and the vector being looped over does not change.
  auto answers = std::move(pending_);
  pending_.clear();
  for (Answer& a : answers) {
    Line(engine_.time.frameCount, "answer", a.object + "." + a.method, &a.arg);
    engine_.CallFromHost(a.object, a.method, a.arg);
  }
}

}  // namespace bandbrawl
