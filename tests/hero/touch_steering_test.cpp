#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameSetting.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "hero/Hero2D.h"
#include "scenes/GameSetup.h"
#include "support/ShippedBattle.h"

namespace {

// The shipped battle scene played with two thumbs, as on a phone.
class TouchSteering : public testing_support::ShippedBattle {
 protected:
  // One frame with these touch events.
  void Frame(std::function<void(engine::Input&)> events) {
    h.engine.onPlatformEvents = [&](engine::Engine& e) { events(e.input); };
    h.Frames(1);
    h.engine.onPlatformEvents = nullptr;
  }
  float heroX() const { return Hero2D::share->transform().position().x; }
  engine::Joystick& stick() { return *h.scene().FindByPath("UI/Fight/myJoystick")->GetComponent<engine::Joystick>(); }
};

// Found playing by touch: a tap on attack or a skill button with the right
// thumb dropped the joystick under the left one, and the hero stood still
// until the left thumb was lifted and put down again.
TEST_F(TouchSteering, AThumbOnTheJoystickKeepsSteeringWhileTheOtherTapsAButton) {
  for (const char* button : {"UI/Fight/atk", "UI/Fight/skill1"}) {
    SCOPED_TRACE(button);
    EnterBattle();
    const engine::Vector2 centre = Middle("UI/Fight/myJoystick");
    const engine::Vector2 right{centre.x + 50, centre.y};
    Frame([&](engine::Input& in) { in.TouchDown(1, centre); });
    Frame([&](engine::Input& in) { in.TouchMove(1, right); });
    h.Frames(10);
    ASSERT_GT(stick().axisX(), 0);

    const engine::Vector2 b = Middle(button);
    Frame([&](engine::Input& in) { in.TouchDown(2, b); });
    Frame([&](engine::Input& in) { in.TouchUp(2, b); });
    EXPECT_GT(stick().axisX(), 0) << "the left thumb still holds the knob";
    h.Frames(120);  // the blow or the cast plays out
    const float x = heroX();
    h.Frames(30);
    EXPECT_GT(heroX(), x + 1) << "and the hero walks on";
    Frame([&](engine::Input& in) { in.TouchUp(1, right); });
  }
}

// What the button's hold is for: a thumb resting on a button that then
// lands on the joystick too does not steer until the button is let go.
TEST_F(TouchSteering, APressOnTheJoystickWhileAButtonIsHeldIsRefused) {
  EnterBattle();
  const engine::Vector2 centre = Middle("UI/Fight/myJoystick");
  const engine::Vector2 atk = Middle("UI/Fight/atk");
  Frame([&](engine::Input& in) { in.TouchDown(2, atk); });
  Frame([&](engine::Input& in) { in.TouchDown(1, centre); });
  Frame([&](engine::Input& in) { in.TouchMove(1, {centre.x + 50, centre.y}); });
  EXPECT_EQ(stick().axisX(), 0);
  Frame([&](engine::Input& in) { in.TouchUp(2, atk); });
  Frame([&](engine::Input& in) { in.TouchUp(1, {centre.x + 50, centre.y}); });
  Frame([&](engine::Input& in) { in.TouchDown(1, centre); });
  Frame([&](engine::Input& in) { in.TouchMove(1, {centre.x + 50, centre.y}); });
  EXPECT_GT(stick().axisX(), 0) << "with the button let go the joystick steers again";
}

// Found playing by touch: after the first push the joystick came back at
// nearly twice the size the screen gave it, its ring cut by the screen's
// corner. It grows while held and goes back to its own size.
TEST_F(TouchSteering, TheJoystickGrowsWhileHeldAndGoesBackToItsOwnSize) {
  EnterBattle();
  engine::Joystick& j = stick();
  const float zone = j.zoneRadius, knob = j.touchSize;
  const engine::Vector2 centre = Middle("UI/Fight/myJoystick");
  for (int push = 0; push < 2; ++push) {
    SCOPED_TRACE(push);
    Frame([&](engine::Input& in) { in.TouchDown(1, centre); });
    Frame([&](engine::Input& in) { in.TouchMove(1, {centre.x + 30, centre.y}); });
    EXPECT_GT(j.zoneRadius, zone);
    EXPECT_LT(j.zoneRadius, zone * 1.25f) << "held, a little larger, not another size";
    EXPECT_GT(j.touchSize, knob);
    Frame([&](engine::Input& in) { in.TouchUp(1, {centre.x + 30, centre.y}); });
    h.Frames(2);
    EXPECT_FLOAT_EQ(j.zoneRadius, zone);
    EXPECT_FLOAT_EQ(j.touchSize, knob);
    const engine::Rect r = j.GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_GE(r.x, 0) << "the ring whole on the screen";
    EXPECT_GE(r.y, 0);
  }
}

}  // namespace
