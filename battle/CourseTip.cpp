/*
 * Places a tutorial box beside a control and aims its arrow, afresh each frame. Update finds the
 * control, works out the box's size and the pixels per canvas unit, and asks Place for a side and
 * centre. The chosen side is kept in side_, which PlaceArrow reads, so Place has to come first.
 * Without a visible control, or when no side fits, side_ stays None, the box goes to the top
 * centre and the arrow is hidden.
 */
#include "battle/CourseTip.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace {

// A box too big for its range makes lo exceed hi, which std::clamp does not allow; the middle of
// the range is used then.
float Clamp(float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); }

const char* SideName(CourseTip::Side s) {
  switch (s) {
    case CourseTip::Side::Above: return "above";
    case CourseTip::Side::Below: return "below";
    case CourseTip::Side::Left: return "left";
    case CourseTip::Side::Right: return "right";
    default: return "none";
  }
}

}  // namespace

bool CourseTip::OnScreen(const engine::GameObject* o, engine::Vector2 screen) {
  if (!o || !o->alive() || !o->activeInHierarchy()) return false;
  auto* rt = o->GetComponent<engine::RectTransform>();
  if (!rt) return false;
  const engine::Rect r = rt->worldRect();
  // A window tweened shut keeps its buttons active at scale 0.
  if (r.width < 2 || r.height < 2) return false;
  // Partial overlap is enough: a control half off the edge still counts as on screen.
  return r.x < screen.x && r.y < screen.y && r.x + r.width > 0 && r.y + r.height > 0;
}

CourseTip::Side CourseTip::Place(engine::Rect c, engine::Vector2 box, engine::Vector2 screen, float reach, float margin,
                                 engine::Vector2& centre, const engine::Rect* clear) {
  // y grows upward and a rect's x and y are its lower left corner, while positions are centres,
  // hence the half sizes.
  const float hw = box.x / 2, hh = box.y / 2;
  const float cx = c.x + c.width / 2, cy = c.y + c.height / 2;
  const float x = Clamp(cx, margin + hw, screen.x - margin - hw);
  const float y = Clamp(cy, margin + hh, screen.y - margin - hh);
  struct Option {
    Side side;
    engine::Vector2 at;
    bool fits;
  };
  // On a screen 600 high with margin 6, reach 30 and a box 100 high, a control at y 500 and 40
  // high leaves no room above (670 is over 594). Below fits, since 370 is at least 6, and the
  // centre is at y 420.
  Option options[] = {
      {Side::Above, {x, c.y + c.height + reach + hh}, c.y + c.height + reach + box.y <= screen.y - margin},
      {Side::Below, {x, c.y - reach - hh}, c.y - reach - box.y >= margin},
      {Side::Left, {c.x - reach - hw, y}, c.x - reach - box.x >= margin},
      {Side::Right, {c.x + c.width + reach + hw, y}, c.x + c.width + reach + box.x <= screen.x - margin},
  };
  // Each fits flag tests one axis only, so a box too wide for the screen would still pass as above
  // or below without this check.
  if (box.x + 2 * margin > screen.x || box.y + 2 * margin > screen.y) return Side::None;
  auto covers = [&](engine::Vector2 at) {
    if (!clear) return false;
    const engine::Rect& k = *clear;
    return at.x - hw < k.x + k.width && k.x < at.x + hw && at.y - hh < k.y + k.height && k.y < at.y + hh;
  };
  // A box above or below may slide sideways off what it should leave in
  // sight, as far as its arrow still comes out of it over the control.
  for (Option& o : options) {
    if ((o.side != Side::Above && o.side != Side::Below) || !covers(o.at)) continue;
    const float arm = reach / 2;
    // The slide stops where the control's centre is still half the reach inside the box's edge,
    // and at the screen margins.
    const float lo = std::max(margin + hw, cx - hw + arm), hi = std::min(screen.x - margin - hw, cx + hw - arm);
    if (lo > hi) continue;
    // The right of the clear area is tried first, then the left. Clamping can pull the box back
    // over it, so the spot is tested again before it is taken.
    for (float want : {clear->x + clear->width + hw + 1, clear->x - hw - 1}) {
      const float nx = std::clamp(want, lo, hi);
      if (!covers({nx, o.at.y})) {
        o.at.x = nx;
        break;
      }
    }
  }
  const Option* first = nullptr;
  for (const Option& o : options) {
    if (!o.fits) continue;
    if (!covers(o.at)) {
      centre = o.at;
      return o.side;
    }
    if (!first) first = &o;
  }
  if (!first) return Side::None;
  centre = first->at;
  return first->side;
}

