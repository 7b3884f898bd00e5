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
  std::vector<engine::Rect> placed;
  for (Bar& b : bars) {
    engine::Rect r = b.r;
    auto inside = [&] { r.y = std::clamp(r.y, band.y, std::max(band.y, band.y + band.height - r.height)); };
    inside();
    // Up past every bar it would touch, lowest first; a few rounds settle it.
    for (int round = 0; round < 8; ++round) {
      bool moved = false;
      for (const engine::Rect& p : placed) {
        const bool across = r.x < p.x + p.width && p.x < r.x + r.width;
        const bool touch = r.y < p.y + p.height + space && p.y < r.y + r.height + space;
        if (across && touch) {
          r.y = p.y + p.height + space;
          moved = true;
        }
      }
      if (!moved) break;
    }
    inside();  // against the band's top a crowd stays bunched rather than over the HUD
    placed.push_back(r);
    if (r.y != b.r.y) {
      const engine::Vector3 at = b.t->position();
      b.t->SetPosition({at.x, at.y + (r.y - b.r.y), at.z});
    }
  }
}
