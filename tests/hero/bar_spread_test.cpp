// The enemies' overhead bars in the shipped fight: bunched enemies' bars lie
// apart, each near its owner, and no bar leaves the band the fight fills,
// thrown or not. Found playing: four thugs in a knot showed one block of bars,
// and at 4:3 a thrown thug's bar rose into the top strip beside the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyAI2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "scenes/FightLayout.h"
#include "support/ShippedFight.h"

namespace {

bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class BarSpreadInFight : public testing_support::ShippedFight {
 protected:
  std::vector<EnemyAI2D*> thugs;
  // Four idle thugs on level 1, all come on.
  void Knot() {
    std::string list = "<Infos><level1>";
    for (int i = 0; i < 4; ++i) list += "<Info enemyId=\"1001\" hp=\"99999\" atk=\"1\" thinkTime=\"9999\" addMoney=\"1\"/>";
    Document("EnemyList", list + "</level1></Infos>");
    EnterBattle();
    for (int i = 0; i < 900 && thugs.size() < 4; ++i) {
      h.Frames(1);
      thugs.clear();
      for (engine::GameObject* o : h.scene().objects())
        if (auto* e = o->GetComponent<EnemyAI2D>()) thugs.push_back(e);
    }
    ASSERT_EQ(thugs.size(), 4u);
    for (EnemyAI2D* t : thugs) t->walkSpeed = 0;
  }
  std::vector<engine::Rect> Bars() {
    std::vector<engine::Rect> out;
    for (EnemyAI2D* t : thugs)
      if (t->mBar && t->mBar->gameObject().activeInHierarchy()) out.push_back(t->mBar->rectTransform().worldRect());
    return out;
  }
  // The band between the HUD's strips, in screen pixels.
  engine::Rect Band() {
    const engine::Camera& cam = *engine::Camera::main(h.scene());
    const float lo = cam.WorldToScreenPoint({0, bandbrawl::fightlayout::kBandBottom, 0}).y;
    const float hi = cam.WorldToScreenPoint({0, bandbrawl::fightlayout::kBandTop, 0}).y;
    return {0, lo, cam.screenSize().x, hi - lo};
  }
};

TEST_F(BarSpreadInFight, BunchedEnemiesBarsLieApartInsideTheBand) {
  Knot();
  const engine::Vector3 hero = HeroAt();
  const struct {
    const char* how;
    float dx[4], dy[4];
  } knots[] = {
      {"on one spot", {2, 2, 2, 2}, {0, 0, 0, 0}},
      {"a tight knot", {2, 2.2f, 2.4f, 2.1f}, {0, -0.1f, 0.1f, 0.05f}},
      {"at the back of the band", {2, 2.3f, 2.6f, 2.9f}, {0.75f, 0.75f, 0.7f, 0.72f}},
  };
  for (const auto& k : knots) {
    SCOPED_TRACE(k.how);
    for (int i = 0; i < 4; ++i) thugs[i]->transform().SetPosition({hero.x + k.dx[i], -1.25f + k.dy[i], 0});
    h.Frames(2);
    const std::vector<engine::Rect> bars = Bars();
    ASSERT_EQ(bars.size(), 4u);
    const engine::Rect band = Band();
    for (size_t i = 0; i < bars.size(); ++i) {
      EXPECT_GE(bars[i].y, band.y - 0.5f);
      EXPECT_LE(bars[i].y + bars[i].height, band.y + band.height + 0.5f) << "bar " << i << " above the band";
      for (size_t j = i + 1; j < bars.size(); ++j) EXPECT_FALSE(Overlap(bars[i], bars[j])) << "bars " << i << " and " << j;
    }
  }
}

TEST_F(BarSpreadInFight, AThrownEnemysBarStaysInTheBand) {
  Knot();
  const engine::Vector3 hero = HeroAt();
  for (int i = 1; i < 4; ++i) thugs[i]->transform().SetPosition({hero.x + 40, -1.25f, 0});  // out of the way
  thugs[0]->transform().SetPosition({hero.x + 1.5f, -0.5f, 0});  // the back of the band
  thugs[0]->SetDrict(-1);
  h.Frames(2);
  thugs[0]->TakeBigDamage(1);
  float top = -1e9f;
  bool flew = false;
  int shown = 0;
  for (int f = 0; f < 90; ++f) {
    h.Frames(1);
    flew = flew || thugs[0]->isFly;
    // Shown: above the screen's top its owner's bar hides, as an owner off the screen does.
    if (!thugs[0]->mBar->gameObject().activeInHierarchy()) continue;
    ++shown;
    const engine::Rect bar = thugs[0]->mBar->rectTransform().worldRect();
    top = std::max(top, bar.y + bar.height);
  }
  EXPECT_TRUE(flew);
  EXPECT_GT(shown, 45);
  EXPECT_LE(top, Band().y + Band().height + 0.5f);
}

}  // namespace
