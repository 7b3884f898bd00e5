#include "scenes/BattleHero.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "battle/GameManager2D.h"
#include "engine/audio/AudioSource.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "hero/AnimaController.h"
#include "hero/AnimaSprites.h"
#include "hero/EJRefence.h"
#include "hero/Hero2D.h"
#include "hero/HeroControl2D.h"
#include "hero/HeroOutline.h"
#include "hero/JoystickLook.h"
#include "hero/SkillShortcut2D.h"
#include "scenes/HeroTemplates.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

using engine::Vector2;
namespace anchor = ui::anchor;

// Drawn sizes in the strip: the skill ring 57 px, the attack button 88 px;
// both thumb-sized. No jump button: the hero has no jump of its own.
constexpr float kSkillScale = 0.52f;
constexpr float kAttackScale = 88.0f / 150;
// The health and mana numbers, readable on a phone at the design size.
constexpr int kBarTextSize = 16;

// Loads the frames of each motion from its own folder. BattleScene preloads these same folders, so
// a folder added here belongs in that list too, or it is decoded when the hero is built.
void FillSprites(engine::Resources& r, AnimaSprites& a) {
  a.anima_idle = r.LoadAllSprites("hero/idle");
  a.anima_run = r.LoadAllSprites("hero/run");
  a.anima_atk1 = r.LoadAllSprites("hero/atk1");
  a.anima_atk2 = r.LoadAllSprites("hero/atk2");
  a.anima_atk3 = r.LoadAllSprites("hero/atk3");
  a.anima_damage = r.LoadAllSprites("hero/damage");
  a.anima_die = r.LoadAllSprites("hero/die");
  a.anima_skill1 = r.LoadAllSprites("hero/skill1");
  a.anima_skill2 = r.LoadAllSprites("hero/skill2");
  a.anima_skill3 = r.LoadAllSprites("hero/skill3");
  // Motions no handler plays.
  a.anima_walk = a.anima_jump = a.anima_jumpAtk = a.anima_bigDamage = a.anima_atk4 = a.anima_skill4 = a.anima_idle;
}

// The clip lists differ in length, from two clips in heSounds to five in skillSounds, so an index
// that fits one list can be out of range in another.
void FillSounds(engine::Resources& r, Hero2D& h) {
  auto clip = [&](const char* p) { return r.LoadClip(p); };
  h.heSounds = {clip("Sound/hero/he_01"), clip("Sound/hero/he_02")};
  h.huijianSound = {clip("Sound/hero/huijian_01"), clip("Sound/hero/huijian_02"), clip("Sound/hero/huijian_03")};
  h.huijianZhongjiSound = clip("Sound/hero/huijian_zhongji");
  h.skillSounds = {clip("Sound/hero/skill_01"), clip("Sound/hero/skill_02"), clip("Sound/hero/skill_03"),
                   clip("Sound/hero/skill_04"), clip("Sound/hero/skill_05")};
  h.baoqiSound = clip("Sound/hero/baoqi");
  h.damageSound = clip("Sound/hero/hurt");
  h.dieSound = clip("Sound/hero/die");
  h.hitSounds = {clip("Sound/hit/hit_01"), clip("Sound/hit/hit_02"), clip("Sound/hit/hit_03")};
}

