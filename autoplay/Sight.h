#pragma once
// What a player sees of the fight screen, read from the scene without
// touching it: where the hero, the enemies, the boss and the drops stand,
// the hero's health and mana bars, the skill buttons and the shortcut bar,
// the clock, and which of the screen's buttons are showing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class Boss;
class EnemyAI2D;
class PackGrid;
class ShopItem2D;
class SkillItem2D;

namespace autoplay {

struct Foe {
  engine::Vector2 pos;
  float hp = 0, hpMax = 1;
  /// Swinging or winding up a blow.
  bool striking = false;
  /// Knocked into the air or lying down: blows pass over it.
  bool down = false;
  bool operator==(const Foe&) const = default;
};

struct SkillButton {
  bool loaded = false;
  /// Cooled down (the mask is gone).
  bool ready = false;
  float cost = 0;
  bool operator==(const SkillButton&) const = default;
};

struct BarSlot {
  int potion = 0;  // 0 when empty
  int count = 0;
  engine::Vector2 screen;  // design-screen pixels, origin top-left
  bool operator==(const BarSlot&) const = default;
};

struct View {
  /// The fight screen is up (a battle scene with its hero).
  bool battle = false;
  /// The clock runs and the hero can be steered.
  bool fighting = false;
  /// The results panel shows; `won` tells which title.
  bool over = false;
  bool won = false;

  engine::Vector2 hero;
  bool heroFacingLeft = false;
  /// In a blow, a skill, or knocked about: presses now go to the combo or nowhere.
  bool heroBusy = false;
  bool heroDead = false;
  float hp = 0, hpMax = 1, mp = 0, mpMax = 1;

  std::vector<Foe> enemies;
  std::optional<Foe> boss;
  /// Reach of the boss's close blow.
  float bossReach = 2;
  std::vector<engine::Vector2> drops;

  SkillButton skills[3];
  BarSlot bar[3];
  /// The knapsack's pack slots holding a potion, while its pack tab shows.
  std::vector<BarSlot> pack;

  float clock = 0;
  int coins = 0;
  int bestCombo = 0;
  /// Enemies wait off screen that way: +1 right, -1 left, 0 none.
  int goArrow = 0;

  /// Buttons showing, by name, with their centre in design-screen pixels.
  /// `path` is "parent/name", for names used more than once ("atk/plus").
  struct Button {
    std::string name;
    engine::Vector2 screen;
    std::string path;
    bool operator==(const Button&) const = default;
  };
  std::vector<Button> buttons;
  const Button* FindButton(const std::string& name) const {
    for (const Button& b : buttons)
      if (b.name == name || b.path == name) return &b;
    return nullptr;
  }

  /// The tutorial's boxes are up (the fight waits for them).
  bool tutorial = false;
  /// Centre of the on-screen joystick, design pixels.
  engine::Vector2 joystick;

  /// The knapsack window is open (its tabs show).
  bool knapsack = false;
  /// Rows of the knapsack's shop and skills tabs, while shown.
  struct SkillRow {
    int skill = 0;
    int price = 0;
    bool owned = false;   // shop: bought already
    bool loaded = false;  // skills tab: on a skill button
    engine::Vector2 button;
    bool operator==(const SkillRow&) const = default;
  };
  std::vector<SkillRow> shop, owned;
  /// Price of one point of health, mana, attack, defence; the hero's defence.
  int pointPrice[4] = {0, 0, 0, 0};
  float defence = 0;
  bool operator==(const View&) const = default;
};

/// Reads the current scene (a fresh Sight's look).
View Look(const engine::Engine& engine);

/// Looks at the scene every frame, but walks it again only when its
/// structure changed (another scene, objects made or gone, activity,
/// components; Transform::structureCount): which objects hold buttons, pack
/// slots, shop and skill rows, enemies and drops is kept, while their
/// fields, places and sizes are read anew each look. So a look sees what a
/// fresh one would, for a fraction of its cost.
class Sight {
 public:
  View Look(const engine::Engine& engine);

 private:
  struct Shown {
    const engine::GameObject* object;
    const engine::Button* button;
    const PackGrid* grid;
    const ShopItem2D* shopItem;
    const SkillItem2D* skillItem;
  };
  struct Standing {
    const engine::Transform* at;
    const Boss* boss;
    const EnemyAI2D* enemy;
  };
  void Refresh(const engine::Engine& engine, const engine::Scene& scene);
  void SeeButtons(const engine::Engine& engine, View& v) const;

  const engine::Scene* scene_ = nullptr;
  uint64_t sceneCount_ = 0, structure_ = 0;
  std::vector<Shown> shown_;  // in the order a walk of the scene meets them
  std::vector<Standing> standing_;
  std::vector<const engine::Transform*> drops_;
  const engine::GameObject* slots_[3] = {};
  const engine::GameObject* joystick_ = nullptr;
};

}  // namespace autoplay
