/*
 * Drives an on-screen joystick through the engine's input and checks its axis, knob position,
 * start and end events, and the pointer that holds it. The fixture puts the stick at kCentre and
 * an attack button to its right, and logs the stick's events as text. Input takes effect when a
 * frame runs, whereas the enable calls act at once. With the starting radius of 80 px, an offset
 * of 40 reads as half an axis.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::Box;
using ui_test::UiFixture;

namespace {

constexpr Vector2 kCentre{150, 150};

struct JoystickTest : ::testing::Test {
  // Declared before ui, whose construction runs the callback that assigns stick and attack. If
  // they came after it, their null initialisers would wipe those pointers.
  Joystick* stick = nullptr;
  Button* attack = nullptr;
  std::vector<std::string> events;
  UiFixture ui{[this](Scene& s, Transform& root) {
    stick = CreateJoystick(s, "myJoystick", &root, {0, 0}, kCentre, nullptr, nullptr);
    attack = Box(s, "Attack", &root, {700, 150}, {80, 80})->gameObject().AddComponent<Button>();
  }};
  void SetUp() override {
    // std::to_string prints six decimals, which is why the expected entries read like "start
    // 0.250000".
    stick->onMoveStart.Add([this](Joystick& j) { events.push_back("start " + std::to_string(j.axisX())); });
    stick->onMoveEnd.Add([this](Joystick& j) { events.push_back("end " + std::to_string(j.axisX())); });
  }
  // Measured from the knob's parent, so rest is (0, 0) wherever the stick stands.
  Vector2 knob() const { return stick->knob->transform().localPosition(); }
};

TEST_F(JoystickTest, AxisIsTheKnobOffsetOverTheRadiusClampedToIt) {
  struct Case {
    Vector2 offset, axis, knob;
  };
  // For (60, 80) the length is 100, so the knob is scaled by 0.8 to (48, 64), and dividing by 80
  // gives (0.6, 0.8). In the last row 4 / 80 = 0.05 reads as 0 on the axis, though the knob itself
  // still shifts by 4.
  const Case cases[] = {
      {{40, 0}, {0.5f, 0}, {40, 0}},
      {{0, -80}, {0, -1}, {0, -80}},
      {{200, 0}, {1, 0}, {80, 0}},           // held at the rim
      {{60, 80}, {0.6f, 0.8f}, {48, 64}},  // 100 px out, pulled back along the line
      {{4, 40}, {0, 0.5f}, {4, 40}},         // x inside the dead zone
  };
  for (const Case& c : cases) {
    ui.Press(kCentre);
    EXPECT_EQ(stick->axis(), (Vector2{0, 0}));
    ui.Move(kCentre + c.offset);
    EXPECT_NEAR(stick->axisX(), c.axis.x, 1e-5f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(stick->axisY(), c.axis.y, 1e-5f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(knob().x, c.knob.x, 1e-4f);
    EXPECT_NEAR(knob().y, c.knob.y, 1e-4f);
    ui.Release(kCentre + c.offset);
    EXPECT_EQ(stick->axis(), (Vector2{0, 0})) << "back to rest on release";
    EXPECT_EQ(knob(), (Vector2{0, 0}));
  }
}

TEST_F(JoystickTest, MoveStartOnTheFirstMoveAndMoveEndOnRelease) {
  ui.h.engine.time.timeScale = 0;  // the knapsack is open; the stick still answers
  ui.Press(kCentre);
  ui.Release(kCentre);
  EXPECT_TRUE(events.empty()) << "a press that never moves is no move";

  ui.Press(kCentre + Vector2{20, 0});  // pressed off-centre moves at once
  ui.Move(kCentre + Vector2{60, 0});
  ui.Move(kCentre + Vector2{-60, 0});
  ui.Release(kCentre + Vector2{-60, 0});
  // One start for the whole drag, at 20 / 80, even though the stick swings to the other side. The
  // axis is already back at 0 when the end event fires.
  EXPECT_EQ(events, (std::vector<std::string>{"start 0.250000", "end 0.000000"}));
}

TEST_F(JoystickTest, PressesOutsideTheRoundZoneAreIgnored) {
  // Each coordinate is within 80, but the distance is about 106. Sliding into the circle
  // afterwards does not take hold of the stick either.
  ui.Press(kCentre + Vector2{75, 75});  // inside the square, outside the circle
  ui.Move(kCentre + Vector2{10, 0});
  EXPECT_EQ(stick->axis(), (Vector2{0, 0}));
  // -2 is the id while no pointer holds the stick.
  EXPECT_EQ(stick->pointerId(), -2);
}

TEST_F(JoystickTest, TheEnableFlagReleasesAndBlocks) {
  ui.Press(kCentre);
  ui.Move(kCentre + Vector2{50, 0});
  stick->SetEnable(false);  // a button under the other thumb silences it
  // No frame has run since the call, so both the reset and the end event happen inside SetEnable.
  EXPECT_EQ(stick->axis(), (Vector2{0, 0}));
  EXPECT_EQ(events.back(), "end 0.000000");
  ui.Move(kCentre + Vector2{70, 0});
  EXPECT_EQ(stick->axis(), (Vector2{0, 0})) << "the old press does not come back";
  ui.Release(kCentre + Vector2{70, 0});

  // A press made while disabled is ignored; after enabling, it takes a new press to steer.
  ui.Press(kCentre + Vector2{40, 0});
  EXPECT_EQ(stick->axis(), (Vector2{0, 0}));
  ui.Release(kCentre + Vector2{40, 0});
  stick->SetEnable(true);
  ui.Press(kCentre + Vector2{40, 0});
  EXPECT_EQ(stick->axisX(), 0.5f);

  stick->SetEnabled(false);  // the director disabling the component does the same
  EXPECT_EQ(stick->axis(), (Vector2{0, 0}));
}

TEST_F(JoystickTest, OneThumbSteersWhileTheOtherAttacks) {
  int clicks = 0;
  attack->onClick.Add([&] { ++clicks; });
  ui.Frame([](Input& in) { in.TouchDown(1, kCentre); });
  // Both touches change in the same frame, and their ids keep them apart.
  ui.Frame([](Input& in) {
    in.TouchMove(1, kCentre + Vector2{-40, 0});
    in.TouchDown(2, {700, 150});
  });
  ui.Frame([](Input& in) { in.TouchUp(2, {700, 150}); });
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(stick->axisX(), -0.5f);
  // Lifting the second finger clicks the button and leaves the stick with touch 1.
  EXPECT_EQ(stick->pointerId(), 1);
  ui.Frame([](Input& in) { in.TouchUp(1, kCentre + Vector2{-40, 0}); });
  EXPECT_EQ(stick->axis(), (Vector2{0, 0}));
}

TEST_F(JoystickTest, TheHeldLookResizesZoneAndKnob) {
  // Both values act as radii: 50 gives a knob 100 across and 90 a zone 180 across.
  stick->onMoveStart.Add([](Joystick& j) {
    j.touchSize = 50;
    j.zoneRadius = 90;
  });
  ui.Press(kCentre);
  ui.Move(kCentre + Vector2{45, 0});
  ui.Frame();  // sizes apply in the joystick's Update
  EXPECT_EQ(stick->knob->rectTransform().size(), (Vector2{100, 100}));
  EXPECT_EQ(stick->GetComponent<RectTransform>()->size(), (Vector2{180, 180}));
  ui.Move(kCentre + Vector2{90, 0});
  EXPECT_EQ(stick->axisX(), 1.0f) << "the new radius counts";
}

}  // namespace