engine::GameObject* BuildHeroObject(engine::Scene& s) {
  engine::Resources& r = s.engine().resources;
  engine::GameObject* hero = s.CreateObject("Hero");
  hero->tag = "Hero";
  hero->layer = std::max(s.engine().layers.NameToLayer("People"), 0);
  hero->transform().SetLocalPosition({-2, -1.25f, 0});

  auto* body = hero->AddComponent<engine::Rigidbody2D>();
  // The knock-down's impulse (jumpSpeed + 4) launches at impulse / mass: a
  // body this heavy is thrown 0.62 units up, so that from the back of the
  // band the hero's flying frames stay under the HUD's top strip (at mass 1
  // it rose 1.8 units, over the portrait). The skill-3 leap sets its speed
  // and is not touched.
  body->mass = 1.7f;
  body->gravityScale = 0;
  auto* box = hero->AddComponent<engine::BoxCollider2D>();
  box->size = {0.8f, 1.5f};
  box->offset = {0, 0.75f};  // the pivot is at the feet

  auto* sr = hero->AddComponent<engine::SpriteRenderer>();
  sr->sortingOrder = 5;
  auto* animator = hero->AddComponent<AnimaController>();
  animator->sr = sr;
  auto* sprites = hero->AddComponent<AnimaSprites>();
  FillSprites(r, *sprites);
  if (!sprites->anima_idle.empty()) sr->sprite = sprites->anima_idle.front();
  auto* voice = hero->AddComponent<engine::AudioSource>();
  voice->group = engine::AudioGroup::Effect;

  engine::GameObject* shadow = s.CreateObject("shadow", &hero->transform());
  auto* shadowSr = shadow->AddComponent<engine::SpriteRenderer>();
  shadowSr->sprite = r.LoadSprite("effect/shadow");
  shadowSr->sortingOrder = -10;
  // Seen through whoever stands in front of it.
  engine::GameObject* ring = s.CreateObject("outline", &hero->transform());
  auto* ringSr = ring->AddComponent<engine::SpriteRenderer>();
  ringSr->sortingOrder = 15;  // over the fighters, under the effects (20)
  ringSr->SetEnabled(false);
  auto* seen = ring->AddComponent<HeroOutline>();
  seen->hero = sr;
  seen->outline = ringSr;
  if (engine::GameObject* enemies = s.Find("Enemies")) seen->fighters = &enemies->transform();
  engine::GameObject* hitPos = s.CreateObject("hitPos", &hero->transform());
  hitPos->transform().SetLocalPosition({0.9f, 0.8f, 0});

  auto* h = hero->AddComponent<Hero2D>();
  h->animaSprtes = sprites;
  h->hitPos = &hitPos->transform();
  h->shadow = shadow;
  h->_audioSource = voice;
  h->hitEffects = HeroEffectTemplates(s.engine());
  // A heavier fall than the default's: the flights are short and snappy.
  h->_gravity = 28;
  FillSounds(r, *h);
  return hero;
}

// A bar: its back picture with a fill stretched by the slider and a label over it.
engine::Slider* Bar(engine::Scene& s, const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                    const std::string& back, const std::string& fill, engine::Text*& label) {
  engine::Image* backImage = ui::Picture(s, name, parent, anchor::TopLeft, pos, back);
  backImage->rectTransform().SetSize(size);
  backImage->SetRaycastTarget(false);
  engine::RectTransform* fillRt = ui::Stretched(s, "fill", &backImage->transform());
  fillRt->SetSizeDelta({-8, -8});
  auto* fillImage = fillRt->gameObject().AddComponent<engine::Image>();
  fillImage->sprite = s.engine().resources.LoadSprite(fill);
  fillImage->SetRaycastTarget(false);
  auto* slider = backImage->gameObject().AddComponent<engine::Slider>();
  slider->fillRect = fillRt;
  label = ui::Label(s, "text", &backImage->transform(), anchor::Centre, {0, 0}, {size.x, size.y}, kBarTextSize, "");
  label->font = s.engine().resources.LoadFont("DejaVuSans-Bold");
  label->outline = 1.5f;
  return slider;
}

// A fight button acts as the finger lands (a blow a quarter second late,
// after the lift, reads as lag); the Button only tints it and tells a hold.
engine::Button* PressOn(engine::Image* image, std::function<void()> onPress) {
  image->gameObject().AddComponent<EJRefence>();  // a held button does not steer
  auto* trigger = image->gameObject().AddComponent<engine::EventTrigger>();
  trigger->onPointerDown.Add([onPress = std::move(onPress)](engine::PointerEventData&) { onPress(); });
  return image->gameObject().AddComponent<engine::Button>();
}

