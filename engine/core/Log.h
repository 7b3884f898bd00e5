#pragma once
// The debug log: levelled lines to stderr. The one process-wide facility of the
// engine, so that any code can log without being handed a logger; tests swap
// the sink to read what was written.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  /// Lines below this level are dropped. Default Info (Debug with --verbose).
  static void SetLevel(LogLevel level);
  static LogLevel level();
  /// Replaces where lines go (default: stderr). Returns the previous sink.
  static Sink SetSink(Sink sink);

  static void Write(LogLevel level, std::string_view text);
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  /// Joins its arguments with operator<< : Log::Debug(Log::Str("vx ", vx)).
  template <class... A>
  static std::string Str(const A&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
  }
};

}  // namespace engine
