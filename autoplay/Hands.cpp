#include "autoplay/Hands.h"

#include <algorithm>

#include "core/DesignScreen.h"
#include "engine/Engine.h"

namespace autoplay {

void Hands::Send(engine::Engine& e, Sent s) {
  s.frame = frame_;
  engine::Input& in = e.input;
  const engine::Vector2 size = e.screenSize();
  // Design pixels, origin top-left, to the window's pixels, origin bottom-left.
  const engine::Vector2 p{s.value.x * size.x / DesignScreen::width,
                          size.y - s.value.y * size.y / DesignScreen::height};
  switch (s.kind) {
    case Sent::Kind::Stick:
      in.SetPadConnected(true);
      in.SetPadStick(s.value);
      break;
    case Sent::Kind::PadDown:
      in.SetPadConnected(true);
      in.SetPadButton(s.button, true);
      break;
    case Sent::Kind::PadUp: in.SetPadButton(s.button, false); break;
    case Sent::Kind::KeyDown: in.SetKey(s.key, true); break;
    case Sent::Kind::KeyUp: in.SetKey(s.key, false); break;
    case Sent::Kind::PointerDown: in.PointerDown(p); break;
    case Sent::Kind::PointerMove: in.PointerMove(p); break;
    case Sent::Kind::PointerUp: in.PointerUp(p); break;
  }
  if (record) sent_.push_back(s);
}

void Hands::Apply(const Intent& intent, const View& now, engine::Engine& e) {
  ++frame_;
  // Taps last one frame: what went down last frame comes up now.
  if (padSouth_) {
    Send(e, {0, Sent::Kind::PadUp, {}, engine::PadButton::South, {}});
    padSouth_ = false;
  }
  if (key_ != engine::Key::Unknown) {
    Send(e, {0, Sent::Kind::KeyUp, {}, {}, key_});
    key_ = engine::Key::Unknown;
  }
  if (pointer_) {
    Send(e, {0, Sent::Kind::PointerUp, pointerAt_, {}, {}});
    pointer_ = false;
    return;  // one finger: the next tap waits a frame
  }
  // A drag holds the pointer down across frames.
  switch (intent.drag) {
    case Intent::Drag::Down:
      if (!dragging_) Send(e, {0, Sent::Kind::PointerDown, intent.dragAt, {}, {}});
      dragging_ = true;
      return;
    case Intent::Drag::Move:
      if (dragging_) Send(e, {0, Sent::Kind::PointerMove, intent.dragAt, {}, {}});
      return;
    case Intent::Drag::Up:
      if (dragging_) Send(e, {0, Sent::Kind::PointerUp, intent.dragAt, {}, {}});
      dragging_ = false;
      return;
    case Intent::Drag::None: break;
  }

  engine::Vector2 stick{std::clamp(intent.stick.x, -1.0f, 1.0f), std::clamp(intent.stick.y, -1.0f, 1.0f)};
  // A thumb going from up to down passes the middle: the hero keeps an
  // up latch until the stick rests, so the reversal goes through it.
  if (stick.y * stick_.y < 0) stick.y = 0;
  if (stick.x != stick_.x || stick.y != stick_.y) {
    Send(e, {0, Sent::Kind::Stick, stick, {}, {}});
    stick_ = stick;
  }
  if (intent.attack) {
    Send(e, {0, Sent::Kind::PadDown, {}, engine::PadButton::South, {}});
    padSouth_ = true;
  }
  if (intent.skill >= 0 && intent.skill < 3) {
    static constexpr engine::Key kSkillKeys[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3};
    key_ = kSkillKeys[intent.skill];
    Send(e, {0, Sent::Kind::KeyDown, {}, {}, key_});
  }
  engine::Vector2 tap;
  bool tapping = false;
  if (intent.drink >= 0 && intent.drink < 3 && now.bar[intent.drink].potion != 0) {
    tap = now.bar[intent.drink].screen;
    tapping = true;
  } else if (intent.tap) {
    tap = intent.tapAt;
    tapping = true;
  } else if (!intent.press.empty()) {
    if (const View::Button* b = now.FindButton(intent.press)) {
      tap = b->screen;
      tapping = true;
    }
  }
  if (tapping) {
    pointerAt_ = tap;
    pointer_ = true;
    Send(e, {0, Sent::Kind::PointerDown, tap, {}, {}});
  }
}

}  // namespace autoplay
