/*
 * Reads a text script of input into events ordered by frame, feeds them to the engine as their
 * frames come up, and writes events back as lines of the same format. Load reads the file and
 * hands its text to Parse, which fills the events, the strings they refer to by index, the frame
 * lengths and the session's settings. Apply is meant to run once a frame: it walks the sorted
 * events with a cursor that only moves forward, and carries key and pointer releases over to its
 * next call. A change to the format has to be made both in Parse and in Line.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cmath>
#include <sstream>
#include <utility>

#include "data/IOUntility.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Portable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace bandbrawl {
namespace {
using K = engine::PlatformEvent::Kind;

// Finite numbers only: "nan" and "inf" parse, but no input can use them.
bool ReadNumber(const std::string& s, float& out) {
  // Both checks on the result are needed: "1.5x" gives 1.5 without an error but stops before the
  // x, and is refused for that. Use out only after a true return.
  auto r = engine::FromChars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// A whole number that fits its type, in plain decimal: "1e10" or "3000000000"
// for an int is refused here, never cast.
template <class T>
bool ReadWhole(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

constexpr float kFarthest = 1e6f;  // pixels; anything further is a typo
bool Coordinate(const std::string& s, float& out) { return ReadNumber(s, out) && std::fabs(out) <= kFarthest; }

// Indexed by the value of engine::PadButton, both when reading and when writing, so the order must
// match that enum.
constexpr const char* kPadNames[] = {"South", "East", "West", "North", "LeftShoulder", "RightShoulder",
                                     "Start", "Back", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

std::optional<engine::PadButton> PadButtonFromName(const std::string& n) {
  for (size_t i = 0; i < std::size(kPadNames); ++i)
    if (n == kPadNames[i]) return static_cast<engine::PadButton>(i);
  return std::nullopt;
}

// Lines that describe the session rather than a moment of it.
bool IsSessionLine(const std::string& w) {
  // Parse asks this before it looks for a time, because "frames" starts with the same f as a frame
  // tag such as "f120". A word added here needs its own branch in Parse, or its line is skipped
  // without an error.
  return w == "seed" || w == "scene" || w == "level" || w == "screen" || w == "host-answer" || w == "document" ||
         w == "frames" || w == "dev";
}
}  // namespace

std::string InputScript::Number(float v) {
  char buf[32];
  auto r = engine::ToChars(buf, buf + sizeof buf, v);
  // The buffer has no terminating zero; r.ptr marks the end of the text.
  return std::string(buf, r.ptr);
}

// Works in one pass. Each line is part of an open document, a session setting or a timed event,
// tried in that order. The first bad line ends the parse with its number in error, and nothing of
// the half-read script is returned.
std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
  InputScript script;
  std::string line;
  long lineNo = 0;
  // Points into script.documents, which may move its elements when it grows. It stays valid
  // because no document can be added until this one's "end" has set it back to null.
  Document* document = nullptr;  // the document whose lines are being read
  // Line by line out of the text, with no second copy of it.
  for (size_t at = 0; at < text.size();) {
    // A last line without a newline ends at the text's size; at then lies past the end and the
    // loop stops.
    const size_t end = std::min(text.find('\n', at), text.size());
    line.assign(text, at, end - at);
    at = end + 1;
    ++lineNo;
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(lineNo) + ": " + what;
      return std::nullopt;
    };
    if (document) {
      // A document's lines are taken as they stand, '#' and all.
      if (line == "end" || line == "end without newline") {
        // Each body line was stored with a newline, so this ending takes the last one off: "|a",
        // "|b" and "end without newline" give "a\nb". A document with no lines stays empty.
        if (line == "end without newline" && !document->text.empty()) document->text.pop_back();
        document = nullptr;
      } else if (!line.empty() && line[0] == '|') {
        // The leading bar is what lets a document hold a line that itself reads "end": it is
        // written "|end".
        document->text += line.substr(1) + "\n";
      } else {
        return fail("a document's lines start with \"|\" and it closes with \"end\"");
      }
      continue;
    }
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream l(line);
    std::vector<std::string> w;
    for (std::string t; l >> t;) w.push_back(t);
    if (w.empty()) continue;

    if (IsSessionLine(w[0])) {
      const std::string& what = w[0];
      float a = 0, b = 0;
      if (what == "seed") {
        uint64_t s = 0;
        // With the wrong number of words an error result stands in, and the check below tests r.ec
        // first, so w[1] is not touched when it does not exist.
        auto r = w.size() == 2 ? engine::FromChars(w[1].data(), w[1].data() + w[1].size(), s)
                               : std::from_chars_result{nullptr, std::errc::invalid_argument};
        if (r.ec != std::errc() || r.ptr != w[1].data() + w[1].size()) return fail("seed takes a whole number");
        script.seed = s;
      } else if (what == "frames") {
        long n = 0;
        if (w.size() != 2 || !ReadWhole(w[1], n) || n < 0 || n > kMaxFrame)
          return fail("frames takes a whole number up to " + std::to_string(kMaxFrame));
        script.frames = n;
      } else if (what == "scene" || what == "level") {
        int n = 0;
        if (w.size() != 2 || !ReadWhole(w[1], n) || n < 0)
          return fail(what + " takes a whole number from 0 to " + std::to_string(INT_MAX));
        (what == "scene" ? script.scene : script.level) = n;
      } else if (what == "screen") {
        if (w.size() != 3 || !ReadNumber(w[1], a) || !ReadNumber(w[2], b) || a <= 0 || b <= 0 || a > kLargestScreen ||
            b > kLargestScreen)
          return fail("screen takes a width and a height up to " + std::to_string(static_cast<int>(kLargestScreen)));
        script.screen = engine::Vector2{a, b};
        // The size that the script's pointer and touch coordinates are measured on; Apply scales
        // from it. It is set while parsing, so it holds from the first event wherever the line
        // stands.
        script.pointScreen_ = *script.screen;
      } else if (what == "dev") {
        if (w.size() != 1) return fail("dev takes nothing");
        script.dev = true;
      } else if (what == "host-answer") {
        if (w.size() != 2) return fail("host-answer takes one word");
        script.hostAnswer = w[1];
      } else if (what == "document") {
        // Only a bare name is taken. Two dots are refused anywhere, even in "a..xml".
        if (w.size() != 2 || w[1].find('/') != std::string::npos || w[1].find("..") != std::string::npos)
          return fail("document takes a file name");
        script.documents.push_back({w[1], ""});
        document = &script.documents.back();
      }
      continue;
    }

    Event e;
    // The same object under two names: p for what goes to the engine, e for what only the script
    // uses, such as tap and press.
    Event& p = e;
    // A first word is a frame ("f12" is frame 12, and "f12.9" is cut to 12 as well) or a time in
    // seconds.
    if (w[0][0] == 'f') {
      float f = 0;
      if (!ReadNumber(w[0].substr(1), f) || f < 0 || f > static_cast<float>(kMaxFrame))
        return fail("bad frame \"" + w[0] + "\"");
      e.frame = static_cast<long>(f);
    } else {
      float s = 0;
      // The range is checked before rounding, so the result fits a long. At 60 frames a second,
      // 0.5 becomes frame 30 and 1.01 (60.6) becomes frame 61.
      if (!ReadNumber(w[0], s) || s < 0 || s * 60.0f > static_cast<float>(kMaxFrame))
        return fail("bad time \"" + w[0] + "\"");
      e.frame = static_cast<long>(std::lround(s * 60.0f));
    }
    if (w.size() < 2) return fail("missing command");
    const std::string& cmd = w[1];
    // Reads x and y from word at and the one after it. Words count from the time, so in "f5
    // pointer down 10 20" x is word 3.
    auto point = [&](size_t at) {
      return w.size() > at + 1 && Coordinate(w[at], p.point.x) && Coordinate(w[at + 1], p.point.y);
    };
    if (cmd == "key") {
      if (w.size() != 4) return fail("key takes down|up|tap and a key");
      p.key = engine::KeyFromName(w[3]);
      if (p.key == engine::Key::Unknown) return fail("unknown key \"" + w[3] + "\"");
      // A tap is stored as a key down with a mark; Apply sends the matching key up on its next
      // call.
      if (w[2] == "down") p.kind = K::KeyDown;
      else if (w[2] == "up") p.kind = K::KeyUp;
      else if (w[2] == "tap") p.kind = K::KeyDown, e.tap = true;
      else return fail("key takes down, up or tap");
    } else if (cmd == "pointer") {
      if (w.size() != 5 || !point(3)) return fail("pointer takes down|move|up and x y");
      if (w[2] == "down") p.kind = K::PointerDown;
      else if (w[2] == "move") p.kind = K::PointerMove;
      else if (w[2] == "up") p.kind = K::PointerUp;
      else return fail("pointer takes down, move or up");
    } else if (cmd == "touch") {
      float id = 0;
      // The id goes through a float, which holds whole numbers exactly up to 2^24, so within 1e6
      // the cast loses nothing. "1.5" is refused and "1e3" is id 1000.
      if (w.size() != 6 || !ReadNumber(w[3], id) || id != std::floor(id) || std::fabs(id) > 1e6f || !point(4))
        return fail("touch takes down|move|up, a whole id and x y");
      p.id = static_cast<long>(id);
      if (w[2] == "down") p.kind = K::TouchDown;
      else if (w[2] == "move") p.kind = K::TouchMove;
      else if (w[2] == "up") p.kind = K::TouchUp;
      else return fail("touch takes down, move or up");
    } else if (cmd == "stick") {
      if (w.size() != 4 || !point(2) || std::fabs(p.point.x) > 1 || std::fabs(p.point.y) > 1)
        return fail("stick takes x y from -1 to 1");
      p.kind = K::Stick;
    } else if (cmd == "pad") {
      if (w.size() == 3 && (w[2] == "connect" || w[2] == "disconnect")) {
        p.kind = w[2] == "connect" ? K::PadConnect : K::PadDisconnect;
      } else {
        if (w.size() != 4) return fail("pad takes down|up and a button, or connect|disconnect");
        auto b = PadButtonFromName(w[3]);
        if (!b) return fail("unknown pad button \"" + w[3] + "\"");
        p.button = *b;
        if (w[2] == "down") p.kind = K::PadDown;
        else if (w[2] == "up") p.kind = K::PadUp;
        else return fail("pad takes down or up");
      }
    } else if (cmd == "focus") {
      if (w.size() != 3 || (w[2] != "lost" && w[2] != "gained")) return fail("focus takes lost or gained");
      p.kind = w[2] == "lost" ? K::FocusLost : K::FocusGained;
    } else if (cmd == "resize") {
      // Zero must not get through: Apply divides later coordinates by this size.
      if (w.size() != 4 || !point(2) || p.point.x <= 0 || p.point.y <= 0 || p.point.x > kLargestScreen ||
          p.point.y > kLargestScreen)
        return fail("resize takes a width and a height up to " + std::to_string(static_cast<int>(kLargestScreen)));
      p.kind = K::Resize;
    } else if (cmd == "dt") {
      float dt = 0;
      if (w.size() != 3 || !ReadNumber(w[2], dt) || dt < 0 || dt > kLongestFrame)
        return fail("dt takes a frame length in seconds up to " + std::to_string(static_cast<long>(kLongestFrame)));
      // A frame length is no event, so continue keeps it out of events_.
      script.frameLengths_.emplace_back(e.frame, dt);
      continue;
    } else if (cmd == "quit") {
      if (w.size() != 2) return fail("quit takes nothing");
      p.kind = K::Close;
    } else if (cmd == "host") {
      if (w.size() < 4) return fail("host takes an object, a method and an optional argument");
      p.kind = K::HostCall;
      std::string arg;
      // The remaining words are joined with one space each, so a run of spaces in the argument
      // shrinks to one.
      for (size_t i = 4; i < w.size(); ++i) arg += (i > 4 ? " " : "") + w[i];
      // The index of the first of three strings in a row. The argument is stored even when empty,
      // because Platform reads object, method and argument at this index and the next two.
      e.text = static_cast<uint32_t>(script.texts_.size());
      script.texts_.insert(script.texts_.end(), {w[2], w[3], arg});
    } else if (cmd == "press") {
      // Only the path is kept. The point is looked up when the press is due, since the object may
      // not exist or may have moved before then.
      if (w.size() != 3) return fail("press takes the path of a UI object");
      p.kind = K::PointerDown;
      e.press = true;
      e.text = static_cast<uint32_t>(script.texts_.size());
      script.texts_.push_back(w[2]);
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
    script.events_.push_back(std::move(e));
  }
  if (document) {
    error = "line " + std::to_string(lineNo) + ": document " + document->name + " has no \"end\"";
    return std::nullopt;
  }
  // A recording is in order already: no sorting, and no second copy for it.
  auto byFrame = [](const Event& a, const Event& b) { return a.frame < b.frame; };
  // The sort must be stable: events of one frame keep the order of their lines, so a down stays
  // ahead of its up.
  if (!std::is_sorted(script.events_.begin(), script.events_.end(), byFrame))
    std::stable_sort(script.events_.begin(), script.events_.end(), byFrame);
  // One length a frame: the last line that gives it.
  auto& lengths = script.frameLengths_;
  // Stable for the same reason as above: among equal frames the later line stays last and
  // overwrites the earlier one. Lengths for frames 5, 3, 5 sort to 3, 5, 5 and are packed to two
  // entries, 3 and the second 5. FrameLength searches by halves and relies on this order.
  std::stable_sort(lengths.begin(), lengths.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t kept = 0;
  for (size_t i = 0; i < lengths.size(); ++i) {
    if (kept > 0 && lengths[kept - 1].first == lengths[i].first)
      lengths[kept - 1] = lengths[i];
    else
      lengths[kept++] = lengths[i];
  }
  lengths.resize(kept);
  lengths.shrink_to_fit();
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error, const std::string& what) {
  // Bounded, and only a regular file: a FIFO would block the start, a device never end.
  IOUntility::FileRead read = IOUntility::ReadRegular(path, kMaxBytes, /*followLinks=*/true);
  using S = IOUntility::ReadStatus;
  // Only a failed read brings an error number of its own; a missing file is worded with ENOENT.
  if (read.status == S::Missing || read.status == S::Failed) {
    error = "cannot read " + what + " \"" + path + "\": " + std::strerror(read.status == S::Failed ? read.error : ENOENT);
    return std::nullopt;
  }
  if (read.status != S::Read) {
    error = what + " \"" + path + "\" " + read.problem;
    return std::nullopt;
  }
  auto script = Parse(read.text, error);
  if (!script) error = path + ": " + error;
  return script;
}

