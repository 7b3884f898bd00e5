/*
 * Drives the hero through its second and third skills and inspects the clones they put into the
 * scene. A test first gives the record template its components where it needs them, since
 * BuildHero uses that hook, then raises a button flag or calls the effect directly and steps until
 * clones turn up. What is checked is which way the clones face and fly, how many come out, and
 * whom they hit.
 */
#include <gtest/gtest.h>

#include "battle/Map.h"
#include "hero/SkillEffect01.h"
#include "support/HeroFixture.h"

namespace {

class HeroSkills : public testing_support::HeroFixture {
 protected:
  // Returns the live objects of that name in scene order, leaving out those already marked for
  // destruction. The result is a snapshot, so a test calls it again after stepping to see new
  // clones.
  std::vector<engine::GameObject*> Clones(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : h.scene().objects())
      if (o->name == name && !o->destroyPending()) out.push_back(o);
    return out;
  }
};

TEST_F(HeroSkills, SkillThreeFiresTwoVolleysBothWaysUnderADimmedSky) {
  record.build = [](engine::GameObject& root) { root.AddComponent<SkillEffect01>(); };
  BuildHero();
  hero->btnSkill3Pressed = true;
  ASSERT_TRUE(StepUntil([&] { return Clones("record(Clone)").size() == 2; }));
  EXPECT_EQ(index(), 7);
  EXPECT_TRUE(hero->isFly) << "the leap came on frame 6";
  engine::Transform& map = h.scene().Find("Map")->transform();
  ASSERT_GT(map.childCount(), 0);
  // Dimmed, not blacked out: the street stays readable under the volleys.
  const engine::Color sky = map.GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->color;
  EXPECT_NE(sky, engine::Color::white());
  EXPECT_NE(sky, engine::Color::black());
  // White sums to 3, so this asks for an average channel below one half: 0.4 in each gives 1.2 and
  // passes.
  EXPECT_LT(sky.r + sky.g + sky.b, 1.5f);
  auto first = Clones("record(Clone)");
  // Half turns about both x and z equal one half turn about y: the sprite points left but stays
  // upright.
  EXPECT_EQ(first[0]->transform().localEulerAngles(), (engine::Vector3{180, 0, 180}));
  EXPECT_EQ(first[1]->transform().localEulerAngles(), (engine::Vector3{0, 0, 0}));
  const float x0 = first[0]->transform().position().x, x1 = first[1]->transform().position().x;
  Step(8);  // past the 0.1 s of the second volley
  // Earlier clones keep their places in the list, so the second volley is at indexes 2 and 3.
  auto all = Clones("record(Clone)");
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2]->GetComponent<SkillEffect01>()->speed, 8);
  EXPECT_EQ(all[3]->GetComponent<SkillEffect01>()->speed, 8);
  EXPECT_LT(first[0]->transform().position().x, x0) << "the mirrored record flies left";
  EXPECT_GT(first[1]->transform().position().x, x1);
}

TEST_F(HeroSkills, AProjectileKnocksDownEachEnemyItPasses) {
  record.build = [](engine::GameObject& root) {
    root.AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    root.AddComponent<SkillEffect01>()->speed = 10;
  };
  testing_support::DamageReceiver *right = nullptr, *left = nullptr;
  BuildHero([&](engine::Scene& s) {
    right = Receiver(s, {3, 1.4f});
    left = Receiver(s, {-3, 1.4f});
  });
  // Skips the button and the animation, so only the projectiles themselves are under test.
  hero->Skill3Effect();
  Step(40);
  // Exactly one message each: overlapping a receiver for several steps must not hurt it again.
  ASSERT_EQ(right->got.size(), 1u);
  EXPECT_EQ(right->got[0].message, "TakeBigDamage");
  EXPECT_EQ(right->got[0].value, 20);
  EXPECT_EQ(left->got.size(), 1u);
}

TEST_F(HeroSkills, SkillTwoReleasesItsWaveMirroredWhenFacingLeft) {
  for (int facing : {1, -1}) {
    SCOPED_TRACE(facing);
    // Rebuilt for each facing; the final count of one would fail if the first pass's wave were
    // still there.
    BuildHero();
    hero->transform().SetLocalScale({static_cast<float>(facing), 1, 1});
    hero->btnSkill2Pressed = true;
    ASSERT_TRUE(StepUntil([&] { return !Clones("wave(Clone)").empty(); }));
    engine::GameObject* wave = Clones("wave(Clone)")[0];
    const engine::Vector3 at = hero->hitPos->position();
    // The x offset is +0.3 for both facings: the wave is turned, but its starting point is not
    // mirrored.
    EXPECT_FLOAT_EQ(wave->transform().position().x, at.x + 0.3f);
    EXPECT_FLOAT_EQ(wave->transform().position().y, at.y - 1.4f);
    const float turn = facing < 0 ? 180.0f : 0.0f;
    EXPECT_EQ(wave->transform().localEulerAngles(), (engine::Vector3{turn, 0, turn}));
    ASSERT_TRUE(StepUntil([&] { return !hero->isSkill2; }));
    EXPECT_EQ(Clones("wave(Clone)").size(), 1u);
  }
}

}  // namespace
