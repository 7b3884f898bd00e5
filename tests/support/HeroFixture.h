/*
 * Adds a hero to the battle scene and lets a test drive it one physics step at a time. SetUp adds
 * the skill document and hooks the engine's platform events to `nextFrameInput`; BuildHero makes
 * the hero inside the base fixture's Build and runs the first step. From then on queued input
 * takes effect in the next Step, and blows that reach a DamageReceiver are noted along with what
 * the hero was playing at that moment. Sprites and clips are owned by the fixture, and the scene
 * only points to them.
 */
#pragma once
// The battle fixture plus a hero with frame arrays of known lengths, the
// skill catalogue, effect templates, and enemies that record what they got.
#include <string>
#include <tuple>
#include <vector>

#include "data/SkillManager2D.h"
#include "engine/audio/AudioMixer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/Hero2D.h"
#include "scenes/BattleTemplates.h"
#include "support/BattleFixture.h"

namespace testing_support {

/// Stands in for an enemy: answers the damage messages by name.
class DamageReceiver : public engine::Behaviour<DamageReceiver> {
 public:
  struct Got {
    std::string message;
    int value;
    const engine::Sprite* blow;  // first frame of the blow playing when it came
    int index;
  };
  std::vector<Got> got;
  static void BindMethods(engine::MethodTable<DamageReceiver>& m) {
    m.Add("TakeDamage", std::function<void(DamageReceiver&, const engine::Arg&)>(
                            [](DamageReceiver& r, const engine::Arg& a) { r.Record("TakeDamage", a); }));
    m.Add("TakeBigDamage", std::function<void(DamageReceiver&, const engine::Arg&)>(
                               [](DamageReceiver& r, const engine::Arg& a) { r.Record("TakeBigDamage", a); }));
  }
  // Reads the hero at the moment the message arrives, since its motion may have changed by the
  // time a test looks. Without a hero or a current motion `blow` is null, without an animator
  // `index` is -1, and an argument that is no int is noted as -999.
  void Record(const char* m, const engine::Arg& a) {
    // A float here would mean the hero forgot to make a whole number.
    const int* v = std::get_if<int>(&a);
    Hero2D* h = Hero2D::share;
    got.push_back({m, v ? *v : -999, h && !h->curSprites.empty() ? h->curSprites.front() : nullptr,
                   h && h->animator ? h->animator->index : -1});
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (auto& g : got) out.push_back(g.message);
    return out;
  }
};

class HeroFixture : public BattleFixture {
 protected:
  Hero2D* hero = nullptr;
  AnimaSprites* frames = nullptr;
  // Held by unique_ptr so that the raw pointers handed out stay valid while the vector grows.
  std::vector<std::unique_ptr<engine::Sprite>> spriteStore;
  std::vector<std::unique_ptr<engine::AudioClip>> clipStore;
  engine::Template swing{"swing", [](engine::GameObject&) {}};
  engine::Template heavy{"heavy", [](engine::GameObject&) {}};
  engine::Template spark{"spark", [](engine::GameObject&) {}};
  engine::Template wave{"wave", [](engine::GameObject&) {}};
  engine::Template record{"record", [](engine::GameObject&) {}};

  void SetUp() override {
    BattleFixture::SetUp();
    shipped["xml/SkillInfo"] =
        "<Infos><skill id=\"2001\" BS=\"1\" LS=\"1\" name=\"a\" CMV=\"20\" CT=\"5\" BM=\"200\"/>"
        "<skill id=\"2002\" BS=\"1\" LS=\"0\" name=\"b\" CMV=\"30\" CT=\"8\" BM=\"300\"/>"
        "<skill id=\"2003\" BS=\"1\" LS=\"0\" name=\"c\" CMV=\"45\" CT=\"12\" BM=\"800\"/></Infos>";
    // The hero and the receivers are put on layer 8 by number, so this name must stay with that
    // number.
    h.engine.layers.Set(8, "People");
    h.engine.onPlatformEvents = [this](engine::Engine& e) {
      // The list is taken out before it is run, so an event queued by one of these callbacks waits
      // for the next frame.
      auto pending = std::move(nextFrameInput);
      nextFrameInput.clear();
      for (auto& f : pending) f(e.input);
    };
    bandbrawl::RegisterBattleTemplates(h.engine);
  }

  // Motion("atk1", 7) makes "atk1/0" to "atk1/6". Each call makes new sprites, so the first one
  // identifies its motion by address, which Playing and DamageReceiver rely on.
  SpriteArray Motion(const std::string& name, int length) {
    SpriteArray out;
    for (int i = 0; i < length; ++i) {
      auto s = std::make_unique<engine::Sprite>();
      s->path = s->name = name + "/" + std::to_string(i);
      out.push_back(s.get());
      spriteStore.push_back(std::move(s));
    }
    return out;
  }
  const engine::AudioClip* Clip(const std::string& name) {
    auto c = std::make_unique<engine::AudioClip>();
    c->path = c->name = name;
    c->length = 0.2f;
    clipStore.push_back(std::move(c));
    return clipStore.back().get();
  }

