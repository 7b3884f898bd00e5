#pragma once
// The shipped battle with a level list of our own, played frame by frame by a
// player's hands (touches, the mouse, keys, the pad), with posts that stand
// where they are put and note every blow that reaches them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/XmlManager.h"
#include "enemies/EnemyAI2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "hero/Hero2D.h"
#include "support/ShippedBattle.h"

namespace testing_support {

/// Stands in a fight like a thug (a 0.9 x 1.5 body on its feet) and never
/// moves; notes each blow: its message and the display frame it came in.
class Post : public engine::Behaviour<Post> {
 public:
  struct Blow {
    std::string message;
    int frame;
    std::string blow;  // the hero's blow playing ("hero/atk2/00"), empty in a skill
  };
  std::vector<Blow> got;
  static inline int frame = 0;

  static void BindMethods(engine::MethodTable<Post>& m) {
    m.Add("TakeDamage", std::function<void(Post&, const engine::Arg&)>(
                            [](Post& p, const engine::Arg&) { p.Note("TakeDamage"); }));
    m.Add("TakeBigDamage", std::function<void(Post&, const engine::Arg&)>(
                               [](Post& p, const engine::Arg&) { p.Note("TakeBigDamage"); }));
  }
  void Note(const char* message) {
    const Hero2D* h = Hero2D::share;
    const bool combo = h && h->heroState == HeroState::Atk && !h->curSprites.empty();
    got.push_back({message, frame, combo ? h->curSprites.front()->path : std::string()});
  }
};

class ShippedFight : public ShippedBattle {
 protected:
  using Events = std::map<int, std::function<void(engine::Input&)>>;

  /// The level's enemy list, written to the player's folder before the battle loads.
  void Document(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(h.engine.options().dataDir);
    std::ofstream(XmlManager::CopyPath(name)) << text;
  }
  /// One thug of `hp` that never swings, the whole of level `level`'s list.
  void OneIdleThug(int hp = 99999, int level = 1) {
    const std::string tag = "level" + std::to_string(level);
    Document("EnemyList", "<Infos><" + tag + "><Info enemyId=\"1001\" hp=\"" + std::to_string(hp) +
                              "\" atk=\"1\" thinkTime=\"9999\" addMoney=\"1\"/></" + tag + "></Infos>");
  }
  /// Enters the level (1 unless given) and waits for its thug to come on.
  EnemyAI2D& EnterWithThug(int level = 1) {
    thug_ = nullptr;
    EnterBattle(level);
    for (int i = 0; i < 600 && !thug_; ++i) {
      h.Frames(1);
      for (engine::GameObject* o : h.scene().objects())
        if (auto* e = o->GetComponent<EnemyAI2D>()) thug_ = e;
    }
    if (!thug_) throw std::runtime_error("no thug came on");
    h.Frames(2);
    return *thug_;
  }
  engine::Vector3 HeroAt() const { return Hero2D::share->transform().position(); }
  /// Puts the thug `dx` ahead of the hero (and `dy` off its depth), facing it.
  void PlaceThug(float dx, float dy = 0) {
    const engine::Vector3 p = HeroAt();
    thug_->transform().SetPosition({p.x + dx, p.y + dy, 0});
    thug_->SetDrict(dx > 0 ? -1 : 1);
    h.Frames(1);
  }
  /// A fresh level 1 with one idle thug `dx` ahead of the hero.
  void FightThugAt(float dx) {
    OneIdleThug();
    EnterWithThug();
    PlaceThug(dx);
  }
  /// A fresh level 1 whose thug stands far off, with a post `dx` ahead of the hero.
  Post& FightPostAt(float dx) {
    OneIdleThug();
    EnterWithThug();
    ThugAway();
    return PostAt(dx, 0);
  }
  /// Starts over for the next case of a table: a new folder, the game set up again.
  void Again() {
    TearDown();
    SetUp();
  }
  /// Sends the thug far off, so that only posts take blows.
  void ThugAway() {
    thug_->walkSpeed = 0;
    PlaceThug(40);
  }
  Post& PostAt(float dx, float dy) {
    engine::GameObject* o = h.scene().CreateObject("post");
    o->tag = "Enemy";
    o->layer = thug_->gameObject().layer;
    o->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {0.9f, 1.5f};
    box->offset = {0, 0.75f};
    const engine::Vector3 p = HeroAt();
    o->transform().SetPosition({p.x + dx, p.y + dy, 0});
    return *o->AddComponent<Post>();
  }

  /// Plays `frames` display frames; `events[i]` runs in the platform phase of
  /// frame i (counted from 0 at this call) and `each(i)` after the frame.
  void Play(int frames, const Events& events, const std::function<void(int)>& each = {}) {
    for (int i = 0; i < frames; ++i) {
      auto it = events.find(i);
      h.engine.onPlatformEvents = [&](engine::Engine& e) {
        if (it != events.end()) it->second(e.input);
      };
      Post::frame = i;
      h.Frames(1);
      if (each) each(i);
    }
    h.engine.onPlatformEvents = nullptr;
  }

  /// Ways a player presses: down in frame `at`, up `hold` frames later.
  enum class Hand { Touch, Mouse, Key, Pad };
  static const char* Name(Hand hand) {
    switch (hand) {
      case Hand::Touch: return "a touch on the button";
      case Hand::Mouse: return "the mouse on the button";
      case Hand::Key: return "its key";
      case Hand::Pad: return "the pad's button";
    }
    return "?";
  }
  /// A press of `button` ("UI/Fight/atk") by `hand`; the key and pad button
  /// are the attack's (J, South) unless given.
  void Press(Events& events, Hand hand, const std::string& button, int at, int hold, engine::Key key = engine::Key::J,
             engine::PadButton pad = engine::PadButton::South) {
    const engine::Vector2 p = Middle(button);
    switch (hand) {
      case Hand::Touch:
        events[at] = [p](engine::Input& in) { in.TouchDown(7, p); };
        events[at + hold] = [p](engine::Input& in) { in.TouchUp(7, p); };
        break;
      case Hand::Mouse:
        events[at] = [p](engine::Input& in) { in.PointerDown(p); };
        events[at + hold] = [p](engine::Input& in) { in.PointerUp(p); };
        break;
      case Hand::Key:
        events[at] = [key](engine::Input& in) { in.SetKey(key, true); };
        events[at + hold] = [key](engine::Input& in) { in.SetKey(key, false); };
        break;
      case Hand::Pad:
        events[at] = [pad](engine::Input& in) {
          in.SetPadConnected(true);
          in.SetPadButton(pad, true);
        };
        events[at + hold] = [pad](engine::Input& in) { in.SetPadButton(pad, false); };
        break;
    }
  }

  EnemyAI2D* thug_ = nullptr;
};

}  // namespace testing_support
