// No piece of the fight screen's HUD covers a fighter: the shipped battle,
// played by the scripted boss fight at several window shapes, checked each
// frame against every fighter's drawn body.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "enemies/DepthOrder.h"
#include "enemies/EnemyBase.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "hero/AnimaSprites.h"
#include "hero/Hero2D.h"
#include "scenes/FightLayout.h"
#include "support/ScriptedBattle.h"

namespace {

struct Shape {
  const char* name;
  float w, h;
};
const Shape kShapes[] = {{"design", 854, 480}, {"4x3", 1024, 768}, {"16x9", 1280, 720}, {"phone", 2340, 1080}};

bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct Battle : testing_support::ScriptedBattle {
  Battle(const Shape& shape, const std::string& extra, int level = 2, const std::string& enemies = "",
         const std::string& own = "")
      : ScriptedBattle({shape.w, shape.h}, extra, level, enemies, own) {}
};

// How far above its feet a fighter's head reaches: the top of the visible
// part of its tallest idle frame.
float HeadHeight(const AnimaSprites& a) {
  float head = 0;
  for (const engine::Sprite* sp : a.anima_idle) {
    const engine::Vector2 size = sp->size();
    const float clear = sp->frameSize.x > 0 ? sp->trim.y : 0;
    head = std::max(head, (size.y * (1 - sp->pivot.y) - clear) / sp->pixelsPerUnit);
  }
  return head;
}

// A fighter's body as drawn, in screen pixels: the visible part of its
// picture up to the head (a guitar or a wand swung up overhead may reach
// higher; a thrown body counts whole, wherever its feet are).
bool BodyOnScreen(engine::GameObject& fighter, const engine::Camera& cam, engine::Rect& out) {
  engine::SpriteRenderer* sr = depthorder::RendererOf(fighter);
  const AnimaSprites* frames = fighter.GetComponent<AnimaSprites>();
  engine::Rect w;
  if (!sr || !frames || !sr->enabled() || !sr->gameObject().activeInHierarchy() || sr->color.a <= 0.05f ||
      !sr->VisibleBounds(w))
    return false;
  const float head = fighter.transform().position().y + HeadHeight(*frames);
  const float top = std::min(w.y + w.height, std::max(head, w.y));
  const engine::Vector3 a = cam.WorldToScreenPoint({w.x, w.y, 0}), b = cam.WorldToScreenPoint({w.x + w.width, top, 0});
  out = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  return true;
}

struct HudClear : ::testing::TestWithParam<Shape> {};

// Through the fight (the go arrows, combos, the boss's warning and entrance,
// throws and the hero's knock-downs at the back of the band, its death): the
// graphics of the fight screen, the boss bar and the banner never lie over a
// fighter's body.
TEST_P(HudClear, NoHudPieceCoversAFighterAnyFrame) {
  // Up to the back of the band before the boss; at the end the test key
  // strikes the hero down there.
  Battle b(GetParam(), "dev\n16.0 key down W\n17.5 key up W\n30.0 key tap R\n");
  const char* hudRoots[] = {"UI/Fight", "UI/BossBar", "UI/bossWarn"};
  std::map<std::string, int> covering;
  int banner_ = 0, arrows = 0, combo = 0;
  float thrownTop = -9, thrownFrom = -9;
  int checkedFrames = 0;
  for (int f = 0; f < 34 * 60; ++f) {
    b.engine->Frame(1.0f / 60);
    engine::Scene& s = b.scene();
    const engine::Camera* cam = engine::Camera::main(s);
    ASSERT_NE(cam, nullptr);
    std::vector<std::pair<std::string, engine::Rect>> bodies;
    engine::Rect r;
    if (Hero2D::share && BodyOnScreen(Hero2D::share->gameObject(), *cam, r)) bodies.push_back({"hero", r});
    // A thrown enemy or boss may pass behind the top strip for a moment; its bar stays in the band.
    for (engine::GameObject* e : s.FindGameObjectsWithTag("Enemy"))
      if (auto* foe = e->GetComponent<EnemyBase>(); foe && !foe->isFly && BodyOnScreen(*e, *cam, r))
        bodies.push_back({e->name, r});
    auto* canvas = s.Find("UI")->GetComponent<engine::Canvas>();
    canvas->UpdateLayout();
    for (engine::Graphic* g : canvas->GraphicsInDrawOrder()) {
      std::string path;
      for (engine::Transform* t = &g->transform(); t; t = t->parent()) path = "/" + t->gameObject().name + path;
      path = path.substr(1);
      bool hud = false;
      for (const char* root : hudRoots) hud = hud || path.rfind(root, 0) == 0;
      if (!hud || g->drawColor().a <= 0.05f) continue;
      const engine::Rect piece = g->rectTransform().worldRect();
      if (piece.width < 1 || piece.height < 1) continue;
      for (const auto& [who, body] : bodies)
        if (Overlap(piece, body)) ++covering[path + " over " + who.substr(0, 4)];
    }
    ++checkedFrames;
    // What the fight showed, so that the check above met each piece.
    if (engine::GameObject* banner = s.FindByPath("UI/bossWarn"); banner && banner->activeInHierarchy()) ++banner_;
    if (s.FindByPath("UI/Fight/goRight")->activeInHierarchy() || s.FindByPath("UI/Fight/goLeft")->activeInHierarchy()) ++arrows;
    if (s.FindByPath("UI/Fight/combo")->transform().localScale().x > 0.5f) ++combo;
    engine::Rect drawn;
    if (Hero2D* hero = Hero2D::share; hero && hero->isFly && hero->heroState != HeroState::SKILL3 &&
        hero->GetComponent<engine::SpriteRenderer>()->VisibleBounds(drawn)) {
      thrownTop = std::max(thrownTop, drawn.y + drawn.height);
      thrownFrom = std::max(thrownFrom, hero->originalPosY);
    }
  }
  std::string list;
  for (const auto& [what, frames] : covering) list += "\n  " + what + ": " + std::to_string(frames) + " frames";
  EXPECT_TRUE(covering.empty()) << "of " << checkedFrames << " frames:" << list;
  EXPECT_GT(banner_, 30);
  EXPECT_GT(arrows, 60);
  EXPECT_GT(combo, 60);
  // The hero's death throw from the back of the band: the body as drawn,
  // guitar and all, keeps under the top strip (it rose over the portrait).
  EXPECT_GE(thrownFrom, -0.55f);
  EXPECT_LE(thrownTop, bandbrawl::fightlayout::kBandTop);
}

// A win: the strips leave the way they face, the top one up and the bottom
// one down, the boss bar with the top one; none crosses the fight on the way
// (the whole screen used to slide down across it and under the panel).
TEST_P(HudClear, OnAWinTheStripsLeaveTheWayTheyFace) {
  std::string script = "0.5 key down D\n1.6 key up D\n";
  for (int i = 0; i < 12; ++i) script += std::to_string(1.8 + 0.3 * i) + " key tap J\n";
  Battle b(GetParam(), "", 1, "<Infos><level1><Info enemyId=\"1001\" hp=\"10\" atk=\"1\" thinkTime=\"3\" addMoney=\"10\"/></level1></Infos>",
           script);
  engine::Scene& s = b.scene();
  auto* canvas = s.Find("UI")->GetComponent<engine::Canvas>();
  const engine::Camera& cam = *engine::Camera::main(s);
  const float bandLow = cam.WorldToScreenPoint({0, bandbrawl::fightlayout::kBandBottom, 0}).y;
  const float bandHigh = cam.WorldToScreenPoint({0, bandbrawl::fightlayout::kBandTop, 0}).y;
  const float screenH = cam.screenSize().y;
  int won = -1, crossing = 0, left = 0, pieces = 0;
  std::string crossed;
  for (int f = 0; f < 10 * 60 && (won < 0 || f < won + 60); ++f) {
    b.engine->Frame(1.0f / 60);
    if (won < 0 && s.FindByPath("UI/ResultPanel")->activeInHierarchy()) won = f;
    if (won < 0) continue;
    canvas->UpdateLayout();
    pieces = left = 0;
    for (engine::Graphic* g : canvas->GraphicsInDrawOrder()) {
      const engine::GameObject* o = &g->gameObject();
      bool hud = false;
      for (const engine::Transform* t = &o->transform(); t; t = t->parent())
        hud = hud || t->gameObject().name == "Fight" || t->gameObject().name == "BossBar";
      const engine::Rect r = g->rectTransform().worldRect();
      if (!hud || r.height < 1) continue;
      ++pieces;
      if (r.y < bandHigh - 0.5f && r.y + r.height > bandLow + 0.5f) {
        ++crossing;
        crossed = o->name;
      }
      if (r.y >= screenH || r.y + r.height <= 0) ++left;
    }
  }
  ASSERT_GE(won, 0) << "the thug was beaten";
  EXPECT_EQ(crossing, 0) << crossed << " crossed the fight";
  EXPECT_GT(pieces, 10);
  EXPECT_EQ(left, pieces) << "every piece is off the screen at the end";
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudClear, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
