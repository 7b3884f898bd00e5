/*
 * Turns the argument list into one Options value and holds the help text that describes the flags.
 * ParseOptions walks the arguments from left to right, each branch taking its own value and
 * checking it on the spot, and only after the last one tests the rules that tie flags to each
 * other. The first problem ends the parse with a message in `error` and no Options, so a caller
 * never sees a half-filled result. Numbers go through ParseNumber, which accepts a text only as a
 * whole.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/Portable.h"

namespace bandbrawl {
namespace {
// Succeeds only when the entire text is one number: "12abc" converts 12 but stops at the 'a', so
// r.ptr is not the end and the text is refused, as is an empty one. A false return may still have
// written to `out`, so callers must not go on to use it.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto r = engine::FromChars(s.data(), end, out);
  // Infinity and NaN are refused here because the range tests of the callers would not stop a NaN:
  // `s < 0 || s > kLongestRun` is false for it on both sides.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(out)) return false;
  return r.ec == std::errc() && r.ptr == end;
}

// A run of at most a day of frames: a longer one is a typo that never ends.
constexpr double kLongestRun = 24.0 * 3600;
}  // namespace

// Adjacent literals joined into a single static string, so the caller has nothing to free. Nothing
// ties it to the branches of ParseOptions; a default or limit changed there has to be changed here
// by hand.
const char* UsageText() {
  return "usage: bandbrawl [options]\n"
         "  --headless          no window, no sound; fixed 1/60 s frames, as fast as it goes\n"
         "  --scene N           start in scene N (0 menu, 1 level select, 2 loading, 3 battle)\n"
         "  --level ID          the chosen level\n"
         "  --data-dir DIR      where the player's documents live\n"
         "  --resources DIR     where the game's art, sound and documents are\n"
         "  --seed S            seed of the random source\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game frames\n"
         "  --input FILE        play a timed input script\n"
         "  --dump FILE         write the final state as JSON\n"
         "  --screenshot FILE   write the last frame as PNG\n"
         "  --fullscreen        start fullscreen (F11 or Alt+Enter toggles)\n"
         "  --autoplay [SKILL]  the built-in player plays (skill 0..1, default 0.6)\n"
         "  --campaign          with --autoplay: play level after level from the menu\n"
         "  --window WxH        window size in pixels (headless: the screen size)\n"
         "  --record FILE       write this session as an input script (input, frame lengths,\n"
         "                      seed, starting documents) that --replay plays back\n"
         "  --replay FILE       play a recorded session (with --headless: the same final state)\n"
         "  --host-events FILE  write every host event and answer as a JSON line\n"
         "  --host-answer A     what the intermission answers: grant, dismiss, fail or silent\n"
         "  --dev               the development keys: R a test blow, T a big health potion\n"
         "                      at the hero's feet, Y a random potion, B saves the pack\n"
         "  --verbose           debug log\n"
         "  --version           the version\n"
         "  --help              this text\n";
}

// A flag given twice keeps its last value, since each branch simply overwrites the field. --help
// and --version only set a flag and parsing goes on, so a bad argument after them is still an
// error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument, whatever it looks like, as the value of flag `a` and steps `i` past
    // it, so the loop goes on with the flag after it. `a` refers into `args` and still names the
    // flag in messages once `i` has moved.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // A path flag given "" would silently mean the default place.
    auto path = [&](std::string& out) {
      if (!value(out)) return false;
      if (out.empty()) error = a + " takes a path, not an empty text";
      return !out.empty();
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--record") {
      if (!value(o.recordFile)) return std::nullopt;
    } else if (a == "--replay") {
      if (!value(o.replayFile)) return std::nullopt;
    } else if (a == "--host-events") {
      if (!value(o.hostEventsFile)) return std::nullopt;
    } else if (a == "--host-answer") {
      if (!value(o.hostAnswer)) return std::nullopt;
      if (o.hostAnswer != "grant" && o.hostAnswer != "dismiss" && o.hostAnswer != "fail" && o.hostAnswer != "silent") {
        error = "--host-answer takes grant, dismiss, fail or silent, not \"" + o.hostAnswer + "\"";
        return std::nullopt;
      }
    } else if (a == "--scene") {
      if (!value(v)) return std::nullopt;
      // Parsing straight into `o` is fine even when the value is refused, as the return drops `o`
      // altogether.
      if (!ParseNumber(v, o.scene) || o.scene < 0) {
        error = "--scene takes a scene index, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--level") {
      int level = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, level) || level < 0) {
        error = "--level takes a level id, not \"" + v + "\"";
        return std::nullopt;
      }
      // The level goes through a local because the field is optional: it stays unset without the
      // flag, which keeps "no level chosen" apart from level 0.
      o.level = level;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed)) {
        error = "--seed takes a whole number, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return std::nullopt;
      // The limit is a day at 60 frames a second: 86400 * 60 = 5184000 frames, the same as
      // InputScript::kMaxFrame.
      if (!ParseNumber(v, n) || n < 0 || n > static_cast<long>(kLongestRun * 60)) {
        error = "--frames takes a frame count up to " + std::to_string(static_cast<long>(kLongestRun * 60)) +
                ", not \"" + v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, s) || s < 0 || s > kLongestRun) {
        error = "--seconds takes a number of seconds up to " + std::to_string(static_cast<long>(kLongestRun)) +
                ", not \"" + v + "\"";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--autoplay") {
      // The skill is optional: a following number is it, anything else is the next flag.
      double skill = 0.6;
      // This looks at the next argument without consuming it. In "--autoplay 0.8" the number is
      // taken; in "--autoplay --campaign" it does not parse, `i` stays, and the skill remains 0.6.
      // A text that parses only in part, like "0.5x", is left for the next turn of the loop, which
      // refuses it as an unknown option.
      if (i + 1 < args.size() && ParseNumber(args[i + 1], skill)) {
        ++i;
        if (skill < 0 || skill > 1) {
          error = "--autoplay takes a skill from 0 to 1, not \"" + args[i] + "\"";
          return std::nullopt;
        }
      }
      o.autoplay = skill;
    } else if (a == "--campaign") {
      o.campaign = true;
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      // The split is at the first 'x': "1280x720" gives "1280" and "720", while "1280x720x2"
      // leaves "720x2", which ParseNumber refuses. The tests run left to right, so the substrings
      // are taken only once an 'x' has been found.
      const size_t x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height) ||
          o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) {
        error = "--window takes a size like 1280x720, not \"" + v + "\"";
        return std::nullopt;
      }
      o.sized = true;
    } else if (a == "--data-dir") {
      if (!path(o.dataDir)) return std::nullopt;
    } else if (a == "--resources") {
      if (!path(o.resourceDir)) return std::nullopt;
    } else if (a == "--input") {
      if (!path(o.inputFile)) return std::nullopt;
    } else if (a == "--dump") {
      if (!path(o.dumpFile)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!path(o.screenshotFile)) return std::nullopt;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // The rules between flags wait until here so that the order on the command line does not matter.
  // `!o.autoplay` asks whether the flag was given, not what the skill is: a skill of 0 still
  // counts as autoplay.
  if (o.campaign && !o.autoplay) {
    error = "--campaign needs --autoplay";
    return std::nullopt;
  }
  if (o.autoplay && (!o.inputFile.empty() || !o.replayFile.empty())) {
    error = "--autoplay and --input both drive the hero; give one";
    return std::nullopt;
  }
  if (!o.replayFile.empty() && !o.inputFile.empty()) {
    error = "--replay and --input cannot go together";
    return std::nullopt;
  }
  return o;
}

}  // namespace bandbrawl