float InputScript::FrameLength(long frame) const {
  auto it = std::lower_bound(frameLengths_.begin(), frameLengths_.end(), frame,
                             [](const std::pair<long, float>& a, long f) { return a.first < f; });
  // With lengths for frames 3 and 7, a search for 5 lands on 7, which is not the frame asked for,
  // so the fixed length is used.
  return it == frameLengths_.end() || it->first != frame ? kFixedFrame : it->second;
}

engine::PlatformEvent InputScript::Platform(const Event& e) const {
  engine::PlatformEvent p;
  p.kind = e.kind;
  p.key = e.key;
  p.button = e.button;
  p.id = e.id;
  p.point = e.point;
  // A press also has a text, but its kind is PointerDown, so its path is not copied here.
  if (e.kind == K::HostCall && e.text != kNoText) {
    p.object = texts_[e.text];
    p.method = texts_[e.text + 1];
    p.arg = texts_[e.text + 2];
  }
  return p;
}

// Gives the middle of a UI object in screen pixels, or nothing if there is no scene, no such
// object, no RectTransform on it, or it is not active in the hierarchy.
std::optional<engine::Vector2> CentreOf(engine::Engine& engine, const std::string& path) {
  engine::Scene* scene = engine.scene();
  engine::GameObject* o = scene ? scene->FindByPath(path) : nullptr;
  auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt || !o->activeInHierarchy()) return std::nullopt;
  engine::Transform* root = &o->transform();
  while (root->parent()) root = root->parent();
  // The layout is brought up to date first, or the rectangle could still be the one from before a
  // change.
  if (auto* canvas = root->gameObject().GetComponent<engine::Canvas>()) canvas->UpdateLayout();
  const engine::Rect r = rt->worldRect();
  // The rectangle counts y upwards and pointers count it downwards. On a screen 640 high, y 100
  // and height 40 have their middle at 120, which gives 520.
  return engine::Vector2{r.x + r.width / 2, engine.screenSize().y - (r.y + r.height / 2)};
}

