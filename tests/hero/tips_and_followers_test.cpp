/*
 * Checks the floating tips and the components that keep a bar or a shadow with its owner, in a
 * small scene holding only a main camera and a canvas. Each test creates its objects, runs frames
 * and reads the transforms back. Tips live in the canvas's screen units while their owners live in
 * world units, so expected places go through the camera. A tip is held by a Ref, which turns false
 * once the object is destroyed; that is how the tests see a tip end.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "hero/BarFollow.h"
#include "hero/MyShadow.h"
#include "hero/ShadowFollow.h"
#include "hero/Tips.h"
#include "scenes/BattleTemplates.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

struct TipsAndFollowers : ::testing::Test {
  EngineHarness h;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  void SetUp() override {
    bandbrawl::RegisterBattleTemplates(h.engine);
    h.Load([&](Scene& s) {
      GameObject* c = s.CreateObject("Main Camera");
      c->tag = "MainCamera";
      c->transform().SetLocalPosition({0, 0, -10});
      camera = c->AddComponent<Camera>();
      // Half the visible height, so the view spans y from -2.4 to 2.4 and its width follows from
      // the screen's shape.
      camera->orthographicSize = 2.4f;
      canvas = CreateCanvas(s, "UI");
    });
    h.Frames(1);
  }
};

TEST_F(TipsAndFollowers, AHeroTipIsPlacedOverItsPointJumpsAndGoesAfterItsLifetime) {
  Ref<GameObject> tip = Tips::DrawTextForHero(h.scene(), "Miss", {1, -1}, TweenType::ToJump, {0, 1, 0, 1});
  ASSERT_TRUE(tip);
  auto* text = tip->GetComponent<Text>();
  EXPECT_EQ(text->text, "Miss");
  EXPECT_EQ(text->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(tip->transform().parent(), &h.scene().Find("UI")->transform());
  // Compared before any frame runs, because the jump would already have moved the tip.
  const Vector3 expected = camera->WorldToScreenPoint({1, -1, 0});
  EXPECT_NEAR(tip->transform().position().x, expected.x, 0.01);
  EXPECT_NEAR(tip->transform().position().y, expected.y, 0.01);
  // The two checks bracket the lifetime: still there after 47 frames, gone after 50.
  h.Frames(47);
  EXPECT_TRUE(tip);
  h.Frames(3);
  EXPECT_FALSE(tip);
}

TEST_F(TipsAndFollowers, MotionsByType) {
  struct Case {
    TweenType type;
    // A tip sent to a target without being given one is not destroyed, at least within the 60
    // frames run here.
    bool destroyed;
  } cases[] = {{TweenType::ToScale, true}, {TweenType::ToUp, true}, {TweenType::ToTarget, false}};
  for (const Case& c : cases) {
    Ref<GameObject> tip = Tips::DrawText(h.scene(), "-12", {0, 0}, c.type);
    if (c.type == TweenType::ToScale) {
      // The growing tip starts from nothing, which shows only before the first frame.
      EXPECT_FLOAT_EQ(tip->transform().localScale().x, 0);
    }
    h.Frames(60);
    EXPECT_EQ(!tip, c.destroyed) << static_cast<int>(c.type);
  }
}

TEST_F(TipsAndFollowers, AnImageFliesIntoItsTarget) {
  GameObject* target = &CreateUIObject(h.scene(), "btn_Shop", &canvas->transform())->gameObject();
  Ref<GameObject> tip = Tips::DrawImage(h.scene(), nullptr, {2, 0}, TweenType::ToTarget, &target->transform());
  // The tip becomes a child of its target, so arriving means a local position of zero wherever the
  // button stands.
  EXPECT_EQ(tip->transform().parent(), &target->transform());
  h.Frames(40);
  EXPECT_NEAR(tip->transform().localPosition().x, 0, 1e-3);
  EXPECT_NEAR(tip->transform().localScale().x, 0.8f, 1e-3);
  h.Frames(10);
  EXPECT_FALSE(tip);
}

TEST_F(TipsAndFollowers, ABarFollowsItsOwnerAndHidesOffScreen) {
  GameObject* enemy = h.scene().CreateObject("1001(Clone)");
  RectTransform* bar = CreateUIObject(h.scene(), "bar", &canvas->transform());
  // The component sits on the enemy, not on the bar, so hiding the bar does not stop the code that
  // has to show it again.
  auto* follow = enemy->AddComponent<BarFollow>();
  follow->recTransform = bar;
  follow->target = enemy;
  enemy->transform().SetPosition({1, -1, 0});
  h.Frames(1);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_NEAR(bar->transform().position().x, camera->WorldToScreenPoint({1, -1, 0}).x, 0.01);
  // With a half height of 2.4, x = 9 is outside the view unless the screen is more than 3.75 times
  // as wide as it is high.
  enemy->transform().SetPosition({9, -1, 0});
  h.Frames(1);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  enemy->transform().SetPosition({2, -1, 0});
  h.Frames(1);
  EXPECT_TRUE(bar->gameObject().activeSelf());
}

TEST_F(TipsAndFollowers, ShadowsSlideUnderTheirTargets) {
  GameObject* hero = h.scene().CreateObject("Hero");
  GameObject* shadow = h.scene().CreateObject("shadow");
  shadow->transform().SetLocalPosition({0, -1.9f, 0});
  auto* my = shadow->AddComponent<MyShadow>();
  GameObject* shadow2 = h.scene().CreateObject("shadow2");
  auto* follow = shadow2->AddComponent<ShadowFollow>();
  follow->target = hero;
  h.Frames(1);
  hero->transform().SetLocalPosition({3, 0.5f, 0});
  h.Frames(1);
  EXPECT_EQ(shadow->transform().localPosition(), (Vector3{0, -1.9f, 0})) << "no target yet";
  my->SetTarget(&hero->transform());
  h.Frames(1);
  // MyShadow takes only x from its target and keeps its own height, so a leap leaves it on the
  // ground.
  EXPECT_EQ(shadow->transform().localPosition(), (Vector3{3, -1.9f, 0}));
  // ShadowFollow copies the height too and stands 0.1 to the right: 3 becomes 3.1.
  EXPECT_EQ(shadow2->transform().localPosition(), (Vector3{3.1f, 0.5f, 0}));
}

}  // namespace
