#include "scenes/BattleBossBar.h"

#include <string>

#include "enemies/BossIcon.h"
#include "enemies/BossKinds.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/Slider.h"
#include "hero/UITilvoAnimation.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

namespace anchor = ui::anchor;

// 276 x 36 on screen: fits the top strip's second row.
constexpr float kShownScale = 0.6f;

// One half of the bar: a fill over the back, stretched by its slider.
void Half(engine::Scene& s, const std::string& name, engine::Transform* parent, const std::string& fill) {
  engine::RectTransform* rt = ui::Element(s, name, parent, anchor::Centre, {0, 0}, {408, 22});
  engine::RectTransform* fillRt = ui::Stretched(s, "fill", &rt->transform());
  auto* image = fillRt->gameObject().AddComponent<engine::Image>();
  image->sprite = s.engine().resources.LoadSprite(fill);
  image->SetRaycastTarget(false);
  auto* slider = rt->gameObject().AddComponent<engine::Slider>();
  slider->fillRect = fillRt;
}

}  // namespace

void BuildBossBar(engine::Scene& s, engine::Transform* uiRoot) {
  auto& res = s.engine().resources;
  // Second row of the top strip, right of the hero's portrait; the knapsack
  // button and the potion bar keep the row's right end.
  engine::RectTransform* bar = ui::Element(s, "BossBar", uiRoot, anchor::TopLeft, {272, -76}, {460, 60});
  engine::Image* back = ui::Picture(s, "back", &bar->transform(), anchor::Centre, {0, 0}, "ui/bossbar/back");
  back->SetRaycastTarget(false);
  Half(s, "bossBar", &bar->transform(), "ui/bossbar/fill1");
  Half(s, "bossBar2", &bar->transform(), "ui/bossbar/fill2");
  ui::Picture(s, "frame", &bar->transform(), anchor::Centre, {0, 0}, "ui/bossbar/frame")->SetRaycastTarget(false);

  engine::Image* fire = ui::Picture(s, "fire", &bar->transform(), anchor::Right, {-10, 20}, "ui/bossbar/fire");
  fire->SetRaycastTarget(false);
  auto* flicker = fire->gameObject().AddComponent<UITilvoAnimation>();
  flicker->UIAniamtionImage = fire;
  flicker->sprites = res.LoadAllSprites("ui/bossbar/fire_anim");

  const std::string first = "ui/boss/" + std::to_string(kBossKinds[0].id);
  engine::Image* portrait = ui::Picture(s, "bossIcon", &bar->transform(), anchor::Left, {-10, 0}, first);
  portrait->SetRaycastTarget(false);
  portrait->transform().SetLocalScale({0.7f, 0.7f, 1});
  auto* icon = portrait->gameObject().AddComponent<BossIcon>();
  icon->bossIcon = portrait;
  icon->bossIcons.resize(kBossCount);
  for (const BossKind& k : kBossKinds)
    icon->bossIcons[static_cast<size_t>(k.icon)] = res.LoadSprite("ui/boss/" + std::to_string(k.id));

  // Shrunk to nothing until the boss comes out and pops it up.
  bar->transform().SetLocalScale({0, 0, 1});
  ui::PopIn(bar->gameObject(), {0, 0, 1}, {kShownScale, kShownScale, 1}, 0.4f, true);
}

}  // namespace bandbrawl
