// Once per display frame: joystick, pad and keys into the latches. Only the
// physics step acts on them.
#include <cmath>

#include "core/Controls.h"
#include "core/GameSetting.h"
#include "engine/input/Input.h"
#include "hero/Hero2D.h"
#include "hero/HeroControl2D.h"

namespace {
constexpr float kPadDeadZone = 0.2f;
}

void Hero2D::Update() { SampleInput(); }

void Hero2D::SampleInput() {
  using engine::Key;
  const engine::Input& in = input();

  // Development key: a blow of the current health.
  if (GameSetting::isDev && in.GetKeyDown(Key::R)) CheckHP(static_cast<int>(_hp));

  // The on-screen joystick leads; the pad's stick (or d-pad) steers while it rests.
  engine::Vector2 axis = myJoystick ? myJoystick->axis() : engine::Vector2{};
  if (axis.x == 0 && axis.y == 0 && in.padConnected()) {
    // Worn sticks rest a little off centre; that must not walk the hero.
    const engine::Vector2 pad = in.padStick();
    axis = {std::fabs(pad.x) < kPadDeadZone ? 0.0f : pad.x, std::fabs(pad.y) < kPadDeadZone ? 0.0f : pad.y};
  }

  if (axis.x > 0) {
    btnLeftPressed = false;
    btnRightPressed = true;
    horizonDistance = 4;
  }
  if (axis.x < 0) {
    btnRightPressed = false;
    btnLeftPressed = true;
    horizonDistance = -4;
  }
  if (axis.x == 0) {
    btnLeftPressed = btnRightPressed = false;
    if (!isBossDamage) horizonDistance = 0;  // a knock-down keeps its drift
  }

  // A thumb swept from up to down without resting must turn the hero: the
  // push one way lets go of the other.
  if (axis.y > 0.3f) {
    btnUpPressed = true;
    btnDownPressed = false;
  } else if (axis.y < -0.3f) {
    btnDownPressed = true;
    btnUpPressed = false;
  } else {
    btnUpPressed = btnDownPressed = false;
  }

  // The keys as the player bound them (W A S D and the arrows, J at first).
  if (Controls::Held(in, ControlAction::Right)) {
    btnRightPressed = true;
    horizonDistance = 4;
  }
  if (Controls::Released(in, ControlAction::Right)) {
    btnRightPressed = false;
    horizonDistance = 0;
  }
  if (Controls::Held(in, ControlAction::Left)) {
    btnLeftPressed = true;
    horizonDistance = -4;
  }
  if (Controls::Released(in, ControlAction::Left)) {
    btnLeftPressed = false;
    if (!isBossDamage) horizonDistance = 0;
  }
  if (Controls::Held(in, ControlAction::Up)) btnUpPressed = true;
  if (Controls::Released(in, ControlAction::Up)) btnUpPressed = false;
  if (Controls::Held(in, ControlAction::Down)) btnDownPressed = true;
  if (Controls::Released(in, ControlAction::Down)) btnDownPressed = false;
  if (Controls::Pressed(in, ControlAction::Attack)) PressAttack();
  // The skills' keys and pad buttons press the skill buttons (HeroControl2D).
  if (Controls::PadPressed(in, ControlAction::Attack)) PressAttack();
  // The attack button sets its press itself (HeroControl2D); a hold of any of the three counts.
  btnAtkHeld = Controls::Held(in, ControlAction::Attack) || Controls::PadHeld(in, ControlAction::Attack) ||
               (HeroControl2D::share && HeroControl2D::share->AtkHeld());
  atkHeldTime = btnAtkHeld ? atkHeldTime + time().deltaTime : 0;
}
