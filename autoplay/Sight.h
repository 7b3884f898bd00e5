#pragma once
// What a player sees of the fight screen, read from the scene without
// touching it: where the hero, the enemies, the boss and the drops stand,
// the hero's health and mana bars, the skill buttons and the shortcut bar,
// the clock, and which of the screen's buttons are showing.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class Engine;
}

namespace autoplay {

struct Foe {
  engine::Vector2 pos;
  float hp = 0, hpMax = 1;
  /// Swinging or winding up a blow.
  bool striking = false;
  /// Knocked into the air or lying down: blows pass over it.
  bool down = false;
};

struct SkillButton {
  bool loaded = false;
  /// Cooled down (the mask is gone).
  bool ready = false;
  float cost = 0;
};

struct BarSlot {
  int potion = 0;  // 0 when empty
  int count = 0;
  engine::Vector2 screen;  // design-screen pixels, origin top-left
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
  };
  std::vector<SkillRow> shop, owned;
  /// Price of one point of health, mana, attack, defence; the hero's defence.
  int pointPrice[4] = {0, 0, 0, 0};
  float defence = 0;
};

/// Reads the current scene.
View Look(const engine::Engine& engine);

}  // namespace autoplay
