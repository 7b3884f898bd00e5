#include "app/SessionRecorder.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/InputScript.h"
#include "engine/Engine.h"

namespace fs = std::filesystem;

namespace bandbrawl {

bool SessionRecorder::Open(const std::string& path, const Session& s, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the recording \"" + path + "\"";
    return false;
  }
  Write("# Band Brawl session; replay with: bandbrawl --headless --replay FILE");
  Write("seed " + std::to_string(s.seed));
  Write("scene " + std::to_string(s.scene));
  if (s.level) Write("level " + std::to_string(*s.level));
  Write("screen " + InputScript::Number(s.screen.x) + " " + InputScript::Number(s.screen.y));
  Write("host-answer " + s.hostAnswer);
  if (s.dev) Write("dev");
  // The documents in name order, so two recordings of one folder read the same.
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(s.dataDir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    Write("document " + file.filename().string());
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);) Write("|" + line);
    Write(!body.empty() && body.back() != '\n' ? "end without newline" : "end");
  }
  return static_cast<bool>(out_);
}

void SessionRecorder::Attach(engine::Engine& engine) {
  engine.onPlatformEvent = [this, &engine](const engine::PlatformEvent& e) {
    Write(InputScript::Line(engine.time.frameCount, e));
  };
}

void SessionRecorder::FrameLength(long frame, float dt) {
  if (dt != InputScript::kFixedFrame) Write(InputScript::FrameTag(frame) + " dt " + InputScript::Number(dt));
}

bool SessionRecorder::Close(long frames) {
  Write("frames " + std::to_string(frames));
  out_.close();
  return !out_.fail();
}

void SessionRecorder::Write(const std::string& line) { out_ << line << '\n'; }

}  // namespace bandbrawl
