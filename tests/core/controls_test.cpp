// The fight's bindings: a key or button given to an action leaves the one
// that had it with the old one in exchange; keys read as held, pressed and
// released across an action's two keys.
#include <gtest/gtest.h>

#include "core/Controls.h"
#include "engine/input/Input.h"

using engine::Key;
using engine::PadButton;

namespace {

// The bindings are static state shared by the whole process. Resetting before a test gives it the
// defaults, and resetting after it keeps its changes from reaching other tests.
struct Bindings : ::testing::Test {
  void SetUp() override { Controls::ResetDefaults(); }
  void TearDown() override { Controls::ResetDefaults(); }
};

TEST_F(Bindings, AKeyTakenFromAnotherActionLeavesItTheOldOne) {
  // Each row makes one BindKey call from the defaults, then looks at the slot it changed and at a
  // second slot. For a refused key the second slot is the target itself, which must still hold
  // what it had.
  struct Case {
    const char* what;
    ControlAction action;
    int slot;
    Key key;
    bool bound;
    ControlAction other;  // where the key came from
    int otherSlot;
    Key otherHas;
  };
  const Case cases[] = {
      {"a free key", ControlAction::Attack, 1, Key::L, true, ControlAction::Attack, 0, Key::J},
      {"the knapsack's K: it gets J", ControlAction::Attack, 0, Key::K, true, ControlAction::Knapsack, 0, Key::J},
      {"onto an empty slot: the other is left empty", ControlAction::Attack, 1, Key::U, true, ControlAction::Skill1, 0,
       Key::Unknown},
      {"the action's own other slot: they swap", ControlAction::Left, 0, Key::Left, true, ControlAction::Left, 1, Key::A},
      {"Escape is the menus'", ControlAction::Pause, 1, Key::Escape, false, ControlAction::Pause, 1, Key::Unknown},
      {"F11 is full screen's", ControlAction::Attack, 1, Key::F11, false, ControlAction::Attack, 1, Key::Unknown},
      {"Unknown clears", ControlAction::Skill2, 1, Key::Unknown, true, ControlAction::Skill2, 1, Key::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture resets once per test, not per row; without this, a row would start from the
    // exchange made by the row before.
    Controls::ResetDefaults();
    EXPECT_EQ(Controls::BindKey(c.action, c.slot, c.key), c.bound);
    // After a refusal the key must not be expected in the slot, so only the check of the other
    // slot applies.
    if (c.bound) {
      EXPECT_EQ(Controls::Get(c.action).keys[static_cast<size_t>(c.slot)], c.key);
    }
    EXPECT_EQ(Controls::Get(c.other).keys[static_cast<size_t>(c.otherSlot)], c.otherHas);
  }
}

TEST_F(Bindings, APadButtonMovesTheSameWayAndWalkingHasNone) {
  EXPECT_TRUE(Controls::BindPad(ControlAction::Attack, PadButton::East));
  EXPECT_EQ(Controls::Get(ControlAction::Attack).pad, PadButton::East);
  // Attack gave up South for East, so the exchange works as it does for keys.
  EXPECT_EQ(Controls::Get(ControlAction::Skill3).pad, PadButton::South) << "East's old action takes South";
  EXPECT_FALSE(Controls::BindPad(ControlAction::Left, PadButton::West)) << "walking is the stick and the d-pad";
  // Refused because of the button, not the action: Attack accepted East above.
  EXPECT_FALSE(Controls::BindPad(ControlAction::Attack, PadButton::DPadUp));
}

TEST_F(Bindings, TwoKeysOfOneActionReadAsOne) {
  engine::Input in;
  in.SetKey(Key::A, true);
  EXPECT_TRUE(Controls::Pressed(in, ControlAction::Left));
  // Starts a new frame, so the press of A no longer counts as new in the checks that follow.
  in.BeginFrame();
  in.SetKey(Key::Left, true);
  // The arrow goes down and A comes up within one frame, so the action is held throughout and no
  // release may be seen.
  in.SetKey(Key::A, false);
  EXPECT_TRUE(Controls::Held(in, ControlAction::Left));
  EXPECT_FALSE(Controls::Released(in, ControlAction::Left)) << "let go of A, still on the arrow";
  in.BeginFrame();
  in.SetKey(Key::Left, false);
  EXPECT_TRUE(Controls::Released(in, ControlAction::Left));
  EXPECT_FALSE(Controls::PadPressed(in, ControlAction::Attack)) << "no pad connected";
  // The button is set before the pad is connected, and the press must still count once it is.
  in.SetPadButton(PadButton::South, true);
  in.SetPadConnected(true);
  EXPECT_TRUE(Controls::PadPressed(in, ControlAction::Attack));
}

}  // namespace
