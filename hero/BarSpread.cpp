/*
 * Pushes overlapping bars apart vertically, working on copies of their rectangles and shifting
 * each object only once its height is settled. Start launches a routine that calls Spread, waits
 * for the next frame and repeats. Bars keep their x and z throughout.
 */
#include "hero/BarSpread.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void BarSpread::Start() { StartCoroutine(EveryFrame()); }

engine::Routine BarSpread::EveryFrame() {
  for (;;) {
    Spread();
    co_await engine::NextFrame{};
  }
}

void BarSpread::Spread() {
  const engine::RectTransform* own = engine::FirstRect(gameObject());
  if (!own) return;
  const engine::Rect band = own->worldRect();
  // The rectangles are in world units, so the gap is scaled to match: a gap of 3 at a scale of
  // 0.01 keeps 0.03 apart.
  const float unit = std::abs(transform().lossyScale().y);
  const float space = gap * unit;
  struct Bar {
    engine::Transform* t;
    engine::Rect r;
  };
  std::vector<Bar> bars;
  for (engine::Transform* c : transform().children()) {
    if (!c->gameObject().activeSelf() || !c->Find("enemyBar")) continue;
    if (const engine::RectTransform* rt = engine::FirstRect(c->gameObject())) bars.push_back({c, rt->worldRect()});
  }
  std::sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.r.y != b.r.y ? a.r.y < b.r.y : a.r.x < b.r.x; });
  // Up past every bar it would touch, lowest first; then, from the top down,
  // whatever that pushed past the band's top comes down under the bars above
  // it: against the top a crowd stacks downward.
  auto touching = [&](const engine::Rect& r, const engine::Rect& p) {
    return r.x < p.x + p.width && p.x < r.x + r.width && r.y < p.y + p.height + space && p.y < r.y + r.height + space;
  };
  const float ceiling = band.y + band.height;
  std::vector<engine::Rect> placed;
  for (Bar& b : bars) {
    engine::Rect r = b.r;
    // The inner max keeps the upper limit from falling below the lower one when a bar is taller
    // than the band, which std::clamp does not allow.
    r.y = std::clamp(r.y, band.y, std::max(band.y, ceiling - r.height));
    // Rising over one bar can land on another, so the test repeats until nothing touches; eight
    // rounds bound the work in a dense crowd. With space 3, a bar at 5 over one at 0 that is 10
    // high goes to 13.
    for (int round = 0; round < 8; ++round) {
      bool moved = false;
      for (const engine::Rect& p : placed)
        if (touching(r, p)) {
          r.y = p.y + p.height + space;
          moved = true;
        }
      if (!moved) break;
    }
    placed.push_back(r);
  }
  std::vector<size_t> order(bars.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return placed[a].y > placed[b].y; });
  std::vector<engine::Rect> settled;
  // Sorting indexes rather than rectangles keeps placed[i] paired with bars[i].
  for (size_t i : order) {
    engine::Rect r = placed[i];
    if (r.y + r.height > ceiling) r.y = ceiling - r.height;
    for (int round = 0; round < 8; ++round) {
      bool moved = false;
      for (const engine::Rect& p : settled)
        if (touching(r, p)) {
          r.y = p.y - space - r.height;
          moved = true;
        }
      if (!moved) break;
    }
    r.y = std::max(r.y, band.y);
    settled.push_back(r);
    if (r.y != bars[i].r.y) {
      // The object moves by the difference between the rectangles, since its position need not be
      // the rectangle's lower edge.
      const engine::Vector3 at = bars[i].t->position();
      bars[i].t->SetPosition({at.x, at.y + (r.y - bars[i].r.y), at.z});
    }
  }
}
