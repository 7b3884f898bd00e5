// Potion drops in the shipped battle: resting, collected by the hero only,
// flown into the knapsack button, and spawned by the enemies' and bosses' rolls.
#include <algorithm>

#include "core/GameSetting.h"
#include "battle/EnemySpawnData.h"
#include "enemies/Boss.h"
#include "enemies/EnemyAI2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "hero/Drug.h"
#include "hero/Hero2D.h"
#include "hero/ItemManager.h"
#include "KnapsackFixture.h"

using namespace knapsack_test;

namespace {

// Runs potion drops through the shipped battle with the enemy waves switched off, so what lies in
// the scene comes from the test's own actions. A drop is made by ItemManager, the T key, a killed
// enemy or a wounded boss; the tests then step frames and look for Drug components still in the
// scene or for what reached the pack's slots. The fixture's own SetUp runs before the waves flag
// is set, and Battle comes after both. Time is counted in frames, 60 to the second.
struct Drops : KnapsackFixture {
  void SetUp() override {
    KnapsackFixture::SetUp();
    noWaves = true;  // the field is ours
  }
  engine::Vector3 HeroFeet() { return Hero2D::share->transform().position(); }
  // Searches the scene afresh at each call; the pointers last no longer than the drops, so tests
  // call it again after stepping frames.
  std::vector<Drug*> Lying() {
    std::vector<Drug*> out;
    for (engine::GameObject* o : scene().objects())
      if (auto* d = o->GetComponent<Drug>()) out.push_back(d);
    return out;
  }
  int TipsUnder(const std::string& path) {
    int n = 0;
    engine::Transform* t = &Obj(path)->transform();
    for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject().name == "tips_image(Clone)";
    return n;
  }
  void Seconds(float s) { h.Frames(static_cast<int>(s * 60)); }
};

TEST_F(Drops, ADropUnderTheHeroRestsASecondThenFliesIntoTheKnapsackButton) {
  Battle();
  ItemManager::share->SpwanItem(HeroFeet(), 0);
  Seconds(0.9f);
  ASSERT_EQ(Lying().size(), 1u) << "not collectable in its first second";
  EXPECT_TRUE(Slot(1)->isNull);
  // 54 frames have passed and 18 more make 72, or 1.2 seconds, enough to outlast the one-second
  // rest and be collected.
  Seconds(0.3f);
  EXPECT_TRUE(Lying().empty());
  EXPECT_EQ(Slot(1)->childId, 3001);
  EXPECT_EQ(Slot(1)->itemCount, 1);
  EXPECT_EQ(TipsUnder("UI/Fight/btn_Shop"), 1) << "the icon flies into the button";
}

TEST_F(Drops, EnemiesWalkingOverADropLeaveIt) {
  Battle();
  // Four units to the side keeps the hero off the drop. Without gravity the walker stays over it,
  // and two seconds outlast the first one, in which nobody could collect.
  const engine::Vector3 at{HeroFeet().x + 4, HeroFeet().y, 0};
  ItemManager::share->SpwanItem(at, 1);
  engine::GameObject* enemy = scene().CreateObject("walker");
  enemy->tag = "Enemy";
  enemy->transform().SetLocalPosition(at);
  enemy->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
  enemy->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.5f};
  Seconds(2);
  EXPECT_EQ(Lying().size(), 1u);
  EXPECT_TRUE(Slot(1)->isNull);
}

TEST_F(Drops, KeyTDropsTheBigHealthPotionAtTheHerosFeet) {
  GameSetting::isDev = true;  // a development key
  Battle();
  Frame([](engine::Input& in) { in.SetKey(engine::Key::T, true); });
  Frame([](engine::Input& in) { in.SetKey(engine::Key::T, false); });
  ASSERT_EQ(Lying().size(), 1u);
  EXPECT_EQ(Lying()[0]->id, 3003);
  const engine::Vector3 p = Lying()[0]->transform().parent()->position();
  EXPECT_NEAR(p.x, HeroFeet().x, 0.01f);
  Seconds(1.2f);
  EXPECT_EQ(Slot(1)->childId, 3003);
}

