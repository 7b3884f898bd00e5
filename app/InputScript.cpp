#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"

namespace bandbrawl {
namespace {
// Finite numbers only: "nan" and "inf" parse, but no input can use them.
bool Number(const std::string& s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

constexpr float kFarthest = 1e6f;  // pixels; anything further is a typo
bool Coordinate(const std::string& s, float& out) { return Number(s, out) && std::fabs(out) <= kFarthest; }

std::optional<engine::PadButton> PadButtonFromName(const std::string& n) {
  static const char* names[] = {"South", "East", "West", "North", "LeftShoulder", "RightShoulder",
                                "Start", "Back", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
  for (size_t i = 0; i < std::size(names); ++i)
    if (n == names[i]) return static_cast<engine::PadButton>(i);
  return std::nullopt;
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream l(line);
    std::vector<std::string> w;
    for (std::string t; l >> t;) w.push_back(t);
    if (w.empty()) continue;
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(lineNo) + ": " + what;
      return std::nullopt;
    };
    Event e;
    if (w[0][0] == 'f') {
      float f = 0;
      if (!Number(w[0].substr(1), f) || f < 0 || f > static_cast<float>(kMaxFrame))
        return fail("bad frame \"" + w[0] + "\"");
      e.frame = static_cast<long>(f);
    } else {
      float s = 0;
      if (!Number(w[0], s) || s < 0 || s * 60.0f > static_cast<float>(kMaxFrame))
        return fail("bad time \"" + w[0] + "\"");
      e.frame = static_cast<long>(std::lround(s * 60.0f));
    }
    if (w.size() < 2) return fail("missing command");
    const std::string& cmd = w[1];
    auto point = [&](size_t at) {
      return w.size() > at + 1 && Coordinate(w[at], e.x) && Coordinate(w[at + 1], e.y);
    };
    if (cmd == "key") {
      if (w.size() != 4) return fail("key takes down|up|tap and a key");
      e.key = engine::KeyFromName(w[3]);
      if (e.key == engine::Key::Unknown) return fail("unknown key \"" + w[3] + "\"");
      if (w[2] == "down") e.kind = Kind::KeyDown;
      else if (w[2] == "up") e.kind = Kind::KeyUp;
      else if (w[2] == "tap") e.kind = Kind::KeyTap;
      else return fail("key takes down, up or tap");
    } else if (cmd == "pointer") {
      if (w.size() != 5 || !point(3)) return fail("pointer takes down|move|up and x y");
      if (w[2] == "down") e.kind = Kind::PointerDown;
      else if (w[2] == "move") e.kind = Kind::PointerMove;
      else if (w[2] == "up") e.kind = Kind::PointerUp;
      else return fail("pointer takes down, move or up");
    } else if (cmd == "touch") {
      float id = 0;
      if (w.size() != 6 || !Number(w[3], id) || id != std::floor(id) || std::fabs(id) > 1e6f || !point(4))
        return fail("touch takes down|move|up, a whole id and x y");
      e.id = static_cast<long>(id);
      if (w[2] == "down") e.kind = Kind::TouchDown;
      else if (w[2] == "move") e.kind = Kind::TouchMove;
      else if (w[2] == "up") e.kind = Kind::TouchUp;
      else return fail("touch takes down, move or up");
    } else if (cmd == "stick") {
      if (w.size() != 4 || !point(2) || std::fabs(e.x) > 1 || std::fabs(e.y) > 1) return fail("stick takes x y from -1 to 1");
      e.kind = Kind::Stick;
    } else if (cmd == "pad") {
      if (w.size() != 4) return fail("pad takes down|up and a button");
      auto b = PadButtonFromName(w[3]);
      if (!b) return fail("unknown pad button \"" + w[3] + "\"");
      e.button = *b;
      if (w[2] == "down") e.kind = Kind::PadDown;
      else if (w[2] == "up") e.kind = Kind::PadUp;
      else return fail("pad takes down or up");
    } else if (cmd == "host") {
      if (w.size() < 4) return fail("host takes an object, a method and an optional argument");
      e.kind = Kind::Host;
      e.object = w[2];
      e.method = w[3];
      for (size_t i = 4; i < w.size(); ++i) e.arg += (i > 4 ? " " : "") + w[i];
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
    script.events_.push_back(std::move(e));
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "input script \"" + path + "\" is a folder";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read input script \"" + path + "\"";
    return std::nullopt;
  }
  // Bounded, so a device or a huge file cannot exhaust memory.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxBytes) {
    error = "input script \"" + path + "\" is larger than " + std::to_string(kMaxBytes) + " bytes";
    return std::nullopt;
  }
  if (in.bad()) {
    error = "cannot read input script \"" + path + "\"";
    return std::nullopt;
  }
  auto script = Parse(text, error);
  if (!script) error = path + ": " + error;
  return script;
}

void InputScript::Apply(engine::Engine& engine) {
  engine::Input& in = engine.input;
  for (engine::Key k : releases_) in.SetKey(k, false);
  releases_.clear();
  const float h = engine.screenSize().y;
  const float sx = engine.screenSize().x / engine::Engine::kDesignWidth;
  const float sy = h / engine::Engine::kDesignHeight;
  // Frame numbers count from 0 for the first frame the script sees.
  const long frame = engine.time.frameCount - 1;
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const Event& e = events_[next_++];
    const engine::Vector2 p{e.x * sx, h - e.y * sy};
    switch (e.kind) {
      case Kind::KeyDown: in.SetKey(e.key, true); break;
      case Kind::KeyUp: in.SetKey(e.key, false); break;
      case Kind::KeyTap:
        in.SetKey(e.key, true);
        releases_.push_back(e.key);
        break;
      case Kind::PointerDown: in.PointerDown(p); break;
      case Kind::PointerMove: in.PointerMove(p); break;
      case Kind::PointerUp: in.PointerUp(p); break;
      case Kind::TouchDown: in.TouchDown(e.id, p); break;
      case Kind::TouchMove: in.TouchMove(e.id, p); break;
      case Kind::TouchUp: in.TouchUp(e.id, p); break;
      case Kind::Stick:
        in.SetPadConnected(true);
        in.SetPadStick({e.x, e.y});
        break;
      case Kind::PadDown:
        in.SetPadConnected(true);
        in.SetPadButton(e.button, true);
        break;
      case Kind::PadUp: in.SetPadButton(e.button, false); break;
      case Kind::Host: engine.CallFromHost(e.object, e.method, e.arg); break;
    }
  }
}

}  // namespace bandbrawl
