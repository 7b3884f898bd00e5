// Shared drawing helpers and the output sink of the art generator.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace art {

constexpr double kPi = 3.14159265358979323846;
inline double rad(double deg) { return deg * kPi / 180.0; }

struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb hex(std::uint32_t rgb);
// k in -1..1: negative darkens toward black, positive lightens toward white.
Rgb shade(Rgb c, double k);
Rgb mix(Rgb a, Rgb b, double t);
void setRgb(cairo_t* cr, Rgb c, double a = 1.0);

// One line of the catalogue: what a path holds and how to load it.
struct Entry {
  std::string path;   // resource path, no extension
  std::string kind;   // "sprite", "folder" or "sheet"
  int frames = 1;
  int w = 0, h = 0;
  std::string pivot;  // as written in sprites.txt / .sheet, or "centre"
  std::string what;
};

// Writes files under the resource root and records catalogue entries.
// Safe to call from several worker threads.
class Output {
 public:
  explicit Output(std::string root) : root_(std::move(root)) {}
  const std::string& root() const { return root_; }
  void png(const std::string& path, cairo_surface_t* s);  // path without ".png"
  // A frame of an animation, kept for the atlas of `group` (several frames to
  // a page): `path` is the sprite's path, under the group; the pivot is
  // normalised from the frame's bottom-left, as written in the atlas.
  void frame(const std::string& group, const std::string& path, cairo_surface_t* s, const std::string& pivot);
  // After every job: trims the kept frames to their visible pixels and packs
  // each group into pages `<group>-<n>.png` with an index `<group>.atlas`.
  void writeAtlases();
  void text(const std::string& relFile, const std::string& content);
  void note(Entry e);
  std::vector<Entry> entries();  // sorted by path
  std::vector<std::string> errors();

 private:
  void fail(const std::string& msg);
  std::string root_;
  std::mutex mu_;
  std::vector<Entry> entries_;
  std::vector<std::string> errors_;
  struct Frame {
    std::string name;  // under the group
    cairo_surface_t* image = nullptr;  // the visible part with a clear pixel around
    int left = 0, top = 0;              // where that part sits in the whole frame
    int frameW = 0, frameH = 0;         // the whole frame
    std::string pivot;
  };
  std::map<std::string, std::vector<Frame>> atlases_;
};

struct Job {
  std::string name;
  std::function<void(Output&)> run;
};

void addCharacterJobs(std::vector<Job>& jobs);
void addEffectJobs(std::vector<Job>& jobs);
void addBackgroundJobs(std::vector<Job>& jobs);
void addUiJobs(std::vector<Job>& jobs);

// Surfaces and paths ----------------------------------------------------
cairo_surface_t* newSurface(int w, int h);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Tapered capsule from a (radius ra) to b (radius rb).
void capsule(cairo_t* cr, double ax, double ay, double bx, double by, double ra, double rb);
void star(cairo_t* cr, double cx, double cy, int points, double rOut, double rIn, double rot = 0);
// Fills the current path with a light-to-dark gradient from (x0,y0) to (x1,y1),
// then strokes it with the outline colour; the path is consumed.
void fillShaded(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1,
                double lineW, double light = 0.35, double dark = -0.35);
void fillRadial(cairo_t* cr, Rgb base, double cx, double cy, double r, double lineW);
extern const Rgb kInk;  // outline colour of the whole game

// Centred text with a dark rim; size in pixels, DejaVu Sans Bold.
void label(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
           double rim = 3.0, Rgb rimCol = kInk);
// Paints a dark rim of `px` pixels around everything opaque in `src` and returns the result.
cairo_surface_t* withRim(cairo_surface_t* src, double px, Rgb col, double alpha = 1.0);

// Deterministic small random generator (no global state).
struct Rng {
  std::uint64_t s;
  explicit Rng(std::uint64_t seed) : s(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
  double next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return double(s >> 11) / double(1ULL << 53);
  }
  double range(double a, double b) { return a + (b - a) * next(); }
};

std::string frameName(const std::string& prefix, int i);  // "idl_03", or "03" for an empty prefix

}  // namespace art
