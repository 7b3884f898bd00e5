/*
 * Each frame, the hero's visible box is intersected with the body box of every fighter drawn at or
 * above its sorting order, and the overlaps are merged into one box. If that box is large enough,
 * the matching outline sprite, the hero's flip and the box as clip go to the outline renderer. Any
 * condition that fails leads to the same exit, which switches the renderer off. Sprite lookups are
 * kept in a map, so the resources are searched once per hero frame.
 */
#include "hero/HeroOutline.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace {

// Boxes that merely touch do not count, and out is then left unwritten.
bool Intersect(const engine::Rect& a, const engine::Rect& b, engine::Rect& out) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x0 >= x1 || y0 >= y1) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// A fighter's drawn body: its child "body", else its own renderer.
engine::SpriteRenderer* BodyOf(engine::Transform& fighter) {
  // A "body" child without a renderer also falls back to the fighter's own.
  if (engine::Transform* b = fighter.Find("body"))
    if (auto* sr = b->gameObject().GetComponent<engine::SpriteRenderer>()) return sr;
  return fighter.gameObject().GetComponent<engine::SpriteRenderer>();
}

// The smallest box around both, gap included: spans 0 to 1 and 3 to 4 give 0 to 4.
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

const engine::Sprite* HeroOutline::OutlineOf(const engine::Sprite* frame) {
  if (!frame) return nullptr;
  auto it = outlines_.find(frame);
  if (it == outlines_.end()) {
    const engine::Sprite* ring = nullptr;
    if (frame->path.rfind(framesPrefix, 0) == 0)
      ring = engine().resources.FindSprite(outlinePrefix + frame->path.substr(framesPrefix.size()));
    // A missing outline is stored as nullptr too, so it is not searched for again.
    it = outlines_.emplace(frame, ring).first;
  }
  return it->second;
}

void HeroOutline::Update() {
  engine::Rect me, hidden{};
  bool covered = false;
  // VisibleBounds comes last because it fills me, which the loop relies on.
  if (hero->enabled() && hero->gameObject().activeInHierarchy() && hero->color.a > 0 && hero->VisibleBounds(me))
    for (engine::Transform* t : fighters->children()) {
      engine::SpriteRenderer* body = BodyOf(*t);
      engine::Rect them, both;
      if (!body || !body->enabled() || !body->gameObject().activeInHierarchy() || body->color.a <= 0) continue;
      if (body->sortingOrder < hero->sortingOrder || !body->VisibleBounds(them) || !Intersect(me, them, both)) continue;
      hidden = covered ? Union(hidden, both) : both;
      covered = true;
    }
  // A corner of the hero behind someone hides nothing that matters: the
  // outline (a draw as wide as what it covers) waits until a good part is.
  covered = covered && hidden.width * hidden.height >= kHiddenShare * me.width * me.height;
  const engine::Sprite* ring = covered ? OutlineOf(hero->sprite) : nullptr;
  if (!ring) {
    // Only a change of state calls SetEnabled.
    if (outline->enabled()) outline->SetEnabled(false);
    return;
  }
  outline->sprite = ring;
  outline->flipX = hero->flipX;
  outline->clipRect = hidden;
  if (!outline->enabled()) outline->SetEnabled(true);
}

void HeroOutline::DumpFields(engine::FieldWriter& f) const {
  f("shown", outline && outline->enabled());
}
