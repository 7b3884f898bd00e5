// The hero seen through whoever stands in front of it: its outline is drawn
// over the fighter that covers it, only over the covered part, and not at all
// while the hero stands clear or in front.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "support/ShippedFight.h"

namespace {

class HeroOutlineShown : public testing_support::ShippedFight {};

bool Inside(const engine::Rect& in, const engine::Rect& out) {
  const float e = 1e-3f;
  return in.x >= out.x - e && in.y >= out.y - e && in.x + in.width <= out.x + out.width + e &&
         in.y + in.height <= out.y + out.height + e;
}

TEST_F(HeroOutlineShown, OverTheFighterInFrontOnlyWhereItCoversTheHero) {
  const struct {
    const char* where;
    float ahead, depth;  // depth < 0: nearer the viewer, drawn over the hero
    bool shown;
  } cases[] = {
      {"in front, overlapping", 0.4f, -0.3f, true},
      {"in front, on the hero", 0.0f, -0.15f, true},
      {"behind, overlapping", 0.4f, 0.3f, false},
      {"in front, over a corner of the hero only", 2.1f, -0.3f, false},
      {"in front, well clear", 3.5f, -0.3f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    OneIdleThug();
    EnterWithThug();
    thug_->walkSpeed = 0;
    PlaceThug(c.ahead, c.depth);
    h.Frames(3);  // the thug sorts itself against the hero, the outline follows
    engine::GameObject* ring = h.scene().FindByPath("Hero/outline");
    ASSERT_NE(ring, nullptr);
    auto* sr = ring->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sr->enabled(), c.shown);
    if (!c.shown && c.ahead < 3) {  // the corner case does touch the hero
      engine::Rect hero, thug;
      ASSERT_TRUE(Hero2D::share->GetComponent<engine::SpriteRenderer>()->VisibleBounds(hero));
      ASSERT_TRUE(thug_->body->VisibleBounds(thug));
      EXPECT_LT(thug.x, hero.x + hero.width);
    }
    if (c.shown) {
      const engine::Sprite* frame = Hero2D::share->GetComponent<engine::SpriteRenderer>()->sprite;
      ASSERT_NE(sr->sprite, nullptr);
      EXPECT_EQ(sr->sprite->path, "hero_outline/" + frame->path.substr(5));
      engine::Rect hero, thug;
      ASSERT_TRUE(Hero2D::share->GetComponent<engine::SpriteRenderer>()->VisibleBounds(hero));
      ASSERT_TRUE(thug_->body->VisibleBounds(thug));
      EXPECT_TRUE(Inside(sr->clipRect, hero)) << "drawn only where the hero is";
      EXPECT_TRUE(Inside(sr->clipRect, thug)) << "and only where the thug covers it";
      EXPECT_GT(sr->clipRect.width * sr->clipRect.height, 0.05f);
    }
    Again();
  }
}

}  // namespace
