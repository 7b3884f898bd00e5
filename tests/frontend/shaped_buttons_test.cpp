/*
 * Checks UI elements whose clickable area is a polygon, and the click sounds of ordinary buttons.
 * ShapedBox places a rectangle with an outline taken from a PolygonCollider2D, and the tests then
 * ask for hits by point or by simulated presses. Outline points are relative to the centre of the
 * image, while pointer positions are on the screen, so the expected values depend on moving and
 * scaling one to the other. The sound tests build two buttons and read the clips back from the
 * mixer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "engine/audio/AudioMixer.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui_fixture.h"
#include "frontend/ImagePlus.h"
#include "frontend/PlayButtonSound.h"
#include "frontend/UnregularButtonWithCollider.h"

namespace {

using engine::Vector2;

// Relative to the image's centre, so on a box at (200, 200) it covers 150 to 250 on both axes.
const std::vector<Vector2> kSquare = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};

// A 200 x 200 image centred at (200, 200) of the design screen with an outline.
template <class Shape>
Shape* ShapedBox(engine::Scene& s, engine::Transform& root, std::vector<Vector2> outline) {
  engine::RectTransform* rt = engine::CreateUIObject(s, "shape", &root);
  // With both anchors in the lower left corner, the anchored position below is counted from that
  // corner of the screen.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetSizeDelta({200, 200});
  rt->SetAnchoredPosition({200, 200});
  auto* poly = rt->gameObject().AddComponent<engine::PolygonCollider2D>();
  poly->points = std::move(outline);
  // The collider only supplies its points; the hits must work while it is disabled.
  poly->SetEnabled(false);
  return rt->gameObject().AddComponent<Shape>();
}

TEST(ImagePlus, EvenOddTestOnTheOutlineMovedToTheImage) {
  ImagePlus* img = nullptr;
  ui_test::UiFixture ui([&](engine::Scene& s, engine::Transform& root) { img = ShapedBox<ImagePlus>(s, root, kSquare); });
  struct Case {
    Vector2 p;
    bool inside;
    const char* why;
  };
  // Edges are half open: y = 150 belongs to the square and y = 250 does not. The point (100, 100)
  // is the corner of the 200 x 200 image, which lies outside the smaller square.
  for (const Case c : {Case{{210, 190}, true, "inside"}, Case{{320, 200}, false, "right of it"},
                       Case{{200, 150}, true, "on the lower edge"}, Case{{200, 250}, false, "on the upper edge"},
                       Case{{100, 100}, false, "below the left corner"}}) {
    EXPECT_EQ(img->ContainsPoint(kSquare, c.p), c.inside) << c.why;
  }
  EXPECT_FALSE(img->ContainsPoint({{0, 0}, {300, 300}}, {200, 200})) << "two points outline nothing";
}

TEST(ImagePlus, PointerHitsOnlyInsideTheOutline) {
  ImagePlus* img = nullptr;
  // A triangle in the lower left half of the rectangle.
  ui_test::UiFixture ui([&](engine::Scene& s, engine::Transform& root) {
    // On the screen the corners are (100, 100), (300, 100) and (100, 300), so a point inside has x
    // + y below 400: (150, 150) gives 300 and (280, 280) gives 560.
    img = ShapedBox<ImagePlus>(s, root, {{-100, -100}, {100, -100}, {-100, 100}});
  });
  EXPECT_TRUE(img->Raycast({150, 150}));
  EXPECT_FALSE(img->Raycast({280, 280})) << "inside the rectangle, outside the triangle";
  EXPECT_FALSE(img->Raycast({400, 150})) << "outside the rectangle";
}

TEST(ImagePlus, TheOutlineScalesWithTheCanvas) {
  ImagePlus* img = nullptr;
  ui_test::UiFixture ui([&](engine::Scene& s, engine::Transform& root) { img = ShapedBox<ImagePlus>(s, root, kSquare); });
  ui.h.engine.SetWindow(std::make_unique<ui_test::SizedWindow>(Vector2{1708, 960}));  // twice the design size
  ui.Frame();
  const Vector2 centre{400, 400};  // (200, 200) of the design screen
  // The half width of 50 doubles to 100, so an offset of 90 hits and one of 110 misses. Without
  // the scaling, 90 would miss as well.
  EXPECT_TRUE(img->Raycast(centre + Vector2{90, -90})) << "the square is 200 pixels wide on this screen";
  EXPECT_FALSE(img->Raycast(centre + Vector2{110, 0}));
}

TEST(UnregularButton, AClickInsideThePentagonPlaysTheTweenAndShowsTheBackground) {
  UnregularButtonWithCollider* btn = nullptr;
  engine::GameObject* bg = nullptr;
  engine::tween::TweenScale* pop = nullptr;
  const std::vector<Vector2> pentagon = {{0, 100}, {95, 31}, {59, -81}, {-59, -81}, {-95, 31}};
  ui_test::UiFixture ui([&](engine::Scene& s, engine::Transform& root) {
    btn = ShapedBox<UnregularButtonWithCollider>(s, root, pentagon);
    btn->gameObject().AddComponent<engine::Image>();
    bg = &engine::CreateUIObject(s, "bg", &root)->gameObject();
    pop = bg->AddComponent<engine::tween::TweenScale>();
    // The tween and the background both start switched off, so the checks after the first press
    // show that a miss changes nothing.
    pop->SetEnabled(false);
    bg->SetActive(false);
  });
  btn->clickTween = pop;
  btn->bg = bg;
  testing_support::LogCapture log;
  const engine::LogLevel was = engine::Log::level();
  // The message is looked for at Debug level. The level is global, so the old one is kept and
  // restored at the end.
  engine::Log::SetLevel(engine::LogLevel::Debug);
  // Relative to the centre this is (90, 80), while the pentagon's upper right edge is only about
  // 35 high at x = 90.
  ui.Press({290, 280});  // a corner of the rectangle, off the pentagon
  ui.Release({290, 280});
  EXPECT_FALSE(bg->activeSelf());
  EXPECT_FALSE(pop->enabled());
  ui.Press({200, 210});
  ui.Release({200, 210});
  EXPECT_TRUE(bg->activeSelf());
  EXPECT_TRUE(pop->enabled());
  EXPECT_TRUE(log.Contains("这是一个正五边形!"));
  engine::Log::SetLevel(was);
}

struct ButtonSounds : ::testing::Test {
  std::vector<engine::Button*> buttons;
  // Created by Build and not by the fixture, so that a test can change GameSetting before the
  // buttons exist.
  std::unique_ptr<ui_test::UiFixture> ui;
  void TearDown() override { GameSetting::Reset(); }
  void Build() {
    ui = std::make_unique<ui_test::UiFixture>([this](engine::Scene& s, engine::Transform& root) {
      // The shared "_sound" object is expected under this one.
      s.CreateObject("Main Camera");
      for (int i = 0; i < 2; ++i) {
        // The buttons sit at x = 100 and x = 300, which are the positions pressed in the tests.
        engine::Image* img = ui_test::Box(s, "button" + std::to_string(i), &root, {100.0f + 200 * i, 100}, {100, 60});
        buttons.push_back(img->gameObject().AddComponent<engine::Button>());
        img->gameObject().AddComponent<PlayButtonSound>();
      }
    });
  }
  std::vector<std::string> Clicks() {
    std::vector<std::string> out;
    for (auto& r : ui->h.engine.service<engine::AudioMixer>().played()) out.push_back(r.clip);
    return out;
  }
};

TEST_F(ButtonSounds, EveryButtonPlaysAClickFromTheButtonFolderThroughOneSoundObject) {
  Build();
  engine::GameObject* sound = ui->scene().Find("Main Camera/_sound");
  ASSERT_NE(sound, nullptr);
  int count = 0;
  // The comparison adds one for each object of that name.
  for (engine::GameObject* o : ui->scene().objects()) count += o->name == "_sound";
  EXPECT_EQ(count, 1) << "the second button reuses the first one's";
  for (auto* b : buttons) EXPECT_EQ(b->GetComponent<PlayButtonSound>()->_soundSource, sound->GetComponent<engine::AudioSource>());
  // The second button found the existing source and did not make its own, so this field stays
  // null.
  EXPECT_EQ(buttons[1]->GetComponent<PlayButtonSound>()->_Sound, nullptr);

  for (int i = 0; i < 6; ++i) {
    ui->Press({100, 100});
    ui->Release({100, 100});
  }
  // Pressed without a release: six clicks on the first button and this one make seven, which shows
  // that the press plays the sound.
  ui->Press({300, 100});
  const auto clicks = Clicks();
  ASSERT_EQ(clicks.size(), 7u) << "one on each press, none on release";
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  for (auto& c : clicks) EXPECT_EQ(c.rfind("Sound/button/", 0), 0u) << c;
}

TEST_F(ButtonSounds, SilentWithSoundSwitchedOff) {
  // Switched off before Build, so the buttons are created with sound already off.
  GameSetting::isSound = false;
  Build();
  ui->Press({100, 100});
  ui->Release({100, 100});
  EXPECT_TRUE(Clicks().empty());
}

}  // namespace