TEST_F(Drops, AFullPackStillTakesTheDropAndSaysSo) {
  std::initializer_list<std::array<int, 3>> full = {{1, 3004, 1}, {2, 3004, 1}, {3, 3004, 1}, {4, 3004, 1},
                                                    {5, 3004, 1}, {6, 3004, 1}, {7, 3004, 1}, {8, 3004, 1},
                                                    {9, 3004, 1}, {10, 3004, 1}, {11, 3004, 1}, {12, 3004, 1}};
  // Twelve single stacks of 3004 leave no empty slot and none that a 3001 drop could join.
  WriteDoc("KnapsackInfo", Slots(full));
  Battle();
  ItemManager::share->SpwanItem(HeroFeet(), 0);
  Seconds(1.2f);
  EXPECT_TRUE(Lying().empty());
  bool said = false;
  for (engine::GameObject* o : scene().objects())
    if (auto* t = o->GetComponent<engine::Text>()) said |= t->text == "Pack full";
  EXPECT_TRUE(said);
}

// One kill in ten drops, not one in eight or one in twelve: 5000 kills give
// 500 drops give or take 21, and these bounds lie three and a half of those
// away, where a roll one in eight (625) or one in twelve (417) cannot reach.
TEST_F(Drops, AboutOneKilledEnemyInTenDropsAPotion) {
  Battle();
  const engine::Template& t = h.engine.resources.LoadTemplate("Prefabs/Enemy/1001");
  EnemySpawnData data;
  data.enemyId = 1001;
  data.hp = 10;
  data.atk = 1;
  data.thinkTime = 2;
  data.addMoney = 1;
  const int kills = 5000;
  for (int i = 0; i < kills; ++i) {
    engine::GameObject* e = scene().Instantiate(t, {30, -1, 0}, {});
    auto* ai = e->GetComponent<EnemyAI2D>();
    ai->SetEnemyInfo(data);
    // One blow of 50 against 10 health kills, and the roll must come within this call because the
    // body is destroyed next; at x 30 the drops lie far from the hero.
    ai->TakeDamage(50);
    scene().DestroyImmediate(e);
  }
  h.Frames(1);
  const size_t drops = Lying().size();
  EXPECT_GE(drops, 425u) << "of " << kills << " kills";
  EXPECT_LE(drops, 575u) << "of " << kills << " kills";
}

TEST_F(Drops, ABossAtHalfHealthDropsOneOfEachKindOnce) {
  Battle();
  const engine::Template& t = h.engine.resources.LoadTemplate("Prefabs/Enemy/2001");
  engine::GameObject* b = scene().Instantiate(t, {3, -1, 0}, {});
  auto* boss = b->GetComponent<Boss>();
  EnemySpawnData data;
  data.enemyId = 2001;
  data.hp = 100;
  data.atk = 1;
  data.thinkTime = 2;
  data.addMoney = 1;
  boss->SetEnemyInfo(data);
  h.Frames(1);
  boss->TakeDamage(60);
  std::vector<Drug*> d = Lying();
  ASSERT_EQ(d.size(), 2u);
  // Sorted by id, as the scene's order says nothing of the kind: health potions end at 3003 and
  // mana potions start at 3004.
  std::sort(d.begin(), d.end(), [](Drug* x, Drug* y) { return x->id < y->id; });
  EXPECT_LE(d[0]->id, 3003);
  EXPECT_GE(d[1]->id, 3004);
  EXPECT_NEAR(d[1]->transform().parent()->position().x - d[0]->transform().parent()->position().x, 1, 0.01f);
  boss->isDamage = false;
  // The first blow took 60 of 100 and left less than half, so a check that kept no memory of it
  // would drop again here.
  boss->TakeDamage(10);
  EXPECT_EQ(Lying().size(), 2u) << "once only";
}

}  // namespace