void InputScript::Apply(engine::Engine& engine) {
  // Releases left by the last call go out before any new event, so a tap or press is held for one
  // frame and a repeated key is up before it goes down again.
  for (engine::Key k : releases_) engine.Feed({.kind = K::KeyUp, .key = k});
  releases_.clear();
  if (lift_) engine.Feed({.kind = K::PointerUp, .point = *std::exchange(lift_, std::nullopt)});
  const long frame = engine.time.frameCount;
  // Events whose frame has already passed are still sent, in order, rather than dropped.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const Event& e = events_[next_++];
    engine::PlatformEvent p = Platform(e);
    if (e.press) {
      const std::string& path = texts_[e.text];
      if (auto at = CentreOf(engine, path)) {
        p.point = *at;
        engine.Feed(p);
        lift_ = at;
      } else {
        engine::Log::Warning("input script: no UI object \"" + path + "\" to press");
      }
      // CentreOf already answers in the engine's own screen pixels, so a press must skip the
      // scaling below. One whose object is not found is not tried again.
      continue;
    }
    switch (p.kind) {
      case K::PointerDown:
      case K::PointerMove:
      case K::PointerUp:
      case K::TouchDown:
      case K::TouchMove:
      case K::TouchUp: {
        const engine::Vector2 screen = engine.screenSize();
        // Keeps a point at the same relative place when the screen differs: 100,50 from an 800x400
        // script becomes 200,100 on 1600x800.
        p.point = {p.point.x * screen.x / pointScreen_.x, p.point.y * screen.y / pointScreen_.y};
        break;
      }
      // Points after this event are measured on the new size, those before it on the old one, so
      // the change has to happen here in event order. The size itself goes to the engine unscaled.
      case K::Resize: pointScreen_ = p.point; break;
      default: break;
    }
    engine.Feed(p);
    if (e.tap) releases_.push_back(p.key);
  }
}

