/*
 * Finds a place for the tutorial box beside a control and sets the arrow between them. Update
 * measures both in screen pixels and hands them to Place, which lists possible centres, scores
 * each against what must stay clear and returns the winning side. PlaceArrow then sets the real
 * arrow with the same clearance ArrowRect gave the scored one, so those two must change together.
 * side_ carries the result to PlaceArrow and the field dump. Screen y grows upward throughout.
 */
#include "battle/CourseTip.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace {

// std::clamp needs lo <= hi. When a box is too short for the arrow's range the bounds cross, and
// the midpoint is taken: Clamp(5, 8, 4) gives 6.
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
  return r.x < screen.x && r.y < screen.y && r.x + r.width > 0 && r.y + r.height > 0;
}

namespace {

// Rectangles that merely share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Touches(const engine::Rect& r, const std::vector<engine::Rect>& all) {
  for (const engine::Rect& k : all)
    if (Overlap(r, k)) return true;
  return false;
}

}  // namespace

engine::Rect CourseTip::ArrowRect(Side side, engine::Rect c, engine::Rect box, engine::Vector2 arrow, float gap) {
  // The arrow's length runs toward the control, so Left and Right swap width and height. For a
  // control {100,100,40,20}, arrow {10,20} and gap 5, a box centred above gives {115,125,10,20};
  // Place puts that box's lower edge at 150, 5 past the arrow's end.
  const float across = arrow.x, along = arrow.y, half = along / 2 + gap;
  const float cx = c.x + c.width / 2, cy = c.y + c.height / 2;
  const float x = Clamp(cx, box.x + half, box.x + box.width - half), y = Clamp(cy, box.y + half, box.y + box.height - half);
  switch (side) {
    case Side::Above: return {x - across / 2, c.y + c.height + gap, across, along};
    case Side::Below: return {x - across / 2, c.y - gap - along, across, along};
    case Side::Left: return {c.x - gap - along, y - across / 2, along, across};
    case Side::Right: return {c.x + c.width + gap, y - across / 2, along, across};
    default: return {};
  }
}

CourseTip::Side CourseTip::Place(engine::Rect c, engine::Vector2 box, engine::Vector2 screen, engine::Vector2 arrow,
                                 float gap, float margin, engine::Vector2& centre, const Avoid* avoid) {
  const float hw = box.x / 2, hh = box.y / 2, reach = arrow.y + 2 * gap;
  // Past this check the screen ranges below cannot cross. centre is left untouched whenever None
  // is returned.
  if (box.x + 2 * margin > screen.x || box.y + 2 * margin > screen.y) return Side::None;
  const float cx = c.x + c.width / 2, cy = c.y + c.height / 2;
  const float x = Clamp(cx, margin + hw, screen.x - margin - hw);
  const float y = Clamp(cy, margin + hh, screen.y - margin - hh);
  const std::vector<engine::Rect> none;
  const std::vector<engine::Rect>& sight = avoid ? avoid->sight : none;
  const std::vector<engine::Rect>& controls = avoid ? avoid->controls : none;
  struct Option {
    Side side;
    engine::Vector2 at;
    bool moved;
  };
  std::vector<Option> options;
  const float xLo = margin + hw, xHi = screen.x - margin - hw, yLo = margin + hh, yHi = screen.y - margin - hh;
  auto add = [&](Side side, engine::Vector2 at, bool fits) {
    if (!fits) return;
    options.push_back({side, at, false});
    // Slid along the control's side, as far as the arrow still comes out of
    // the box over the control, or moved on past what it should leave in
    // sight (the arrow stays at the control), above or below.
    const bool vertical = side == Side::Above || side == Side::Below;
    // The same distance ArrowRect keeps from the box's ends. With the box's centre within hw - arm
    // of cx, that clamp never shifts the arrow off the control's middle.
    const float arm = arrow.y / 2 + gap;
    auto slideOff = [&](const engine::Rect& k) {
      if (vertical) {
        // With hw 60, arm 15 and cx 200 the centre may run from 155 to 245, cut to the screen's
        // range; if nothing is left, no slid place is offered.
        const float lo = std::max(xLo, cx - hw + arm), hi = std::min(xHi, cx + hw - arm);
        if (lo <= hi)
          for (float want : {k.x + k.width + hw + 1, k.x - hw - 1}) options.push_back({side, {std::clamp(want, lo, hi), at.y}, true});
      } else {
        const float lo = std::max(yLo, cy - hh + arm), hi = std::min(yHi, cy + hh - arm);
        if (lo <= hi)
          for (float want : {k.y + k.height + hh + 1, k.y - hh - 1}) options.push_back({side, {at.x, std::clamp(want, lo, hi)}, true});
      }
    };
    for (const engine::Rect& k : sight) {
      slideOff(k);
      // Moved on, the box's near edge lies gap past the kept rectangle; this is offered only when
      // it takes the box farther from the control than at.y.
      const float past = side == Side::Above ? k.y + k.height + hh + gap : k.y - hh - gap;
      if (vertical && (side == Side::Above ? past > at.y : past < at.y) && past >= yLo && past <= yHi)
        options.push_back({side, {at.x, past}, true});
    }
    for (const engine::Rect& k : controls) slideOff(k);
  };
  // A side is offered only if the whole box fits there. With the control's top at 120, reach 30
  // and box height 80, the box ends at 230 and its centre is 190.
  add(Side::Above, {x, c.y + c.height + reach + hh}, c.y + c.height + reach + box.y <= screen.y - margin);
  add(Side::Below, {x, c.y - reach - hh}, c.y - reach - box.y >= margin);
  add(Side::Left, {c.x - reach - hw, y}, c.x - reach - box.x >= margin);
  add(Side::Right, {c.x + c.width + reach + hw, y}, c.x + c.width + reach + box.x <= screen.x - margin);
  // Leaving the sight clear matters most, then an arrow on no other control,
  // then a box on none; the box beside the control before one moved off.
  const Option* best = nullptr;
  int bestScore = 1 << 20;
  for (const Option& o : options) {
    const engine::Rect r{o.at.x - hw, o.at.y - hh, box.x, box.y};
    const engine::Rect a = ArrowRect(o.side, c, r, arrow, gap);
    // Each weight exceeds the sum of those below it (8 > 4 + 2 + 1), so the order of concerns is
    // strict. A slid box touching nothing scores 1 and beats an unmoved one over another control
    // at 2.
    const int score = 8 * (Touches(r, sight) || Touches(a, sight)) + 4 * Touches(a, controls) + 2 * Touches(r, controls) + o.moved;
    // Strictly less, so on a tie the earlier option wins: Above, Below, Left, Right. best points
    // into options, which must not grow from here on.
    if (score < bestScore) {
      best = &o;
      bestScore = score;
    }
  }
  if (!best) return Side::None;
  centre = best->at;
  return best->side;
}

