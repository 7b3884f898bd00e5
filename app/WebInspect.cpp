/*
 * Gives a web page C functions to look into the running engine: its state as JSON, the place of a
 * UI object and recent frame times. AttachWebInspect sets the engine they read. They share one
 * result buffer, so a caller must copy a text before the next call.
 */
#include "app/WebInspect.h"

#include <deque>
#include <string>

#include "app/InputScript.h"
#include "engine/Engine.h"
#include "engine/core/Json.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define BB_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define BB_EXPORT extern "C"
#endif

namespace bandbrawl {
namespace {
engine::Engine* gEngine = nullptr;
std::deque<double> gFrames;  // the newest last
constexpr size_t kFramesKept = 3600;
std::string gText;           // what the last call returned; valid until the next
}  // namespace

void AttachWebInspect(engine::Engine* engine) {
  gEngine = engine;
  gFrames.clear();
}

void NoteFrameTime(double milliseconds) {
  gFrames.push_back(milliseconds);
  // Drops the oldest, keeping the last 3600 times, a minute at 60 frames a second.
  if (gFrames.size() > kFramesKept) gFrames.pop_front();
}

}  // namespace bandbrawl

using bandbrawl::gEngine;
using bandbrawl::gText;

BB_EXPORT const char* bandbrawl_dump() {
  gText = gEngine ? gEngine->DumpJson() : "";
  return gText.c_str();
}

BB_EXPORT const char* bandbrawl_centre(const char* path) {
  // The text stays empty without an engine, a path or an object found.
  gText.clear();
  if (gEngine && path)
    if (auto at = bandbrawl::CentreOf(*gEngine, path))
      gText.append(engine::JsonWriter::FormatNumber(at->x)).append(1, ' ').append(engine::JsonWriter::FormatNumber(at->y));
  return gText.c_str();
}

// Appends, not "," + ...: GCC 12's -Wrestrict misfires on that in a Release build.
BB_EXPORT const char* bandbrawl_frames() {
  std::string out(1, '[');
  for (double ms : bandbrawl::gFrames) {
    // Longer than the bracket alone means a number precedes.
    if (out.size() > 1) out.push_back(',');
    out.append(engine::JsonWriter::FormatNumber(ms));
  }
  out.push_back(']');
  gText = std::move(out);
  return gText.c_str();
}
