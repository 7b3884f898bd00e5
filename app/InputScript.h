#pragma once
// A timed script of input, for headless runs, tests and replays of recorded
// sessions. One command a line, '#' starts a comment:
//   <when> key down <Key> | key up <Key> | key tap <Key>
//   <when> pointer down <x> <y> | pointer move <x> <y> | pointer up <x> <y>
//   <when> touch down <id> <x> <y> | touch move <id> <x> <y> | touch up <id> <x> <y>
//   <when> stick <x> <y>               (game controller left stick, -1..1, y up)
//   <when> pad down <Button> | pad up <Button>   (South East West North Start Back ...)
//   <when> pad connect | pad disconnect
//   <when> host <Object> <Method> [<argument ...>]
//   <when> focus lost | focus gained   (the window went to the background and back)
//   <when> resize <w> <h>              (the screen's new size in pixels)
//   <when> dt <seconds>                (this frame's real length; otherwise 1/60 s)
//   <when> quit                        (the window's close button: the run ends after this frame)
//   <when> press <path>                (a tap on the middle of a UI object, at any window shape)
// <when> is seconds of game frames ("1.5") or a frame number ("f90"); frame 0
// is the first frame the program runs. A tap presses on its frame and
// releases on the next.
//
// Points are pixels, origin top-left as in a screenshot, of the script's
// screen: the 854 x 480 design screen unless a `screen` line says otherwise;
// they are scaled to the screen the run has.
//
// Lines without a time describe the session (a recording writes them first):
//   seed <S> | scene <N> | level <ID> | screen <w> <h> | host-answer <answer>
//   dev                   (the development keys answer, as with --dev)
//   frames <N>            (the session ran N frames; a recording writes it last)
//   document <Name.xml>   then the file's lines, each after "|", then "end"
//                         ("end without newline" when the file has no last newline)
// A replay takes all of them; a plain --input run only the screen and dev.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/DesignScreen.h"
#include "engine/input/PlatformEvent.h"

namespace engine {
class Engine;
}

namespace bandbrawl {

/// The screen middle of a UI object in pixels, origin top-left, its canvas laid
/// out for the current screen; none when it is missing or inactive.
std::optional<engine::Vector2> CentreOf(engine::Engine& engine, const std::string& path);

class InputScript {
 public:
  struct Document {
    std::string name;
    std::string text;
  };
  /// The session a recording describes; unset where the script says nothing.
  std::optional<uint64_t> seed;
  std::optional<int> scene;
  std::optional<int> level;
  std::optional<engine::Vector2> screen;
  std::optional<std::string> hostAnswer;
  bool dev = false;
  std::optional<long> frames;
  std::vector<Document> documents;

  /// Parses a script; on error returns nullopt with "line N: what".
  static std::optional<InputScript> Parse(const std::string& text, std::string& error);
  /// Reads and parses a regular file of at most kMaxBytes (a FIFO, a device
  /// or a folder is refused unread); errors name the file as `what` ("input
  /// script", "recording").
  static std::optional<InputScript> Load(const std::string& path, std::string& error,
                                         const std::string& what = "input script");
  /// A recorded windowed session takes about 5 MB an hour (a frame-length
  /// line a frame and the input): room for three hours and more, and a
  /// script of that size parses in well under 100 MB of memory.
  static constexpr size_t kMaxBytes = 16u << 20;
  /// The latest moment a script may name: 24 hours of frames.
  static constexpr long kMaxFrame = 24L * 3600 * 60;
  /// The longest frame a script may give (`dt`): a day.
  static constexpr float kLongestFrame = 24.0f * 3600;
  /// The largest screen a script may name (`screen`, `resize`), as --window.
  static constexpr float kLargestScreen = 16384;
  /// Feeds everything due by the engine's current frame.
  void Apply(engine::Engine& engine);
  bool finished() const { return next_ >= events_.size() && releases_.empty() && !lift_; }
  /// Frame of the last event (0 for an empty script).
  long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
  /// Real length of frame `frame`: its `dt` line, else the fixed 1/60 s.
  float FrameLength(long frame) const;

  static constexpr float kFixedFrame = 1.0f / 60.0f;
  /// The line that plays `e` at frame `frame`, points in pixels of the screen.
  static std::string Line(long frame, const engine::PlatformEvent& e);
  /// A number as written in scripts: the shortest text that reads back the same.
  static std::string Number(float v);
  /// "f90": the frame number as a script line starts.
  static std::string FrameTag(long frame);

 private:
  // Kept small (a recording holds millions): the texts of host calls and
  // presses live in texts_.
  struct Event {
    long frame = 0;
    long id = 0;
    engine::Vector2 point{};
    engine::PlatformEvent::Kind kind = engine::PlatformEvent::Kind::KeyDown;
    engine::Key key = engine::Key::Unknown;
    engine::PadButton button = engine::PadButton::South;
    uint32_t text = kNoText;  // host call: object, method, argument; press: the UI object's path
    bool tap = false;         // a key tap: released on the next frame
    bool press = false;       // a press on the middle of the UI object `text`
  };
  static constexpr uint32_t kNoText = ~0u;
  engine::PlatformEvent Platform(const Event& e) const;
  std::deque<Event> events_;  // grows in blocks: never twice the memory while it grows
  std::vector<std::string> texts_;
  std::vector<std::pair<long, float>> frameLengths_;  // by frame, one each
  std::vector<engine::Key> releases_;
  std::optional<engine::Vector2> lift_;  // a press's release, due next frame (top-left pixels)
  size_t next_ = 0;
  // The screen that points are pixels of; follows the resize lines.
  engine::Vector2 pointScreen_{DesignScreen::width, DesignScreen::height};
};

}  // namespace bandbrawl