  /// The level-1 battle (running at once) with the hero at (0, -1.25) facing right.
  void BuildHero(std::function<void(engine::Scene&)> more = {}) {
    Build(1, [&](GameManager2D& gm) {
      engine::Scene& s = gm.scene();
      auto* voice = gm.gameObject().AddComponent<engine::AudioSource>();
      // Takes the place of the source that WireFightScreen had set, as this runs in Build's
      // `adjust`.
      gm._soundSource = voice;
      s.CreateObject("SkillManager")->AddComponent<SkillManager2D>();
      engine::GameObject* o = s.CreateObject("Hero");
      o->tag = "Hero";
      o->layer = 8;
      o->transform().SetLocalPosition({0, -1.25f, 0});
      o->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
      auto* box = o->AddComponent<engine::BoxCollider2D>();
      box->size = {0.8f, 1.5f};
      // Half the height, which puts the box's lower edge at the hero's position: with the hero at
      // y -1.25 it reaches from -1.25 to 0.25.
      box->offset = {0, 0.75f};
      auto* animator = o->AddComponent<AnimaController>();
      animator->sr = o->AddComponent<engine::SpriteRenderer>();
      frames = o->AddComponent<AnimaSprites>();
      frames->anima_idle = Motion("idle", 8);
      frames->anima_run = Motion("run", 8);
      frames->anima_atk1 = Motion("atk1", 7);
      frames->anima_atk2 = Motion("atk2", 8);
      frames->anima_atk3 = Motion("atk3", 10);
      frames->anima_damage = Motion("damage", 4);
      frames->anima_die = Motion("die", 12);
      frames->anima_skill1 = Motion("skill1", 16);
      frames->anima_skill2 = Motion("skill2", 12);
      frames->anima_skill3 = Motion("skill3", 16);
      engine::GameObject* shadow = s.CreateObject("shadow", &o->transform());
      engine::GameObject* hitPos = s.CreateObject("hitPos", &o->transform());
      // With the hero at its starting place this is (0.9, -0.45) in the world.
      hitPos->transform().SetLocalPosition({0.9f, 0.8f, 0});
      hero = o->AddComponent<Hero2D>();
      gm.hero = hero;
      hero->animaSprtes = frames;
      hero->shadow = shadow;
      hero->hitPos = &hitPos->transform();
      hero->_audioSource = o->AddComponent<engine::AudioSource>();
      hero->hitEffects = {&swing, &heavy, &spark, &wave, &record};
      hero->heSounds = {Clip("he0"), Clip("he1")};
      hero->huijianSound = {Clip("huijian")};
      hero->huijianZhongjiSound = Clip("zhongji");
      hero->skillSounds = {Clip("s0"), Clip("s1"), Clip("s2"), Clip("s3"), Clip("s4")};
      hero->baoqiSound = Clip("baoqi");
      hero->damageSound = Clip("hurt");
      hero->dieSound = Clip("die");
      // Each pass fills one bar and its text through pointers to the hero's own fields.
      for (auto [bar, text, name] : {std::tuple{&hero->hp_bar, &hero->hp_text, "hp_bar"}, {&hero->mp_bar, &hero->mp_text, "mp_bar"}}) {
        *bar = s.CreateObject(name)->AddComponent<engine::Slider>();
        *text = s.CreateObject("text", &(*bar)->transform())->AddComponent<engine::Text>();
      }
      // Comes last but within the same load, so what it adds is there for the first step below.
      if (more) more(s);
    });
    Step(1);  // start steps
  }

  /// An object tagged `tag` with a body on layer People, at this offset from the hero.
  DamageReceiver* Receiver(engine::Scene& s, engine::Vector2 at, const char* tag = "Enemy") {
    engine::GameObject* e = s.CreateObject(std::string("target ") + tag);
    e->tag = tag;
    e->layer = 8;
    // Measured from the hero's starting place, not from where it stands now: {1, 0.5} gives (1,
    // -0.75).
    e->transform().SetLocalPosition({at.x, -1.25f + at.y, 0});
    e->AddComponent<engine::BoxCollider2D>()->size = {0.6f, 0.6f};
    return e->AddComponent<DamageReceiver>();
  }

  /// Input events for the next frame's phase 1 ("pressed this frame" flags).
  std::vector<std::function<void(engine::Input&)>> nextFrameInput;
  /// A key pressed in one frame and released in the next.
  void Tap(engine::Key k) {
    // The press happens in the step run here, but the release is only queued, so the key stays
    // down until the next Step. In a second Tap straight after, that release runs ahead of the new
    // press in the same frame.
    nextFrameInput.push_back([k](engine::Input& in) { in.SetKey(k, true); });
    Step(1);
    nextFrameInput.push_back([k](engine::Input& in) { in.SetKey(k, false); });
  }

  /// Frames of exactly one physics step each.
  void Step(int n) { h.Frames(n, 0.02f); }
  // Checks before each step, so a condition already met costs none, and once more after the last.
  // The default limit is 1000 steps of 0.02, or 20 seconds of game time.
  bool StepUntil(const std::function<bool()>& done, int limit = 1000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step(1);
    }
    return done();
  }
  // Compares sprite addresses, so `motion` must be one of the hero's own arrays and not empty.
  bool Playing(const SpriteArray& motion) const {
    return !hero->curSprites.empty() && hero->curSprites.front() == motion.front();
  }
  int index() const { return hero->animator->index; }
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (auto& p : h.engine.service<engine::AudioMixer>().played()) out.push_back(p.clip);
    return out;
  }
  int Count(const std::string& name) {
    int n = 0;
    // Objects already marked for destruction may still be in the scene's list, so they are left
    // out.
    for (engine::GameObject* o : h.scene().objects())
      if (o->name == name && !o->destroyPending()) ++n;
    return n;
  }
};

}  // namespace testing_support