// Not "f" + to_string: GCC 12's -Wrestrict misfires on that in a Release build.
std::string InputScript::FrameTag(long frame) { return std::string(1, 'f').append(std::to_string(frame)); }

// Writes one event so that Parse reads it back, for example "f12 pointer down 100 50.5". It has no
// form for tap or press, which come out as the plain down and up events they cause.
std::string InputScript::Line(long frame, const engine::PlatformEvent& e) {
  std::string at = FrameTag(frame) + " ";
  auto xy = [](engine::Vector2 v) { return Number(v.x) + " " + Number(v.y); };
  // There is no range check: the button must be one of those in kPadNames.
  auto pad = [](engine::PadButton b) { return std::string(kPadNames[static_cast<size_t>(b)]); };
  switch (e.kind) {
    case K::KeyDown: return at + "key down " + engine::KeyName(e.key);
    case K::KeyUp: return at + "key up " + engine::KeyName(e.key);
    case K::PointerDown: return at + "pointer down " + xy(e.point);
    case K::PointerMove: return at + "pointer move " + xy(e.point);
    case K::PointerUp: return at + "pointer up " + xy(e.point);
    case K::TouchDown: return at + "touch down " + std::to_string(e.id) + " " + xy(e.point);
    case K::TouchMove: return at + "touch move " + std::to_string(e.id) + " " + xy(e.point);
    case K::TouchUp: return at + "touch up " + std::to_string(e.id) + " " + xy(e.point);
    case K::PadConnect: return at + "pad connect";
    case K::PadDisconnect: return at + "pad disconnect";
    case K::Stick: return at + "stick " + xy(e.point);
    case K::PadDown: return at + "pad down " + pad(e.button);
    case K::PadUp: return at + "pad up " + pad(e.button);
    case K::FocusLost: return at + "focus lost";
    case K::FocusGained: return at + "focus gained";
    case K::Resize: return at + "resize " + xy(e.point);
    case K::Close: return at + "quit";
    // An empty argument is left out, and Parse gives an empty one back. The object and method must
    // each be a single word, since Parse splits at spaces.
    case K::HostCall: return at + "host " + e.object + " " + e.method + (e.arg.empty() ? "" : " " + e.arg);
  }
  // Reached only by a kind that has no case above.
  return at;
}

}  // namespace bandbrawl