SkillShortcut2D* SkillButton(engine::Scene& s, engine::Transform* parent, int slot, Vector2 pos) {
  engine::Image* icon = ui::Picture(s, "skill" + std::to_string(slot + 1), parent, anchor::BottomRight, pos, "button/null");
  icon->transform().SetLocalScale({kSkillScale, kSkillScale, 1});
  engine::Image* ring = ui::Picture(s, "ring", &icon->transform(), anchor::Centre, {0, 0}, "ui/btn/skill_ring");
  ring->SetRaycastTarget(false);
  engine::Image* mask = ui::Picture(s, "mask", &icon->transform(), anchor::Centre, {0, 0}, "ui/btn/skill_mask");
  mask->SetRaycastTarget(false);
  mask->type = engine::Image::Type::Filled;
  mask->fillMethod = engine::Image::FillMethod::Radial360;
  mask->fillOrigin = engine::Image::RadialTop;
  // What a cast costs, on the ring's lower rim; over the mask, so it reads
  // while the button waits for mana.
  // Its number reads at 16 px: 31 at the button's scale.
  engine::Image* cost = ui::Picture(s, "cost", &icon->transform(), anchor::Centre, {0, -50}, "ui/btn/mana_badge");
  cost->SetRaycastTarget(false);
  engine::Text* costText = ui::Label(s, "text", &cost->transform(), anchor::Centre, {8, 1}, {60, 38}, 31, "");
  costText->font = s.engine().resources.LoadFont("DejaVuSans-Bold");
  costText->outline = 2;
  cost->gameObject().SetActive(false);
  // No hot key of its own: the control bar presses it with the keys the player bound (1 2 3 among them).
  auto* shortcut = icon->gameObject().AddComponent<SkillShortcut2D>();
  PressOn(icon, [shortcut] { shortcut->OnClick(); });
  return shortcut;
}

void BuildControls(engine::Scene& s, GameManager2D& gm, Hero2D& hero) {
  engine::GameObject* fightObj = s.FindByPath("UI/Fight");
  if (!fightObj) throw std::runtime_error("the battle scene has no \"UI/Fight\" screen for the hero's controls");
  engine::Transform* fight = &fightObj->transform();
  auto& r = s.engine().resources;

  // Top strip, left: the portrait and the two bars.
  engine::Image* frame = ui::Picture(s, "heroFrame", fight, anchor::TopLeft, {42, -42}, "ui/bar/hero_frame");
  frame->SetRaycastTarget(false);
  frame->rectTransform().SetSize({68, 68});
  // Tall enough for their numbers at 16 px, above the boss bar's row.
  hero.hp_bar = Bar(s, "hp_bar", fight, {174, -19}, {180, 24}, "ui/bar/hp_back", "ui/bar/hp_fill", hero.hp_text);
  hero.mp_bar = Bar(s, "mp_bar", fight, {164, -43}, {160, 20}, "ui/bar/mp_back", "ui/bar/mp_fill", hero.mp_text);

  // Bottom strip, right, from the edge in: attack, skills 3 2 1.
  auto* control = ui::Element(s, "HeroControl", fight, anchor::Centre, {0, 0}, {0, 0})
                      ->gameObject()
                      .AddComponent<HeroControl2D>();
  engine::Image* atk = ui::Picture(s, "atk", fight, anchor::BottomRight, {-56, 50}, "ui/btn/attack");
  atk->transform().SetLocalScale({kAttackScale, kAttackScale, 1});
  control->atkButton = PressOn(atk, [control] { control->OnAtkClick(); });
  const Vector2 slots[] = {{-262, 46}, {-198, 46}, {-134, 46}};
  for (int i = 0; i < 3; ++i) control->skillShortcuts.push_back(SkillButton(s, fight, i, slots[i]));

  if (gm.myJoystick) {
    auto* look = gm.myJoystick->gameObject().AddComponent<JoystickLook>();
    look->center = r.LoadSprite("ui/joystick/center");
    look->center_drag = r.LoadSprite("ui/joystick/center_drag");
  }
}

}  // namespace

void BuildHero(engine::Scene& scene, GameManager2D& director) {
  engine::GameObject* hero = BuildHeroObject(scene);
  director.hero = hero->GetComponent<Hero2D>();
  BuildControls(scene, director, *hero->GetComponent<Hero2D>());
}

}  // namespace bandbrawl