void CourseTip::Update() {
  auto* rt = gameObject().GetComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::Vector2 screen = engine().screenSize();
  // Dividing out the box's own scale leaves its parents' scale, so the gaps hold while the box
  // itself is scaled. World scale 1 with local scale 0.5 gives unit 2, and a gap of 6 becomes 12
  // pixels.
  const float unit = std::abs(transform().lossyScale().y) / std::max(std::abs(transform().localScale().y), 1e-6f);
  const engine::Rect own = rt->worldRect();
  const engine::Vector2 size{own.width, own.height};

  engine::GameObject* control = target ? target() : nullptr;
  if (say && text)
    if (std::string words = say(control); !words.empty()) text->text = std::move(words);
  engine::Vector2 centre{screen.x / 2, screen.y - margin * unit - size.y / 2};
  side_ = Side::None;
  engine::Rect c;
  if (OnScreen(control, screen)) {
    c = control->GetComponent<engine::RectTransform>()->worldRect();
    engine::Vector2 pointer{0, 0};
    if (engine::RectTransform* a = arrow.get()) {
      const engine::Vector3 s = a->transform().lossyScale();
      // Along: the bob's reach both ways with it.
      pointer = {a->size().x * std::abs(s.x), a->size().y * std::abs(s.y) + 2 * kBob * unit};
    }
    Avoid avoid;
    if (keepClear) keepClear(control, avoid);
    side_ = Place(c, size, screen, pointer, gap * unit, margin * unit, centre, &avoid);
    if (side_ == Side::None) centre = {screen.x / 2, screen.y - margin * unit - size.y / 2};
  }
  const engine::Vector3 at = transform().position();
  transform().SetPosition({centre.x, centre.y, at.z});
  // The box must move before this call: the arrow is its child and would be carried along. `own`
  // was measured before the move, so the rectangle is built anew from centre.
  PlaceArrow(c, {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, unit);
}

void CourseTip::PlaceArrow(engine::Rect c, engine::Rect box, float unit) {
  engine::RectTransform* a = arrow.get();
  if (!a) return;
  a->gameObject().SetActive(side_ != Side::None);
  if (side_ == Side::None) return;
  const float length = a->size().y * std::abs(a->transform().lossyScale().y);
  // A small bob toward the control, on real time so it moves while the fight is paused.
  const float bob = kBob * unit * static_cast<float>(std::sin(time().unscaledTime * 7.0));
  const float cx = c.x + c.width / 2, cy = c.y + c.height / 2;
  // Half of the length Place was given (the arrow plus the bob both ways) and the gap, so the
  // arrow rests where it was scored. At the bob's nearest point it is still gap from the control.
  const float half = length / 2 + (gap + kBob) * unit;
  engine::Vector2 p;
  float turn = 0;  // the picture points down
  // Turns are counter-clockwise: 90 swings the downward picture to the right, toward a control
  // that has the box on its left.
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
