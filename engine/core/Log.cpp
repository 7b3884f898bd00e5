/*
 * Filters lines by one process-wide level, then passes them to the installed sink, or to stderr
 * while the sink is empty.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogLevel gLevel = LogLevel::Info;
Log::Sink gSink;
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    default: return "";
  }
}
}  // namespace

void Log::SetLevel(LogLevel level) { gLevel = level; }
LogLevel Log::level() { return gLevel; }
Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(gSink);
  gSink = std::move(sink);
  return old;
}

void Log::Write(LogLevel level, std::string_view text) {
  // Runs before the sink is chosen, so sinks never see dropped lines; level Off outranks Error and
  // silences all four.
  if (level < gLevel) return;
  if (gSink) {
    gSink(level, text);
    return;
  }
  // The explicit length is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

}  // namespace engine
