/*
 * Writes a session to a text file as it happens. Open puts down the header and documents, Attach
 * and FrameLength add lines during the run, and Close ends the file with the frame count. All
 * lines pass through Write, which goes quiet after the first failure; the error is kept and
 * reported by Open or Close.
 */
#include "app/SessionRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "app/InputScript.h"
#include "data/IOUntility.h"
#include "data/PlayerDocuments.h"
#include "data/XmlManager.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace bandbrawl {

SessionRecorder::~SessionRecorder() {
  if (out_) std::fclose(out_);
}

std::string SessionRecorder::Problem() const {
  return "cannot write the recording \"" + path_ + "\": " + std::strerror(error_);
}

bool SessionRecorder::Open(const std::string& path, const Session& s, std::string& error) {
  path_ = path;
  out_ = std::fopen(path.c_str(), "wb");
  if (!out_) {
    error_ = errno;
    error = Problem();
    return false;
  }
  Write("# Band Brawl session; replay with: bandbrawl --headless --replay FILE");
  Write("seed " + std::to_string(s.seed));
  Write("scene " + std::to_string(s.scene));
  if (s.level) Write("level " + std::to_string(*s.level));
  Write("screen " + InputScript::Number(s.screen.x) + " " + InputScript::Number(s.screen.y));
  Write("host-answer " + s.hostAnswer);
  if (s.dev) Write("dev");
  // The game's documents in name order, so two recordings of one folder read
  // the same. One that is not a file (a link, a FIFO) is left out: the game
  // sets it aside and starts from the shipped one, as the replay will.
  std::vector<std::string> names;
  for (const char* d : kPlayerDocuments) names.push_back(std::string(d) + ".xml");
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string file = s.dataDir + "/" + name;
    const IOUntility::FileRead read = IOUntility::ReadRegular(file, XmlManager::kMaxDocumentBytes);
    if (read.status == IOUntility::ReadStatus::Missing) continue;
    if (read.status != IOUntility::ReadStatus::Read) {
      engine::Log::Warning("the recording leaves out " + file + ", which " + read.problem);
      continue;
    }
    Write("document " + name);
    std::istringstream lines(read.text);
    // The "|" keeps a document line that itself reads "end" from closing the document early.
    for (std::string line; std::getline(lines, line);) Write("|" + line);
    // getline hides whether the last line had a newline: "a\nb" and "a\nb\n" both give |a and |b,
    // so the closing line tells them apart.
    Write(!read.text.empty() && read.text.back() != '\n' ? "end without newline" : "end");
  }
  // Flushing brings out a failure still hidden in the buffer, such as a full disk, before the
  // session starts.
  if (std::fflush(out_) != 0 && !error_) error_ = errno;
  if (error_) {
    error = Problem();
    return false;
  }
  return true;
}

void SessionRecorder::Attach(engine::Engine& engine) {
  // The hook holds `this`, so the recorder must outlive the engine's events; those after Close are
  // dropped by Write.
  engine.onPlatformEvent = [this, &engine](const engine::PlatformEvent& e) {
    Write(InputScript::Line(engine.time.frameCount, e));
  };
}

void SessionRecorder::FrameLength(long frame, float dt) {
  // An exact comparison suffices: a frame without a line replays as this very constant.
  if (dt != InputScript::kFixedFrame) Write(InputScript::FrameTag(frame) + " dt " + InputScript::Number(dt));
}

bool SessionRecorder::Close(long frames, std::string& error) {
  Write("frames " + std::to_string(frames));
  if (out_ && std::fclose(out_) != 0 && !error_) error_ = errno;
  // Cleared so the destructor does not close the file again.
  out_ = nullptr;
  if (!error_) return true;
  error = Problem();
  return false;
}

void SessionRecorder::Write(const std::string& line) {
  if (!out_ || error_) return;
  if (std::fputs(line.c_str(), out_) == EOF || std::fputc('\n', out_) == EOF) error_ = errno ? errno : EIO;
}

}  // namespace bandbrawl