void CourseTip::Update() {
  auto* rt = gameObject().GetComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::Vector2 screen = engine().screenSize();
  // Dividing out the box's own scale leaves its parents' scale, the pixels per canvas unit: 3 over
  // 1.5 gives 2. The tiny floor avoids a division by zero.
  const float unit = std::abs(transform().lossyScale().y) / std::max(std::abs(transform().localScale().y), 1e-6f);
  const engine::Rect own = rt->worldRect();
  const engine::Vector2 size{own.width, own.height};

  engine::GameObject* control = target ? target() : nullptr;
  // say is also called with a null control and has to cope with it.
  if (say && text)
    if (std::string words = say(control); !words.empty()) text->text = std::move(words);
  engine::Vector2 centre{screen.x / 2, screen.y - margin * unit - size.y / 2};
  side_ = Side::None;
  engine::Rect c;
  if (OnScreen(control, screen)) {
    c = control->GetComponent<engine::RectTransform>()->worldRect();
    // Room for the arrow's length and a gap at both ends: gap 6, unit 2 and an arrow of 40 pixels
    // make 64.
    float reach = 2 * gap * unit;
    if (engine::RectTransform* a = arrow.get()) reach += a->size().y * std::abs(a->transform().lossyScale().y);
    engine::Rect clear;
    const bool keep = keepClear && keepClear(clear);
    side_ = Place(c, size, screen, reach, margin * unit, centre, keep ? &clear : nullptr);
    if (side_ == Side::None) centre = {screen.x / 2, screen.y - margin * unit - size.y / 2};
  }
  const engine::Vector3 at = transform().position();
  transform().SetPosition({centre.x, centre.y, at.z});
  PlaceArrow(c, {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, unit);
}

void CourseTip::PlaceArrow(engine::Rect c, engine::Rect box, float unit) {
  engine::RectTransform* a = arrow.get();
  if (!a) return;
  a->gameObject().SetActive(side_ != Side::None);
  if (side_ == Side::None) return;
  const float length = a->size().y * std::abs(a->transform().lossyScale().y);
  // A small bob toward the control, on real time so it moves while the fight is paused.
  const float bob = 3 * unit * static_cast<float>(std::sin(time().unscaledTime * 7.0));
  const float cx = c.x + c.width / 2, cy = c.y + c.height / 2;
  // Distance from the control's edge to the arrow's centre. In the same numbers it is 32, so the
  // arrow spans 12 to 52 pixels and the box starts at 64.
  const float half = length / 2 + gap * unit;
  engine::Vector2 p;
  float turn = 0;  // the picture points down
  // Along the box's edge the arrow follows the control's centre but stays within the box, even
  // when the screen edge has pushed the box aside.
  switch (side_) {
    case Side::Above: p = {Clamp(cx, box.x + half, box.x + box.width - half), c.y + c.height + half - bob}; break;
    case Side::Below: p = {Clamp(cx, box.x + half, box.x + box.width - half), c.y - half + bob}; turn = 180; break;
    case Side::Left: p = {c.x - half + bob, Clamp(cy, box.y + half, box.y + box.height - half)}; turn = 90; break;
    case Side::Right: p = {c.x + c.width + half - bob, Clamp(cy, box.y + half, box.y + box.height - half)}; turn = -90; break;
    default: break;
  }
  a->transform().SetPosition({p.x, p.y, a->transform().position().z});
  a->transform().SetLocalEulerAngles({0, 0, turn});
}

void CourseTip::DumpFields(engine::FieldWriter& f) const {
  f("side", SideName(side_));
  engine::GameObject* control = target ? target() : nullptr;
  f("target", control ? control->name : std::string());
}
